#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "win/controls.h"

namespace stratomat::win {

// Layout by boxes: each item reports its smallest size and is placed in a rectangle.
// Sizes given here are at 96 dpi; the boxes scale them.
class LayoutItem {
 public:
  virtual ~LayoutItem() = default;
  virtual Extent MinSize(UINT dpi) const = 0;
  virtual void Place(const RECT& area, UINT dpi) = 0;
};

// A control, at least its own MinSize and at least minWidth × minHeight (96 dpi). A
// drop-down list is placed at its field's height whatever the row's height, with room
// below for its list.
std::unique_ptr<LayoutItem> Item(Control& control, int minWidth = 0, int minHeight = 0);
// Any window, at least minWidth × minHeight (96 dpi).
std::unique_ptr<LayoutItem> Item(HWND window, int minWidth, int minHeight);
// Empty room of at least the size given.
std::unique_ptr<LayoutItem> Gap(int width = 0, int height = 0);

// Items side by side (a row) or one below the other (a column). Each gets its smallest
// size along the box; what is left is shared by flex. Across the box every item gets the
// box's whole size.
class Box : public LayoutItem {
 public:
  enum Direction { Row, Column };
  Box(Direction direction, int spacing = 0, int padding = 0) : direction_(direction), spacing_(spacing), padding_(padding) {}
  Box& Add(std::unique_ptr<LayoutItem> item, int flex = 0);
  Extent MinSize(UINT dpi) const override;
  void Place(const RECT& area, UINT dpi) override;

 private:
  struct Entry {
    std::unique_ptr<LayoutItem> item;
    int flex;
  };
  Direction direction_;
  int spacing_;
  int padding_;
  std::vector<Entry> entries_;
};

std::unique_ptr<Box> MakeRow(int spacing = 0, int padding = 0);
std::unique_ptr<Box> MakeColumn(int spacing = 0, int padding = 0);

}  // namespace stratomat::win
