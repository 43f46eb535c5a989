#pragma once

#include "jww/archive.h"
#include "jww/jww_data.h"

namespace stratomat {

// The drawing's header section, from the memo to the text base-point offsets, for the
// version in d.Enthd.jwVer. Sizes the settings tables first; fields absent from that
// version keep their defaults. Derives bSenHaba100 and nMaxDrawWidBak and repairs text
// sizes that are not finite numbers.
void ReadHeaderSection(JwwArchiveReader& in, TJwwData& d);

// The mirror of ReadHeaderSection for version ver, with the writer's repairs applied to
// the bytes written only. Missing table entries are written as zero-filled ones.
void WriteHeaderSection(JwwArchiveWriter& out, int ver, const TJwwData& d);

// "JwwData.", the version (220..700) and the header section. Throws FormatError
// "JWW-Header Error" or "JWW-Version Error" for a file that is no drawing.
void ReadDrawingHead(JwwArchiveReader& in, TJwwData& d);
// The mirror of ReadDrawingHead for version ver; sets d.Enthd.jwID.
void WriteDrawingHead(JwwArchiveWriter& out, int ver, TJwwData& d);

// Settings tables' entry counts.
inline constexpr int kLayerGroupCount = 16;
inline constexpr int kLayerCount = 256;
inline constexpr int kPenCount = 10;
inline constexpr int kLineTypeCount = 8;
inline constexpr int kRandomLineCount = 5;
inline constexpr int kDoubleLineTypeCount = 4;
inline constexpr int kExtendedPenCount = 257;
inline constexpr int kExtendedLineTypeCount = 33;
inline constexpr int kTextTypeCount = 10;

}  // namespace stratomat
