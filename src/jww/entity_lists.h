#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "jww/archive.h"
#include "jww/jww_entities.h"

namespace stratomat {

class ReferredImages;

// Reads the entity list and the block-definition list of a file of version ver into
// model, which must be empty. n1 and n2 receive the announced counts as soon as they
// are read. Throws FormatError on damaged data (an unknown class in a list, data that
// ends early, a count that cannot fit in what is left); the model then keeps the
// records read completely.
void ReadEntityLists(JwwArchiveReader& in, int ver, TJwwEntities& model, std::int32_t& n1, std::int32_t& n2);

// Writes both lists in version ver, with the reachable block definitions only (after
// MakeBlockTree), the way CopyEntityLists writes them. source_ver is the version the
// model was read in: its SXF dimensions become seven objects when written below 420.
// images, when given, notes every text.
void WriteEntityLists(JwwArchiveWriter& out, int ver, int source_ver, const TJwwEntities& model,
                      ReferredImages* images = nullptr);

// ---- the same lists converted straight from the file ----
// A drawing of a million entities would otherwise need a record in memory for each: the
// lists are read once to learn what writing needs in advance, then read again record by
// record while they are written.

// What a list's count needs before its first record is written.
struct ListShape {
  std::uint32_t objects = 0;  // as announced, and read
  std::uint32_t sxfDims = 0;  // dimensions with an SXF part (seven objects below 420)
};

struct ListShapes {
  ListShape entities;
  std::vector<ListShape> members;  // by definition
};

struct EntityListIndex {
  std::optional<JwwArchiveReader::Mark> start;  // at the entity list's count
  int ver = 0;                                  // the version the lists are stored in
  ListShapes shapes;
  // The entity list's insertions, and the definitions with their own fields (names left
  // empty) and nested insertions only, for MakeBlockTree (which has run) and the block
  // numbers written.
  TJwwEntities blocks;
  // Whether the lists, written in ver with every definition kept, would be their own
  // bytes with the attributes mapped; and where those bytes end.
  PlainLayout layout;
  std::size_t end = 0;
};

// Reads both lists of version ver as ReadEntityLists does (the same checks, failures and
// counts) and keeps only the index.
void IndexEntityLists(JwwArchiveReader& in, int ver, EntityListIndex& index, std::int32_t& n1, std::int32_t& n2);

// Writes the indexed lists, stored in data, in their own version as CopyEntityLists would
// when index.layout.plain holds: their bytes, each attribute mapped in place. Answers
// false, having written nothing, when the map would change more than the layer words, or
// move two attributes on the same layer to different ones.
bool PatchEntityLists(const std::uint8_t* data, const EntityListIndex& index, ByteWriter& out,
                      const std::function<void(TEntJwwAttr&)>& map);

// Visits the attributes of the indexed lists, stored in data, from where the index noted
// them, as VisitKeptAttributes does; answers false, having visited none, unless
// index.layout.plain holds and jwVer is the version the lists are stored in.
bool VisitNotedAttributes(const std::uint8_t* data, const EntityListIndex& index, int jwVer, const PlacedVisit& visit);

// Reads the indexed lists again, visiting the attributes the written lists keep, as
// ForEachPlacedAttribute(model, jwVer, true, visit) visits the model they would give.
// Texts are stepped over.
void VisitKeptAttributes(JwwArchiveReader& in, const EntityListIndex& index, int jwVer, const PlacedVisit& visit);

// How CopyEntityLists changes what it reads.
struct ListCopyOptions {
  std::int32_t fileOutOpt = 0;            // kOut… bits
  int mapVer = 0;                         // as ForEachMappedAttribute's jwVer
  std::function<void(TEntJwwAttr&)> map;  // applied to every attribute; may be empty
  ReferredImages* images = nullptr;       // notes every text when given
};

// Reads the indexed lists again and writes them in version ver: the same bytes as
// WriteEntityLists gives for the model ReadEntityLists would read, after mapping every
// attribute as ForEachMappedAttribute(model, mapVer, map) does.
void CopyEntityLists(JwwArchiveReader& in, const EntityListIndex& index, JwwArchiveWriter& out, int ver,
                     const ListCopyOptions& options);

}  // namespace stratomat
