#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/name_inventory.h"

namespace stratomat {

// Reads the names list on a thread of its own, so that the window stays responsive over
// many files or a slow drive, and hands the table to the window's thread when it is done.
// A new reading, Stop or the end of this object stops the one under way: nothing of a
// stopped reading arrives afterwards. Every call, and every callback, is on the window's
// thread.
class InventoryReading {
 public:
  // Runs a task on the window's thread later (from any thread); a task the window drops,
  // because it is closing, is harmless.
  using PostToWindow = std::function<void(std::function<void()> task)>;
  // How many files were read so far, of how many; at most every few tenths of a second.
  using Progress = std::function<void(int read, int total)>;
  using Done = std::function<void(InventoryTable table)>;

  InventoryReading(PostToWindow post, Progress progress, Done done);
  ~InventoryReading();
  InventoryReading(const InventoryReading&) = delete;
  InventoryReading& operator=(const InventoryReading&) = delete;

  // read makes the table (MakeInventoryTable by default), asking its goOn between files.
  using Read = std::function<InventoryTable(const std::u16string& folder, const std::vector<std::u16string>& names,
                                            const InventoryGoOn& goOn)>;
  void Start(const std::u16string& folder, const std::vector<std::u16string>& names, Read read = MakeInventoryTable);
  // Stops the reading under way, if any, after its current file, and waits for it.
  void Stop();
  // True from Start until Done was called or the reading was stopped.
  bool Reading() const { return reading_; }

 private:
  void Finish(unsigned generation, InventoryTable table);

  PostToWindow post_;
  Progress progress_;
  Done done_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  unsigned generation_ = 0;  // of the reading whose results count; on the window's thread only
  bool reading_ = false;
  // Tasks posted by a reading find this object through it; once it is gone they do nothing.
  std::shared_ptr<InventoryReading*> self_ = std::make_shared<InventoryReading*>(this);
};

// The status line while the names are read: "レイヤ名を読み込んでいます（12/300）…".
std::u16string InventoryReadingText(int read, int total);

}  // namespace stratomat
