#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "win/controls.h"

namespace stratomat::win {

// The folder tree: the drives, then their folders, each level filled when it opens.
// Reports the folder the user selects as a path ("C:\\" for a drive, no trailing
// separator below it).
class FolderTree : public Control {
 public:
  bool Create(HWND parent);

  // Opens the branches down to path and selects it; false (nothing changed) when the
  // folder is not in the tree.
  bool SelectFolder(const std::u16string& path);
  std::u16string SelectedFolder() const;

  // After the user (or SelectFolder) selected another folder.
  std::function<void(const std::u16string& folder)> onSelect;

  Extent MinSize() const override;
  bool OnNotify(const NMHDR* header, LRESULT* result) override;

 private:
  HTREEITEM AddItem(HTREEITEM parent, const std::wstring& label, const std::wstring& path);
  void FillChildren(HTREEITEM item);
  const std::wstring& PathOf(HTREEITEM item) const;
  HTREEITEM FindChild(HTREEITEM parent, const std::wstring& label) const;

  std::vector<std::wstring> paths_;  // indexed by each item's lParam
};

}  // namespace stratomat::win
