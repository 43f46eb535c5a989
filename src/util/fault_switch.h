#pragma once

#include <cstdint>
#include <optional>

#include "util/io_error.h"

// A switch that makes the platform fail a chosen call, as the system would, so that
// tests can reach every I/O failure of every operation. Only the tests' copy of the
// platform file (built with STRATOMAT_FAULT_SWITCH) holds it; the programs' copy asks
// nothing and fails nothing.
namespace stratomat::platform {

// The calls the switch counts, each kind on its own.
enum class FaultKind {
  Open,        // opening a file for reading, creating one for writing
  Write,       // writing bytes into an open file
  Flush,       // making a file or a folder durable
  Rename,      // putting a file in place of another
  Copy,        // giving a file another file's times
  Remove,      // removing a file or a folder tree
  MakeFolder,  // creating a folder
};
inline constexpr FaultKind kAllFaultKinds[] = {FaultKind::Open,      FaultKind::Write, FaultKind::Flush,
                                               FaultKind::Rename,    FaultKind::Copy,  FaultKind::Remove,
                                               FaultKind::MakeFolder};

#ifdef STRATOMAT_FAULT_SWITCH
// Counts a call of kind: the error to fail it with when it is the one chosen.
std::optional<IoError> InjectedFault(FaultKind kind);

// From now on, calls of every kind are counted from 0, and the nth call (from 1) of kind
// fails with error, once; 0 fails none.
void FailNthCall(FaultKind kind, std::uint64_t n, IoError error = {IoErrorKind::Other, "injected failure"});
// Calls of kind counted since FailNthCall.
std::uint64_t CallsCounted(FaultKind kind);
// Whether the chosen call has come (and failed).
bool FaultHappened();
const char* FaultKindName(FaultKind kind);

// The error of a write that would make a file hold `fileEnd` bytes: a full disk once that
// passes the space set by SetDiskSpace.
std::optional<IoError> InjectedDiskFull(std::uint64_t fileEnd);
// From now on every file written fails, as on a full disk, once it would pass bytes;
// nothing lifts the limit.
void SetDiskSpace(std::optional<std::uint64_t> bytes);
#else
inline std::optional<IoError> InjectedFault(FaultKind) { return std::nullopt; }
inline std::optional<IoError> InjectedDiskFull(std::uint64_t) { return std::nullopt; }
#endif

}  // namespace stratomat::platform
