#include "win/folder_tree.h"

#include <algorithm>

#include "win/dpi.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// Stands in for the children of a folder not yet opened, so it shows an expand button.
constexpr LPARAM kPlaceholder = -1;

bool IsFolderEntry(const WIN32_FIND_DATAW& entry) {
  if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::wstring name = entry.cFileName;
  return name != L"." && name != L"..";
}

std::vector<std::wstring> SubfolderNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  std::wstring pattern = folder;
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchLimitToDirectories, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (IsFolderEntry(entry)) names.emplace_back(entry.cFileName);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; });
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

}  // namespace

bool FolderTree::Create(HWND parent) {
  if (!CreateControl(parent, WC_TREEVIEWW, u"",
                     WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                     WS_EX_CLIENTEDGE)) {
    return false;
  }
  wchar_t drives[512] = {};
  const DWORD length = GetLogicalDriveStringsW(511, drives);
  for (const wchar_t* drive = drives; drive < drives + length && *drive; drive += lstrlenW(drive) + 1) {
    AddItem(TVI_ROOT, drive, drive);
  }
  return true;
}

HTREEITEM FolderTree::AddItem(HTREEITEM parent, const std::wstring& label, const std::wstring& path) {
  paths_.push_back(path);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(label.c_str());
  insert.item.lParam = static_cast<LPARAM>(paths_.size() - 1);
  HTREEITEM item = TreeView_InsertItem(hwnd(), &insert);
  TVINSERTSTRUCTW placeholder{};
  placeholder.hParent = item;
  placeholder.hInsertAfter = TVI_LAST;
  placeholder.item.mask = TVIF_PARAM | TVIF_TEXT;
  placeholder.item.pszText = const_cast<wchar_t*>(L"");
  placeholder.item.lParam = kPlaceholder;
  TreeView_InsertItem(hwnd(), &placeholder);
  return item;
}

const std::wstring& FolderTree::PathOf(HTREEITEM item) const {
  static const std::wstring none;
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (!item || !TreeView_GetItem(hwnd(), &data) || data.lParam < 0 ||
      static_cast<std::size_t>(data.lParam) >= paths_.size()) {
    return none;
  }
  return paths_[static_cast<std::size_t>(data.lParam)];
}

void FolderTree::FillChildren(HTREEITEM item) {
  HTREEITEM first = TreeView_GetChild(hwnd(), item);
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = first;
  if (!first || !TreeView_GetItem(hwnd(), &data) || data.lParam != kPlaceholder) return;
  TreeView_DeleteItem(hwnd(), first);
  const std::wstring folder = PathOf(item);
  for (const std::wstring& name : SubfolderNames(folder)) AddItem(item, name, Join(folder, name));
}

HTREEITEM FolderTree::FindChild(HTREEITEM parent, const std::wstring& label) const {
  for (HTREEITEM child = TreeView_GetChild(hwnd(), parent); child; child = TreeView_GetNextSibling(hwnd(), child)) {
    const std::wstring& path = PathOf(child);
    const std::wstring name = parent == TVI_ROOT ? path : path.substr(path.find_last_of(L'\\') + 1);
    if (lstrcmpiW(name.c_str(), label.c_str()) == 0) return child;
  }
  return nullptr;
}

bool FolderTree::SelectFolder(const std::u16string& path) {
  const std::vector<std::wstring> steps = PathSteps(Wide(path));
  HTREEITEM item = TVI_ROOT;
  for (const std::wstring& step : steps) {
    if (item != TVI_ROOT) FillChildren(item);
    item = FindChild(item, step);
    if (!item) return false;
  }
  if (item == TVI_ROOT) return false;
  TreeView_SelectItem(hwnd(), item);
  TreeView_EnsureVisible(hwnd(), item);
  return true;
}

std::u16string FolderTree::SelectedFolder() const { return FromWide(PathOf(TreeView_GetSelection(hwnd()))); }

Extent FolderTree::MinSize() const { return {Scale(120, Dpi()), Scale(120, Dpi())}; }

bool FolderTree::OnNotify(const NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
      if (change->action & TVE_EXPAND) FillChildren(change->itemNew.hItem);
      *result = FALSE;
      return true;
    }
    case TVN_SELCHANGEDW: {
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
      const std::wstring& path = PathOf(change->itemNew.hItem);
      if (!path.empty() && onSelect) onSelect(FromWide(path));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace stratomat::win
