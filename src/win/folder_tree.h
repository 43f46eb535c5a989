#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/subfolder_lister.h"
#include "win/controls.h"
#include "win/ui_thread_calls.h"

namespace stratomat::win {

// The folder tree: the drives, then their folders. A branch's folders are listed off the
// window's thread each time it opens, so a slow network drive never stops the window and
// folders made since the last look appear. Reports the folder the user selects as a path
// ("C:\\" for a drive, no trailing separator below it).
class FolderTree : public Control {
 public:
  FolderTree();

  bool Create(HWND parent);

  // Opens the branches down to path and selects it, each branch listed on the way; the
  // selection, and onSelect, come once the listings have arrived. False (nothing
  // changes) when the path names no drive of the tree; a folder missing on the way ends
  // the walk where it is. Selecting another folder meanwhile ends the walk too.
  bool SelectFolder(const std::u16string& path);
  // While SelectFolder is on its way.
  bool Selecting() const { return !walk_.empty(); }
  // While any branch waits for its listing.
  bool Listing() const { return lister_.Busy(); }
  std::u16string SelectedFolder() const;
  // Scrolls the selected folder into sight (once the tree has its size).
  void RevealSelection();
  // The item of a folder shown in the tree, or null.
  HTREEITEM ItemOf(const std::u16string& path) const;
  // The folder names shown below an item, in order (while its listing is awaited: none).
  std::vector<std::u16string> ChildNames(HTREEITEM item) const;

  // After the user (or SelectFolder) selected another folder.
  std::function<void(const std::u16string& folder)> onSelect;

  Extent MinSize() const override;
  bool OnNotify(const NMHDR* header, LRESULT* result) override;

 private:
  HTREEITEM AddItem(HTREEITEM parent, HTREEITEM after, const std::wstring& label, const std::wstring& path);
  void AddPlaceholder(HTREEITEM item);
  void ListChildren(HTREEITEM item);
  void Listed(std::uint64_t key, std::optional<SubfolderNames> names);
  void Walk();
  LPARAM KeyOf(HTREEITEM item) const;
  const std::wstring& PathOf(HTREEITEM item) const;
  HTREEITEM FindChild(HTREEITEM parent, const std::wstring& label) const;

  std::vector<std::wstring> paths_;              // indexed by each item's lParam, its key
  std::unordered_map<LPARAM, HTREEITEM> items_;  // the items still in the tree, by key
  // SelectFolder's way: the item reached, and the names still to go below it.
  HTREEITEM walkAt_ = TVI_ROOT;
  std::vector<std::wstring> walk_;
  bool removing_ = false;  // items of gone folders are being removed
  UiThreadCalls calls_;
  SubfolderLister lister_;  // after calls_: its listings end before their calls go
};

}  // namespace stratomat::win
