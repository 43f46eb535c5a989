#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>

#include "app/file_converter.h"

namespace stratomat::testing {

// A converter that copies the source, each file waiting for the test to let it go.
class GatedConverter : public FileConverter {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int allowed = 0;               // files the test has let go
    std::atomic<int> started = 0;  // files that began converting (the test polls it unlocked)
    enum Failure { None, Memory, Unexpected } failure = None;  // how each file let go fails

    void Allow(int files) {
      std::lock_guard lock(mutex);
      allowed = files;
      changed.notify_all();
    }
  };
  explicit GatedConverter(Gate& gate) : gate_(gate) {}

  bool Check(ByteSpan, FailureReason*) override { return true; }
  ConvertOutcome Convert(ByteSpan bytes, ByteSink& out, const ConversionRules&, const ConvertOptions&, MoveReport*,
                         FailureReason*) override {
    std::unique_lock lock(gate_.mutex);
    const int mine = gate_.started++;
    gate_.changed.notify_all();
    gate_.changed.wait(lock, [&] { return gate_.allowed > mine; });
    if (gate_.failure == Gate::Memory) throw std::bad_alloc();
    if (gate_.failure == Gate::Unexpected) throw std::runtime_error("disk on fire");
    return out.Write(bytes.data(), bytes.size()) ? ConvertOutcome::Written : ConvertOutcome::WriteFailed;
  }

 private:
  Gate& gate_;
};

}  // namespace stratomat::testing
