/*
 * Counts the calls of each FaultKind and makes one chosen call return a stored IoError; it can
 * also fail writes as though the disk held only a set number of bytes. FailNthCall arms the fault
 * and resets every count, and InjectedFault is asked once per operation. The counters and settings
 * are atomic because workers call from several threads, and the stored error sits under a mutex.
 */
#include "util/fault_switch.h"

#include <atomic>
#include <mutex>

namespace stratomat::platform {
namespace {

constexpr std::size_t kKinds = std::size(kAllFaultKinds);

// Workers make calls from several threads.
std::atomic<std::uint64_t> g_calls[kKinds];
std::atomic<int> g_kind{-1};
std::atomic<std::uint64_t> g_nth{0};
std::atomic<bool> g_happened{false};
std::mutex g_error_mutex;
IoError g_error;
// Negative: no limit.
std::atomic<std::int64_t> g_disk_space{-1};

}  // namespace

// Every call is counted even when no fault is armed. After FailNthCall(Write, 3, e), only the
// third write returns e.
std::optional<IoError> InjectedFault(FaultKind kind) {
  const int k = static_cast<int>(kind);
  const std::uint64_t call = ++g_calls[k];
  if (g_kind.load() != k || call != g_nth.load()) return std::nullopt;
  g_happened = true;
  std::lock_guard lock(g_error_mutex);
  return g_error;
}

void FailNthCall(FaultKind kind, std::uint64_t n, IoError error) {
  {
    std::lock_guard lock(g_error_mutex);
    g_error = std::move(error);
  }
  for (std::atomic<std::uint64_t>& calls : g_calls) calls = 0;
  g_happened = false;
  g_nth = n;
  // n of 0 disarms, because a kind of -1 matches no call.
  g_kind = n == 0 ? -1 : static_cast<int>(kind);
}

std::uint64_t CallsCounted(FaultKind kind) { return g_calls[static_cast<int>(kind)].load(); }

bool FaultHappened() { return g_happened.load(); }

std::optional<IoError> InjectedDiskFull(std::uint64_t fileEnd) {
  const std::int64_t space = g_disk_space.load();
  // The write fails only when the file would end beyond the space: with space 100, fileEnd 100
  // passes and 101 fails.
  if (space < 0 || fileEnd <= static_cast<std::uint64_t>(space)) return std::nullopt;
  return IoError{IoErrorKind::DiskFull, "No space left on device"};
}

void SetDiskSpace(std::optional<std::uint64_t> bytes) { g_disk_space = bytes ? static_cast<std::int64_t>(*bytes) : -1; }

const char* FaultKindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::Open:
      return "open";
    case FaultKind::Write:
      return "write";
    case FaultKind::Flush:
      return "flush";
    case FaultKind::Rename:
      return "rename";
    case FaultKind::Copy:
      return "copy";
    case FaultKind::Remove:
      return "remove";
    case FaultKind::MakeFolder:
      return "make folder";
  }
  return "";
}

}  // namespace stratomat::platform
