/*
 * Lays out child windows by boxes. Leaf items wrap a Control, a bare window handle or empty space,
 * and Box arranges its children in a row or a column. Layout takes two passes over the same tree:
 * MinSize asks each item for its smallest size at the given dpi, summing along the box and taking
 * the largest across, then Place hands each child a rectangle, growing flex children by a share of
 * the room left over. Leaf items hold a reference or a handle and do not own the windows they
 * move; a Box owns its children through unique_ptr.
 */
#include "win/layout.h"

#include <commctrl.h>

#include <algorithm>

#include "win/dpi.h"

namespace stratomat::win {
namespace {

// Drop-down lists are recognised by their window class name; 32 characters is ample for the combo
// box class.
bool IsDropDown(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return lstrcmpiW(name, WC_COMBOBOXW) == 0;
}

class ControlItem : public LayoutItem {
 public:
  ControlItem(Control& control, int minWidth, int minHeight)
      : control_(control), minWidth_(minWidth), minHeight_(minHeight) {}

  // The larger of the control's own natural size and the caller's minimum scaled to this dpi, in
  // each direction.
  Extent MinSize(UINT dpi) const override {
    const Extent own = control_.MinSize();
    return {std::max(own.width, Scale(minWidth_, dpi)), std::max(own.height, Scale(minHeight_, dpi))};
  }

  // For a combo box MoveWindow's height includes the dropped list, so the field is centred
  // vertically and 300 (at 96 dpi) is added for the list. Example at 96 dpi: area 40 high, field
  // 24, so top moves down 8 and height becomes 324.
  void Place(const RECT& area, UINT dpi) override {
    int top = area.top;
    int height = area.bottom - area.top;
    if (IsDropDown(control_.hwnd())) {
      const int field = control_.MinSize().height;
      top += std::max(0, (height - field) / 2);
      height = field + Scale(300, dpi);
    }
    MoveWindow(control_.hwnd(), area.left, top, area.right - area.left, height, TRUE);
  }

 private:
  Control& control_;
  int minWidth_;
  int minHeight_;
};

class WindowItem : public LayoutItem {
 public:
  WindowItem(HWND window, int minWidth, int minHeight) : window_(window), minWidth_(minWidth), minHeight_(minHeight) {}
  // A bare window has no natural size, only the minimum it was given.
  Extent MinSize(UINT dpi) const override { return {Scale(minWidth_, dpi), Scale(minHeight_, dpi)}; }
  void Place(const RECT& area, UINT) override {
    MoveWindow(window_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  }

 private:
  HWND window_;
  int minWidth_;
  int minHeight_;
};

class GapItem : public LayoutItem {
 public:
  GapItem(int width, int height) : width_(width), height_(height) {}
  Extent MinSize(UINT dpi) const override { return {Scale(width_, dpi), Scale(height_, dpi)}; }
  // Takes room in its box but places nothing.
  void Place(const RECT&, UINT) override {}

 private:
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<LayoutItem> Item(Control& control, int minWidth, int minHeight) {
  return std::make_unique<ControlItem>(control, minWidth, minHeight);
}

std::unique_ptr<LayoutItem> Item(HWND window, int minWidth, int minHeight) {
  return std::make_unique<WindowItem>(window, minWidth, minHeight);
}

std::unique_ptr<LayoutItem> Gap(int width, int height) { return std::make_unique<GapItem>(width, height); }

// Returns the box itself so that Add calls can be chained.
Box& Box::Add(std::unique_ptr<LayoutItem> item, int flex) {
  entries_.push_back({std::move(item), flex});
  return *this;
}

// Along the box the children's sizes add up plus one spacing between each pair; across it the
// largest wins; padding counts twice. Example at 96 dpi: a row of widths 50 and 70, spacing 6 and
// padding 4 is 50 + 70 + 6 + 8 = 134 wide.
Extent Box::MinSize(UINT dpi) const {
  int along = 0, across = 0;
  for (const Entry& entry : entries_) {
    const Extent size = entry.item->MinSize(dpi);
    along += direction_ == Row ? size.width : size.height;
    across = std::max(across, direction_ == Row ? size.height : size.width);
  }
  // Guarded because size() - 1 would wrap around on an empty box.
  if (!entries_.empty()) along += Scale(spacing_, dpi) * static_cast<int>(entries_.size() - 1);
  const int padding = 2 * Scale(padding_, dpi);
  return direction_ == Row ? Extent{along + padding, across + padding} : Extent{across + padding, along + padding};
}

void Box::Place(const RECT& area, UINT dpi) {
  const int padding = Scale(padding_, dpi);
  const RECT inner{area.left + padding, area.top + padding, area.right - padding, area.bottom - padding};
  const int length = direction_ == Row ? inner.right - inner.left : inner.bottom - inner.top;
  const int spacing = Scale(spacing_, dpi);
  std::vector<int> sizes;
  int used = entries_.empty() ? 0 : spacing * static_cast<int>(entries_.size() - 1);
  int flexTotal = 0;
  for (const Entry& entry : entries_) {
    const Extent size = entry.item->MinSize(dpi);
    sizes.push_back(direction_ == Row ? size.width : size.height);
    used += sizes.back();
    flexTotal += entry.flex;
  }
  // Clamped at zero: in too small an area each item keeps its minimum and the last ones run past
  // the end.
  int extra = std::max(0, length - used);
  int position = direction_ == Row ? inner.left : inner.top;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    int size = sizes[i];
    // Each share is taken from the room and flex still left, so the last flex item gets the
    // rounding remainder. Example: extra 10 over three items of flex 1 gives 3, then 7 / 2 = 3,
    // then 4.
    if (flexTotal > 0 && entries_[i].flex > 0) {
      const int share = extra * entries_[i].flex / flexTotal;
      size += share;
      extra -= share;
      flexTotal -= entries_[i].flex;
    }
    // Across the box every item spans the whole inner width or height.
    const RECT place = direction_ == Row ? RECT{position, inner.top, position + size, inner.bottom}
                                         : RECT{inner.left, position, inner.right, position + size};
    entries_[i].item->Place(place, dpi);
    position += size + spacing;
  }
}

std::unique_ptr<Box> MakeRow(int spacing, int padding) { return std::make_unique<Box>(Box::Row, spacing, padding); }
std::unique_ptr<Box> MakeColumn(int spacing, int padding) {
  return std::make_unique<Box>(Box::Column, spacing, padding);
}

}  // namespace stratomat::win
