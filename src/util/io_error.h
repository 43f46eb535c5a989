#pragma once

#include <string>

namespace stratomat {

// Why a file operation of the system failed, in categories a user can act on.
enum class IoErrorKind {
  None,
  NotFound,     // no such file or folder
  NotAFile,     // a folder (or device) where a file was expected
  NoAccess,     // permission denied, read-only medium
  InUse,        // another program holds the file open and shares it with no one
  DiskFull,     // no space left, quota, file too large for the medium
  Exists,       // the name is taken
  InvalidName,  // a name the file system cannot hold
  OutOfMemory,
  TooLarge,  // larger than what is read can be (the detail says how large)
  Other,
};

struct IoError {
  IoErrorKind kind = IoErrorKind::None;
  std::string detail;  // the system's own words, for the command line
};

// "file not found" … for the command line, with the system's words where they add to it
// (the Japanese words are the Japanese text module's).
std::string IoErrorText(const IoError& error);

}  // namespace stratomat
