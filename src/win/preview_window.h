#pragma once

#include <string>
#include <vector>

#include "win/controls.h"
#include "win/window.h"

namespace stratomat::win {

// One line of the preview's list: a file, or under it a layer pair or a scale warning.
struct PreviewLine {
  std::vector<std::u16string> cells;  // one per column
  bool nested = false;                // shown indented, under its file
  bool warning = false;               // shown with ⚠
};

// What the preview shows: the summary above the list, the columns and the lines.
struct PreviewContent {
  std::u16string title;
  std::u16string summary;
  std::vector<std::u16string> columns;
  std::vector<PreviewLine> lines;
  std::u16string convertCaption;
  std::u16string closeCaption;
  bool canConvert = false;
};

// The modal preview of a run that wrote nothing; its 変換 answers true.
class PreviewWindow : public Window {
 public:
  bool Create(HWND owner, const PreviewContent& content);
  // Runs modally; true when the user chose 変換.
  bool RunModal(HWND owner);

  Button& convertButton() { return convertButton_; }
  Button& closeButton() { return closeButton_; }
  HWND list() const { return list_; }
  const std::u16string& SummaryText() const { return summaryText_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  void Finish(bool convert);

  Label summary_;
  std::u16string summaryText_;
  HWND list_ = nullptr;
  Button convertButton_;
  Button closeButton_;
  bool done_ = false;
  bool convert_ = false;
};

}  // namespace stratomat::win
