/*
 * Lists subfolders on background threads, one per branch key, and hands each result back on the
 * window's thread. Request starts a thread that calls the list function, sorts the names, and
 * posts Arrived through post_. Arrived joins and forgets that thread before calling listed_, so
 * Pending is already false inside the callback. A weak pointer to self_ turns posts that run after
 * the lister is gone into no-ops. MergeChildren matches a fresh listing against the children
 * already shown.
 */
#include "ui/subfolder_lister.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "ui/file_rows.h"
#include "util/paths.h"
#include "util/platform.h"

namespace stratomat {

namespace {

void SortNaturally(SubfolderNames& names) {
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    const int order = NaturalCompare(a, b);
    // Names NaturalCompare ranks equal fall back to plain comparison, so the order is total and
    // the same every time.
    return order != 0 ? order < 0 : a < b;
  });
}

}  // namespace

std::optional<SubfolderNames> ListSubfolders(const std::u16string& folder) {
  const std::optional<std::vector<platform::FolderEntry>> entries = platform::FolderEntries(folder);
  if (!entries) return std::nullopt;
  SubfolderNames names;
  for (const platform::FolderEntry& entry : *entries) {
    using Kind = platform::FolderEntry::Kind;
    if (entry.kind == Kind::Folder ||
        (entry.kind == Kind::Link && platform::IsFolderAt(JoinPath(folder, entry.name)))) {
      names.push_back(entry.name);
    }
  }
  return names;
}

SubfolderLister::SubfolderLister(PostToWindow post, Listed listed, List list)
    : post_(std::move(post)), listed_(std::move(listed)), list_(std::move(list)) {}

SubfolderLister::~SubfolderLister() {
  // This can wait on a slow drive; results these threads post arrive after self_ is gone and are
  // dropped.
  for (auto& [key, thread] : threads_) thread.join();
}

void SubfolderLister::Request(std::uint64_t key, const std::u16string& folder) {
  if (Pending(key)) return;
  const std::weak_ptr<SubfolderLister*> self = self_;
  // The thread reaches post_ through this, so the destructor's join must come before members are
  // destroyed.
  threads_.emplace(key, std::thread([this, self, key, folder, list = list_] {
                     std::optional<SubfolderNames> names = list(folder);
                     if (names) SortNaturally(*names);
                     post_([self, key, names = std::move(names)]() mutable {
                       if (const auto lister = self.lock()) (*lister)->Arrived(key, std::move(names));
                     });
                   }));
}

void SubfolderLister::Arrived(std::uint64_t key, std::optional<SubfolderNames> names) {
  const auto found = threads_.find(key);
  if (found == threads_.end()) return;
  // The thread has already posted this result, so the join waits only for it to finish returning.
  found->second.join();
  threads_.erase(found);
  listed_(key, std::move(names));
}

std::vector<ChildStep> MergeChildren(const std::vector<std::u16string>& shown, const SubfolderNames& listed) {
  std::unordered_map<std::u16string, std::size_t> at;
  // For a duplicate shown name, emplace keeps the first index.
  for (std::size_t i = 0; i < shown.size(); ++i) at.emplace(shown[i], i);
  std::vector<ChildStep> steps;
  steps.reserve(listed.size());
  for (const std::u16string& name : listed) {
    const auto found = at.find(name);
    // Shown {a, b, c} and listed {a, c, d} give (a, 0), (c, 2), (d, none); b is named by no step,
    // so it is removed.
    steps.push_back({name, found == at.end() ? std::nullopt : std::optional<std::size_t>(found->second)});
  }
  return steps;
}

}  // namespace stratomat
