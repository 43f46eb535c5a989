#pragma once

// Generated drawings for the benchmarks, built in memory and written by the project's own
// writer. The mix of kinds and the text lengths follow large real drawings: about 128 bytes
// per entity, a tenth of the entities in block definitions, some definitions unreachable.

#include <cstddef>
#include <cstdint>
#include <string>

#include "jww/jww_data.h"

namespace stratomat::bench {

// Fills drawing (emptied first) with about `entities` entities, counting the members of
// block definitions, and a header with 16 groups of 16 named layers.
void FillSampleDrawing(TJwwData& drawing, std::size_t entities);

}  // namespace stratomat::bench
