#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace stratomat {

// Calls made from any thread, run in order on the thread that owns this object (the
// window's), from its event loop. The calls pass through a lock of ours rather than
// inside Qt's events, so the thread sanitizer sees each call handed over; calls still
// queued when it is destroyed are dropped.
class UiThreadCalls : public QObject {
  Q_OBJECT

 public:
  explicit UiThreadCalls(QObject* parent = nullptr) : QObject(parent) {}

  void Post(std::function<void()> call);

 private:
  Q_INVOKABLE void RunPosted();

  std::mutex mutex_;
  std::deque<std::function<void()>> calls_;
};

}  // namespace stratomat
