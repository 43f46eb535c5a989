#pragma once

#include <cstdint>

#include "jww/archive.h"
#include "jww/jww_entities.h"

namespace stratomat {

// Reads the entity list and the block-definition list of a file of version ver into
// model, which must be empty. n1 and n2 receive the announced counts as soon as they
// are read. Throws FormatError on damaged data (an unknown class in a list, data that
// ends early, a count that cannot fit in what is left); the model then keeps the
// records read completely.
void ReadEntityLists(JwwArchiveReader& in, int ver, TJwwEntities& model, std::int32_t& n1, std::int32_t& n2);

// Writes both lists in version ver, with the reachable block definitions only (after
// MakeBlockTree). source_ver is the version the model was read in: its SXF dimensions
// become seven objects when written below 420.
void WriteEntityLists(JwwArchiveWriter& out, int ver, int source_ver, const TJwwEntities& model);

}  // namespace stratomat
