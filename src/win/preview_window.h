#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/preview_rows.h"
#include "win/controls.h"
#include "win/window.h"

namespace stratomat::win {

// The modal preview of a run that wrote nothing; its 変換 answers true.
class PreviewWindow : public Window {
 public:
  bool Create(HWND owner, const PreviewTable& table);
  // Runs modally; true when the user chose 変換. size: the size the user left it at (96
  // dpi), 0 × 0 the first time; updated on closing.
  bool RunModal(HWND owner, Extent& size);
  // The lines of the list as shown, file rows and the rows under them.
  std::vector<std::u16string> ShownLines() const;

  Button& convertButton() { return convertButton_; }
  Button& closeButton() { return closeButton_; }
  HWND list() const { return list_; }
  const std::u16string& SummaryText() const { return summaryText_; }

  // The cells of one line of the list.
  using Line = std::array<std::wstring, kPreviewColumnCount>;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  void Finish(bool convert);
  void FitColumns();

  Label summary_;
  std::u16string summaryText_;
  HWND list_ = nullptr;
  std::vector<Line> lines_;  // what the list shows; it asks for each line as it draws it
  std::vector<std::wstring> headings_;
  Button convertButton_;
  Button closeButton_;
  bool done_ = false;
  bool convert_ = false;
};

}  // namespace stratomat::win
