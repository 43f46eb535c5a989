/*
 * Maps each IoErrorKind to a fixed English text for the command line; TooLarge and Other use the
 * system's detail when it holds any.
 */
#include "util/io_error.h"

namespace stratomat {

std::string IoErrorText(const IoError& error) {
  switch (error.kind) {
    case IoErrorKind::None:
      return "no error";
    case IoErrorKind::NotFound:
      return "not found";
    case IoErrorKind::NotAFile:
      return "not a file (a folder or device has that name)";
    case IoErrorKind::NoAccess:
      return "no permission, or a read-only disk (check the access rights, or choose a disk that can be written)";
    case IoErrorKind::InUse:
      return "the file is in use by another program; close it there and try again";
    case IoErrorKind::DiskFull:
      return "the disk is full (free some space and try again)";
    case IoErrorKind::Exists:
      return "the name is already taken";
    case IoErrorKind::InvalidName:
      return "the name is not valid on this file system";
    case IoErrorKind::OutOfMemory:
      return "not enough memory";
    case IoErrorKind::TooLarge:
      // Here the detail says how large, so it replaces the fixed text.
      return error.detail.empty() ? "too large" : error.detail;
    case IoErrorKind::Other:
      // Other leaves the switch to share the fallback below with any unlisted value.
      break;
  }
  return error.detail.empty() ? "input/output error" : error.detail;
}

}  // namespace stratomat
