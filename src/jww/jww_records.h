#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/bytes.h"

namespace stratomat {

// Entity records shared by drawings (.jww) and figures (.jws). Every number is held
// exactly as read, so that writing the same version gives back the same values.

// Common attribute, first field of every entity record and block definition.
struct TEntJwwAttr {
  std::uint32_t lGroup = 0;
  std::uint8_t nPenStyle = 0;   // points: 1 plain, 100 with code, rotation and scale
  std::uint16_t nPenColor = 0;  // 1..9 standard, 10 own RGB colour (solids), 101..356 extended
  std::uint16_t nPenWidth = 0;  // absent from files older than 351, then 0
  std::uint16_t nLayer = 0;     // 0..15
  std::uint16_t nGLayer = 0;    // 0..15
  std::uint16_t sFlg = 0;
  bool operator==(const TEntJwwAttr&) const = default;
};

struct TEntJwwLine {
  TEntJwwAttr att{};
  double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
  bool operator==(const TEntJwwLine&) const = default;
};

// Arc, circle or ellipse.
struct TEntJwwEnko {
  TEntJwwAttr att{};
  double start_x = 0, start_y = 0;  // centre
  double dHankei = 0;
  double radKaishiKaku = 0, radEnkoKaku = 0, radKatamukiKaku = 0;
  double dHenpeiRitsu = 0;
  std::uint32_t bZenEnFlg = 0;
  bool operator==(const TEntJwwEnko&) const = default;
};

struct TEntJwwTen {
  TEntJwwAttr att{};
  double start_x = 0, start_y = 0;
  std::uint32_t bKariten = 0;
  // Stored only when att.nPenStyle is 100.
  std::uint32_t nCode = 0;
  double radKaitenKaku = 0;
  double dBairitsu = 0;
  bool operator==(const TEntJwwTen&) const = default;
};

struct TEntJwwMoji {
  TEntJwwAttr att{};
  double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
  std::uint32_t nMojiShu = 0;
  double dSizeX = 0, dSizeY = 0, dKankaku = 0, degKakudo = 0;
  std::u16string strFontName{};
  std::u16string str{};
  bool operator==(const TEntJwwMoji&) const = default;
};

// Dimension: own attribute, dimension line and text, and from version 420 the SXF part.
struct TEntJwwSunpo {
  TEntJwwAttr att{};
  TEntJwwLine Sen{};
  TEntJwwMoji Moji{};
  std::uint16_t bSxfMode = 0;
  TEntJwwLine Ho1{}, Ho2{};
  TEntJwwTen Te1{}, Te2{}, Kt1{}, Kt2{};
  bool operator==(const TEntJwwSunpo&) const = default;
};

struct TEntJwwSolid {
  TEntJwwAttr att{};
  double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
  double DPoint2_x = 0, DPoint2_y = 0, DPoint3_x = 0, DPoint3_y = 0;
  std::uint32_t Color = 0;  // stored only when att.nPenColor is 10
  bool operator==(const TEntJwwSolid&) const = default;
};

// Block insertion.
struct TEntJwwBlock {
  TEntJwwAttr att{};
  double DPKijunTen_x = 0, DPKijunTen_y = 0;
  double dBairitsuX = 0, dBairitsuY = 0;
  double radKaitenKaku = 0;
  std::uint32_t nNumber = 0;  // block definition it inserts
  bool operator==(const TEntJwwBlock&) const = default;
};

// Kinds of entities; the values are the EntType of the drawing order.
enum JwwEntType : std::int32_t {
  kEntNone = 0,  // a slot left empty by an incomplete read
  kEntLine = 1,
  kEntEnko = 2,
  kEntTen = 3,
  kEntMoji = 4,
  kEntSunpo = 5,
  kEntSolid = 6,
  kEntBlock = 7,
};

// One slot of the drawing order: which record of which kind comes next in the file.
struct TEntJwwNo {
  std::int32_t EntType = kEntNone;
  std::int32_t EntNo = 0;  // index into the array of that kind
  bool operator==(const TEntJwwNo&) const = default;
};

struct TEntJwwBlockDef {
  TEntJwwAttr att{};
  std::uint32_t nNumber = 0;  // the number insertions refer to
  std::uint32_t bRefferd = 0;
  std::uint32_t dtime = 0;
  std::u16string strName{};
  // Member order (the member count of the file is its size) and the members by kind.
  std::vector<TEntJwwNo> mNo{};
  std::vector<TEntJwwLine> mLine{};
  std::vector<TEntJwwEnko> mEnko{};
  std::vector<TEntJwwTen> mTen{};
  std::vector<TEntJwwMoji> mMoji{};
  std::vector<TEntJwwSunpo> mSunpo{};
  std::vector<TEntJwwSolid> mSolid{};
  std::vector<TEntJwwBlock> mBlock{};  // nested insertions
  // Computed by MakeBlockTree: reachable from the drawing's insertions, and the number
  // among the reachable definitions (-1 when unreachable).
  bool ref_flag = false;
  std::int32_t ref_no = -1;
  bool operator==(const TEntJwwBlockDef&) const = default;
};

// Layer-group settings; figures store only the scale.
struct TEntJwwLayerGroup {
  std::int32_t anGLay = 0;
  std::int32_t anWriteLay = 0;
  double adScale = 0;
  std::int32_t anGLayProtect = 0;
  std::u16string aStrGLayName{};
  bool operator==(const TEntJwwLayerGroup&) const = default;
};

// Text type: width, height, spacing and colour.
struct TEntJwwMojiType {
  double adMojiX = 0, adMojiY = 0, adMojiD = 0;
  std::int32_t anMojiCol = 0;
  bool operator==(const TEntJwwMojiType&) const = default;
};

// An image bound into a drawing (version 700 on), held in memory from reading to writing.
struct TBindImageType {
  std::u16string Fname{};  // as stored; may end in ".gz" (gzip data, passed through as is)
  std::int32_t Fsize = 0;  // byte size as stored
  bool exf = false;        // writer's flag: referred to by a text and its data is held
  Bytes Data{};            // the image's bytes, when reading kept them
  bool operator==(const TBindImageType&) const = default;
};

}  // namespace stratomat
