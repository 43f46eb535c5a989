#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace stratomat {

// The subfolders of a folder (links to folders too), in no order; nothing when the folder
// cannot be read.
using SubfolderNames = std::vector<std::u16string>;
std::optional<SubfolderNames> ListSubfolders(const std::u16string& folder);

// Lists the subfolders of a folder tree's branches, each on a thread of its own, so that
// a slow or unreachable drive never stops the window, nor the listing of other branches.
// Every call, and every callback, is on the window's thread; nothing arrives after the
// lister is gone.
class SubfolderLister {
 public:
  // Runs a task on the window's thread later (from any thread); a task the window drops,
  // because it is closing, is harmless.
  using PostToWindow = std::function<void(std::function<void()> task)>;
  // The listing of the branch that asked (by its key), in natural order; nothing when the
  // folder cannot be read.
  using Listed = std::function<void(std::uint64_t key, std::optional<SubfolderNames> names)>;
  using List = std::function<std::optional<SubfolderNames>(const std::u16string& folder)>;

  SubfolderLister(PostToWindow post, Listed listed, List list = ListSubfolders);
  // Waits for the listings under way.
  ~SubfolderLister();
  SubfolderLister(const SubfolderLister&) = delete;
  SubfolderLister& operator=(const SubfolderLister&) = delete;

  // Lists folder for the branch of key; a branch already waiting for its listing is not
  // listed twice.
  void Request(std::uint64_t key, const std::u16string& folder);
  bool Pending(std::uint64_t key) const { return threads_.count(key) > 0; }
  bool Busy() const { return !threads_.empty(); }

 private:
  void Arrived(std::uint64_t key, std::optional<SubfolderNames> names);

  PostToWindow post_;
  Listed listed_;
  List list_;
  std::map<std::uint64_t, std::thread> threads_;  // by the key of the branch they list
  // Tasks posted by a listing find the lister through this; once it is gone they do nothing.
  std::shared_ptr<SubfolderLister*> self_ = std::make_shared<SubfolderLister*>(this);
};

// How a branch's shown children become a fresh listing (both in natural order) without
// losing the opened branches among them: the listed names in order, each with the index
// of the shown child of that name, or nothing for a new one to add at that place. A shown
// child no step names has gone, to be removed.
struct ChildStep {
  std::u16string name;
  std::optional<std::size_t> shown;
};
std::vector<ChildStep> MergeChildren(const std::vector<std::u16string>& shown, const SubfolderNames& listed);

}  // namespace stratomat
