#include "win/folder_tree.h"

#include <algorithm>

#include "win/dpi.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// Stands in for the children of a folder not yet opened, so it shows an expand button.
constexpr LPARAM kPlaceholder = -1;
// The placeholder's text, seen while an opened branch waits for its listing.
constexpr wchar_t kListingText[] = L"読み込み中…";

bool IsFolderEntry(const WIN32_FIND_DATAW& entry) {
  if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::wstring name = entry.cFileName;
  return name != L"." && name != L"..";
}

// On the lister's thread. Links to folders (junctions) count, as Explorer shows them.
std::optional<SubfolderNames> FindSubfolders(const std::u16string& folder) {
  std::wstring pattern = Wide(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchLimitToDirectories, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  SubfolderNames names;
  do {
    if (IsFolderEntry(entry)) names.push_back(FromWide(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return names;
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  return folder.back() == L'\\' ? folder + name : folder + L'\\' + name;
}

// "C:\\a\\b" as {"C:\\", "a", "b"}; '/' counts as '\\'.
std::vector<std::wstring> PathSteps(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  std::vector<std::wstring> steps;
  if (path.size() < 2 || path[1] != L':') return steps;
  steps.push_back(std::wstring(1, static_cast<wchar_t>(towupper(path[0]))) + L":\\");
  std::size_t start = 2;
  while (start < path.size()) {
    const std::size_t end = path.find(L'\\', start);
    const std::wstring step = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!step.empty()) steps.push_back(step);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return steps;
}

// The name of a folder below a drive (a drive's own is its path).
std::wstring NameIn(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

}  // namespace

FolderTree::FolderTree()
    : lister_([this](std::function<void()> task) { calls_.Post(std::move(task)); },
              [this](std::uint64_t key, std::optional<SubfolderNames> names) { Listed(key, std::move(names)); },
              FindSubfolders) {}

bool FolderTree::Create(HWND parent) {
  if (!CreateControl(parent, WC_TREEVIEWW, u"",
                     WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                     WS_EX_CLIENTEDGE)) {
    return false;
  }
  wchar_t drives[512] = {};
  const DWORD length = GetLogicalDriveStringsW(511, drives);
  for (const wchar_t* drive = drives; drive < drives + length && *drive; drive += lstrlenW(drive) + 1) {
    AddItem(TVI_ROOT, TVI_LAST, drive, drive);
  }
  return true;
}

HTREEITEM FolderTree::AddItem(HTREEITEM parent, HTREEITEM after, const std::wstring& label, const std::wstring& path) {
  paths_.push_back(path);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(label.c_str());
  insert.item.lParam = static_cast<LPARAM>(paths_.size() - 1);
  HTREEITEM item = TreeView_InsertItem(hwnd(), &insert);
  if (!item) return nullptr;
  items_[insert.item.lParam] = item;
  AddPlaceholder(item);
  return item;
}

void FolderTree::AddPlaceholder(HTREEITEM item) {
  TVINSERTSTRUCTW placeholder{};
  placeholder.hParent = item;
  placeholder.hInsertAfter = TVI_LAST;
  placeholder.item.mask = TVIF_PARAM | TVIF_TEXT;
  placeholder.item.pszText = const_cast<wchar_t*>(kListingText);
  placeholder.item.lParam = kPlaceholder;
  TreeView_InsertItem(hwnd(), &placeholder);
}

LPARAM FolderTree::KeyOf(HTREEITEM item) const {
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (!item || item == TVI_ROOT || !TreeView_GetItem(hwnd(), &data)) return kPlaceholder;
  return data.lParam;
}

const std::wstring& FolderTree::PathOf(HTREEITEM item) const {
  static const std::wstring none;
  const LPARAM key = KeyOf(item);
  if (key < 0 || static_cast<std::size_t>(key) >= paths_.size()) return none;
  return paths_[static_cast<std::size_t>(key)];
}

void FolderTree::ListChildren(HTREEITEM item) {
  const LPARAM key = KeyOf(item);
  if (key < 0) return;
  lister_.Request(static_cast<std::uint64_t>(key), FromWide(PathOf(item)));
}

void FolderTree::Listed(std::uint64_t key, std::optional<SubfolderNames> names) {
  const auto found = items_.find(static_cast<LPARAM>(key));
  if (found == items_.end()) return;  // the branch went meanwhile
  const HTREEITEM item = found->second;
  if (!names) {
    // Unreadable now (a drive without its disk, a network gone): shown as it was, to be
    // tried again when opened again.
    if (walkAt_ == item) walk_.clear();
    return;
  }
  std::vector<std::u16string> shown;
  std::vector<HTREEITEM> shownItems;
  HTREEITEM placeholder = nullptr;
  for (HTREEITEM child = TreeView_GetChild(hwnd(), item); child; child = TreeView_GetNextSibling(hwnd(), child)) {
    if (KeyOf(child) == kPlaceholder) {
      placeholder = child;
    } else {
      shown.push_back(FromWide(NameIn(PathOf(child))));
      shownItems.push_back(child);
    }
  }
  const std::wstring folder = PathOf(item);
  std::vector<bool> kept(shown.size(), false);
  HTREEITEM after = TVI_FIRST;
  for (const ChildStep& step : MergeChildren(shown, *names)) {
    if (step.shown) {
      kept[*step.shown] = true;
      after = shownItems[*step.shown];
      // A branch found empty may have gained folders since: it can be opened again.
      if (!TreeView_GetChild(hwnd(), after)) AddPlaceholder(after);
    } else if (HTREEITEM added = AddItem(item, after, Wide(step.name), Join(folder, Wide(step.name)))) {
      after = added;
    }
  }
  // Removing the selected item selects another, which is no choice of the user's.
  removing_ = true;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!kept[i]) TreeView_DeleteItem(hwnd(), shownItems[i]);
  }
  if (placeholder) TreeView_DeleteItem(hwnd(), placeholder);
  removing_ = false;
  if (walkAt_ == item && !walk_.empty()) Walk();
}

HTREEITEM FolderTree::FindChild(HTREEITEM parent, const std::wstring& label) const {
  for (HTREEITEM child = TreeView_GetChild(hwnd(), parent); child; child = TreeView_GetNextSibling(hwnd(), child)) {
    if (KeyOf(child) == kPlaceholder) continue;
    const std::wstring& path = PathOf(child);
    const std::wstring name = parent == TVI_ROOT ? path : NameIn(path);
    if (lstrcmpiW(name.c_str(), label.c_str()) == 0) return child;
  }
  return nullptr;
}

bool FolderTree::SelectFolder(const std::u16string& path) {
  std::vector<std::wstring> steps = PathSteps(Wide(path));
  if (steps.empty()) return false;
  HTREEITEM drive = FindChild(TVI_ROOT, steps.front());
  if (!drive) return false;
  walkAt_ = drive;
  walk_.assign(steps.begin() + 1, steps.end());
  if (walk_.empty()) {
    TreeView_SelectItem(hwnd(), drive);
    TreeView_EnsureVisible(hwnd(), drive);
    return true;
  }
  // Each branch on the way is listed afresh: the folder may be newer than its last look.
  ListChildren(drive);
  return true;
}

void FolderTree::Walk() {
  HTREEITEM child = FindChild(walkAt_, walk_.front());
  if (!child) {
    walk_.clear();  // not there (any more): the walk ends where it is
    return;
  }
  walkAt_ = child;
  walk_.erase(walk_.begin());
  if (!walk_.empty()) {
    ListChildren(child);
    return;
  }
  TreeView_SelectItem(hwnd(), child);
  TreeView_EnsureVisible(hwnd(), child);
}

void FolderTree::RevealSelection() {
  if (HTREEITEM selected = TreeView_GetSelection(hwnd())) TreeView_EnsureVisible(hwnd(), selected);
}

HTREEITEM FolderTree::ItemOf(const std::u16string& path) const {
  const std::vector<std::wstring> steps = PathSteps(Wide(path));
  HTREEITEM item = TVI_ROOT;
  for (const std::wstring& step : steps) {
    item = FindChild(item, step);
    if (!item) return nullptr;
  }
  return item == TVI_ROOT ? nullptr : item;
}

std::vector<std::u16string> FolderTree::ChildNames(HTREEITEM item) const {
  std::vector<std::u16string> names;
  for (HTREEITEM child = TreeView_GetChild(hwnd(), item); child; child = TreeView_GetNextSibling(hwnd(), child)) {
    if (KeyOf(child) != kPlaceholder) names.push_back(FromWide(NameIn(PathOf(child))));
  }
  return names;
}

std::u16string FolderTree::SelectedFolder() const { return FromWide(PathOf(TreeView_GetSelection(hwnd()))); }

Extent FolderTree::MinSize() const { return {Scale(120, Dpi()), Scale(120, Dpi())}; }

bool FolderTree::OnNotify(const NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
      // Every opening lists the branch again, so that folders made since appear.
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
      if (change->action & TVE_EXPAND) ListChildren(change->itemNew.hItem);
      *result = FALSE;
      return true;
    }
    case TVN_ITEMEXPANDEDW: {
      // The control tells of an opening by the program only once per item unless this
      // mark goes: a branch closed and opened again is listed again either way.
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
      if (change->action & TVE_COLLAPSE) TreeView_SetItemState(hwnd(), change->itemNew.hItem, 0, TVIS_EXPANDEDONCE);
      return true;
    }
    case TVN_DELETEITEMW: {
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
      if (change->itemOld.lParam >= 0) items_.erase(change->itemOld.lParam);
      if (change->itemOld.hItem == walkAt_) {
        walk_.clear();
        walkAt_ = TVI_ROOT;
      }
      return true;
    }
    case TVN_SELCHANGEDW: {
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
      if (removing_) return true;
      // The user's choice ends a walk of SelectFolder's.
      if (change->action == TVC_BYMOUSE || change->action == TVC_BYKEYBOARD) walk_.clear();
      const std::wstring& path = PathOf(change->itemNew.hItem);
      if (!path.empty() && onSelect) onSelect(FromWide(path));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace stratomat::win
