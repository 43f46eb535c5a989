/*
 * Keeps a pixel offset into content whose height is held at 96 dpi and is scaled to the panel's
 * current dpi each time limits are computed. UpdateBar and ScrollTo both clamp the offset to the
 * range from 0 to the scaled content height minus the client height, so content shorter than the
 * panel stays at offset 0. Each change of offset, and each Relayout, calls the place callback so
 * the owner can move the children.
 */
#include "win/scroll_panel.h"

#include <algorithm>

#include "win/dpi.h"

namespace stratomat::win {

bool ScrollPanel::Create(HWND parent, std::function<void(int)> place) {
  place_ = std::move(place);
  return Window::Create(u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN,
                        WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, parent, 0, 0);
}

void ScrollPanel::UpdateBar() {
  if (!hwnd()) return;
  RECT client;
  GetClientRect(hwnd(), &client);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // nMax is inclusive, hence the minus one. Content of 500 px gives a range of 0 to 499; with
  // nPage 300 the thumb reaches 200, the same limit the clamp sets.
  info.nMax = std::max(0, Scale(contentHeight_, dpi()) - 1);
  info.nPage = static_cast<UINT>(client.bottom);
  offset_ = std::clamp(offset_, 0, std::max(0, Scale(contentHeight_, dpi()) - static_cast<int>(client.bottom)));
  info.nPos = offset_;
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
}

void ScrollPanel::ScrollTo(int offset) {
  RECT client;
  GetClientRect(hwnd(), &client);
  offset = std::clamp(offset, 0, std::max(0, Scale(contentHeight_, dpi()) - static_cast<int>(client.bottom)));
  if (offset == offset_) return;
  offset_ = offset;
  SetScrollPos(hwnd(), SB_VERT, offset_, TRUE);
  if (place_) place_(offset_);
  // The whole client area is invalidated because the children are repositioned rather than
  // scrolled as bits.
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void ScrollPanel::Reveal(HWND child) {
  RECT shown, client;
  GetWindowRect(child, &shown);
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&shown), 2);
  GetClientRect(hwnd(), &client);
  // The scaled 4 px leaves a small gap between the revealed child and the panel's edge.
  if (shown.top < 0) ScrollTo(offset_ + shown.top - Scale(4, dpi()));
  else if (shown.bottom > client.bottom) ScrollTo(offset_ + shown.bottom - client.bottom + Scale(4, dpi()));
}

void ScrollPanel::Relayout() {
  UpdateBar();
  if (place_) place_(offset_);
}

LRESULT ScrollPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      GetScrollInfo(hwnd(), SB_VERT, &info);
      // A line is 24 px at 96 dpi, and one wheel notch scrolls three lines.
      const int line = Scale(24, dpi());
      int target = offset_;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: target -= line; break;
        case SB_LINEDOWN: target += line; break;
        case SB_PAGEUP: target -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: target += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: target = info.nTrackPos; break;
        case SB_TOP: target = 0; break;
        // nMax lies past the last valid offset, and ScrollTo clamps it there.
        case SB_BOTTOM: target = info.nMax; break;
        default: break;
      }
      ScrollTo(target);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // The remainder is kept so that partial deltas from fine wheels add up to whole notches: two
      // deltas of 60 make one notch, which scrolls up 72 px at 96 dpi. Division truncates toward
      // zero, so downward deltas accumulate the same way.
      wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelRest_ / WHEEL_DELTA;
      wheelRest_ %= WHEEL_DELTA;
      ScrollTo(offset_ - notches * 3 * Scale(24, dpi()));
      return 0;
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace stratomat::win
