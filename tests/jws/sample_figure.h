#pragma once

// A figure built from the layout: the fixed 452-byte header, then the sample drawing's
// entity and block-definition lists.

#include "jww/sample_drawing.h"

namespace stratomat::testing {

inline constexpr double kFigureBaseX = 12.5;
inline constexpr double kFigureMy2 = -7.75;

// filler: the 193 bytes after "JwsData"; the writer always stores dots there.
inline void FigureHeader(ArchiveBuilder& b, std::uint8_t filler = 0x2E) {
  b.Raw("JwsData").Fill(193, filler).Int(b.ver());
  b.Dbl(kFigureBaseX).Dbl(-3.0);
  for (int g = 0; g < 16; ++g) b.Dbl(g * 0.5 + 1);
  for (int i = 1; i <= 6; ++i) b.Int(-i);
  for (int i = 1; i <= 6; ++i) b.Dbl(i * 1.25);
  b.Dbl(1).Dbl(2).Dbl(3).Dbl(kFigureMy2);
}

inline Bytes SampleFigure(const SampleOptions& o, std::uint8_t filler = 0x2E) {
  ArchiveBuilder b(o.ver, o.all_wide);
  FigureHeader(b, filler);
  SampleLists(b, o);
  return b.bytes;
}

}  // namespace stratomat::testing
