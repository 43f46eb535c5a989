#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win/controls.h"
#include "win/layout.h"
#include "win/window.h"

namespace stratomat::win {

// The progress of a run: which file of how many, its name, a bar and キャンセル. It
// stays up after キャンセル until the run has stopped; the owner hides it.
class ProgressWindow : public Window {
 public:
  // onCancel: the user asked the run to stop (button, Escape or the close box).
  bool Create(HWND owner, std::function<void()> onCancel);
  void Reset(int total, bool preview);
  void ShowFile(int index, int total, const std::u16string& name);
  void RequestCancel();

  const std::u16string& CountText() const { return countText_; }
  Button& cancelButton() { return cancelButton_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  std::unique_ptr<LayoutItem> Layout();
  std::function<void()> onCancel_;
  bool preview_ = false;
  std::u16string countText_;
  Label countLabel_;
  Label nameLabel_;
  ProgressBar bar_;
  Button cancelButton_;
};

}  // namespace stratomat::win
