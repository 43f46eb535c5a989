#pragma once

#include <string>
#include <utility>

#include "util/format_error.h"

namespace stratomat {

// Why a file was not converted, as a value: each language's text module words it.
struct FailureCause {
  enum class Kind {
    None,
    Failure,              // the model or the file system refused: failure says why
    Unsupported,          // a kind the run does not convert
    DestinationNoAccess,  // the destination folder takes no file: the folder is what to fix
    DestinationReadOnly,  // the user protected the destination file
    ImageNameUnusable,    // the bound image's name can be no file's name
    ImageNameTaken,       // the image would be saved as beside, a name the run writes another file under
    ImagePlaceTaken,      // a folder or a read-only file is where the image would be saved (beside)
    Reported,             // a front end could not hand the file over, and said why in its own words
  };
  Kind kind = Kind::None;
  FailureReason failure;
  std::u16string image;   // the bound image's name
  std::u16string beside;  // the file name the image would be saved as
  // After a failed write: the earlier file could not be put back, and is kept under this name.
  std::u16string earlierKeptAs;
  // Reported: the front end's words, Japanese and English.
  std::u16string reportedJa;
  std::string reportedEn;

  static FailureCause Of(Kind kind) {
    FailureCause cause;
    cause.kind = kind;
    return cause;
  }
  // The model or the file system refused, for the reason failure gives.
  static FailureCause OfFailure(FailureReason failure) {
    FailureCause cause = Of(Kind::Failure);
    cause.failure = std::move(failure);
    return cause;
  }
};

}  // namespace stratomat
