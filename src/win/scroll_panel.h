#pragma once

#include <functional>

#include "win/window.h"

namespace stratomat::win {

// A child window that scrolls a content taller than itself: its controls are its own
// children, and `place` puts them for a scroll offset (in pixels). The wheel scrolls it;
// scroll bars track while dragged.
class ScrollPanel : public Window {
 public:
  bool Create(HWND parent, std::function<void(int offset)> place);
  // The content's height at 96 dpi.
  void SetContentHeight(int height96) { contentHeight_ = height96; UpdateBar(); }
  int Offset() const { return offset_; }
  void ScrollTo(int offset);
  // Scrolls so that the child's rectangle shows whole.
  void Reveal(HWND child);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  void UpdateBar();
  std::function<void(int)> place_;
  int contentHeight_ = 0;
  int offset_ = 0;
  int wheelRest_ = 0;
};

}  // namespace stratomat::win
