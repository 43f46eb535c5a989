#pragma once

#include <string>
#include <vector>

#include "ui/name_inventory.h"
#include "win/controls.h"
#include "win/window.h"

namespace stratomat::win {

// The modal list of the names the selected files give their layers and groups.
class InventoryWindow : public Window {
 public:
  bool Create(HWND owner, const InventoryTable& table);
  void RunModal(HWND owner);
  // The lines of the list as shown, cells joined by "|".
  std::vector<std::u16string> ShownLines() const;

  Button& closeButton() { return closeButton_; }
  const std::u16string& SummaryText() const { return summaryText_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  HWND list_ = nullptr;
  Label summary_;
  std::u16string summaryText_;
  Button closeButton_;
  bool done_ = false;
};

}  // namespace stratomat::win
