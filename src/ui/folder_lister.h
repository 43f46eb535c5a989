#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/listing.h"

namespace stratomat {

// Lists a folder on a thread of its own, so that the window stays responsive, and hands
// the rows to the window's thread in small batches as they are read. A new listing stops
// the one before; nothing of a stopped listing arrives afterwards. Every call, and every
// callback, is on the window's thread.
class FolderLister {
 public:
  using RowsRead = std::function<void(std::vector<ListRow> rows)>;
  using Done = std::function<void(bool folderExists, int rowCount)>;
  // Runs a task on the window's thread later (from any thread); each toolkit has its own
  // way. A task the window drops, because it is closing, is harmless.
  using PostToWindow = std::function<void(std::function<void()> task)>;

  FolderLister(PostToWindow post, RowsRead rowsRead, Done done);
  ~FolderLister();
  FolderLister(const FolderLister&) = delete;
  FolderLister& operator=(const FolderLister&) = delete;

  void Start(const std::u16string& folder, const std::u16string& mask, int workers);
  // Stops the listing under way, if any, and waits for its thread.
  void Stop();
  // True from Start until Done was called.
  bool Listing() const { return listing_; }

 private:
  void Deliver(unsigned generation, std::vector<ListRow> rows);
  void Finish(unsigned generation, bool folderExists, int rowCount);

  PostToWindow post_;
  RowsRead rowsRead_;
  Done done_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  unsigned generation_ = 0;  // of the listing whose rows are shown; on the window's thread only
  bool listing_ = false;
  // Tasks posted by a listing find the lister through this; once it is gone they do nothing.
  std::shared_ptr<FolderLister*> self_ = std::make_shared<FolderLister*>(this);
};

}  // namespace stratomat
