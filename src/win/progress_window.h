#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/run_progress.h"
#include "win/controls.h"
#include "win/layout.h"
#include "win/window.h"

namespace stratomat::win {

// The progress of a run: draws a RunProgress, with キャンセル. It stays up after
// キャンセル until the run has stopped; the owner hides it.
class ProgressWindow : public Window, public RunProgressWindow {
 public:
  // onCancel: the user asked the run to stop (button, Escape or the close box).
  bool Create(HWND owner, std::function<void()> onCancel);

  const std::u16string& CountText() const { return Progress().CountLine(); }
  Button& cancelButton() { return cancelButton_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  std::unique_ptr<LayoutItem> Layout();
  void Draw(const RunProgress& progress) override;
  void AskRunToStop() override;

  std::function<void()> onCancel_;
  Label countLabel_;
  Label nameLabel_;
  ProgressBar bar_;
  Button cancelButton_;
};

}  // namespace stratomat::win
