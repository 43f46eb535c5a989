#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// What the command line's `info` tells about one file.
struct FileSummary {
  std::u16string kind;     // the extension, lower-cased: ".jww", ".jws", ".jwc", ".jwk"
  std::u16string version;  // as the listing shows it: "600", "DOS"
  std::u16string memo;     // as the listing shows it (one line)
  // Entities per kind, in the format's own order ("line", "arc", ...).
  std::vector<std::pair<std::string, int>> entities;
  // Drawings and figures only.
  std::optional<int> blockDefinitions;
  std::optional<int> reachableBlockDefinitions;
  // The member records of all definitions and of the reachable ones, as read.
  std::optional<int> blockMembers;
  std::optional<int> reachableBlockMembers;
  std::optional<int> boundImages;  // drawings only
  // Attributes (JWW, JWS) or layer bytes (JWC, JWK) the conversion maps, by layer code
  // group * 16 + layer, folded into range as the mapping folds them.
  std::array<int, 256> attributesPerLayer{};
  // Names of the 256 layers by layer code (drawings, DOS drawings), and each layer
  // group's name and scale (figures: scales only); empty where the kind stores none.
  struct Group {
    std::u16string name;
    double scale = 0;
  };
  std::vector<std::u16string> layerNames;
  std::vector<Group> groups;
};

// Why a file could not be summarized, as a value: each language's text module words it.
struct SummaryFailure {
  enum class Kind {
    None,
    Failure,      // the model or the file system refused: failure says why
    InvalidName,  // a name no file can have
    NotFound,
    NotABackup,  // a .bak of no Jw_cad file kind
    Folder,      // a folder, not a file
    NotAJwKind,  // an extension of no Jw_cad file kind
  };
  Kind kind = Kind::None;
  FailureReason failure;
};

// Reads the whole file through the model of its kind (by extension). Bound images are
// listed, never extracted. False, with the reason in *why, when it cannot be read.
bool SummarizeFile(const std::u16string& path, FileSummary& summary, SummaryFailure* why = nullptr);
// The same on a file's bytes; name gives its kind.
bool SummarizeBytes(const std::u16string& name, ByteSpan data, FileSummary& summary, SummaryFailure* why = nullptr);

}  // namespace stratomat
