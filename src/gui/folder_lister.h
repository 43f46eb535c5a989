#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/listing.h"

namespace stratomat {

// Lists a folder on a thread of its own, so that the window stays responsive, and hands
// the rows to the GUI thread in small batches as they are read. A new listing stops the
// one before; nothing of a stopped listing arrives afterwards.
class FolderLister : public QObject {
  Q_OBJECT

 public:
  using RowsRead = std::function<void(std::vector<ListRow> rows)>;
  using Done = std::function<void(bool folderExists, int rowCount)>;

  FolderLister(RowsRead rowsRead, Done done, QObject* parent = nullptr);
  ~FolderLister() override;

  void Start(const std::u16string& folder, const std::u16string& mask, int workers);
  // Stops the listing under way, if any, and waits for its thread.
  void Stop();
  // True from Start until Done was called.
  bool Listing() const { return listing_; }

 private:
  void Deliver(unsigned generation, std::vector<ListRow> rows);
  void Finish(unsigned generation, bool folderExists, int rowCount);

  RowsRead rowsRead_;
  Done done_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  unsigned generation_ = 0;  // of the listing whose rows are shown; on the GUI thread only
  bool listing_ = false;
};

}  // namespace stratomat
