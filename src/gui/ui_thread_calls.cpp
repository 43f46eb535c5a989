#include "gui/ui_thread_calls.h"

#include <QMetaObject>
#include <utility>

namespace stratomat {

void UiThreadCalls::Post(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  // By name: the event Qt queues carries nothing of ours.
  QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void UiThreadCalls::RunPosted() {
  std::deque<std::function<void()>> calls;
  {
    std::lock_guard lock(mutex_);
    calls.swap(calls_);
  }
  for (std::function<void()>& call : calls) call();
}

}  // namespace stratomat
