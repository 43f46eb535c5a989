#pragma once

#include <cstdint>
#include <string>

namespace stratomat {

// Entity and table records shared by DOS drawings (.jwc) and figures (.jwk). The layer
// byte `lay` holds layer group * 16 + layer; the conversion rewrites it and nothing else.
// Coordinates are in the model's units (millimetres for a drawing).

struct TEntJwcLine {
  float x1 = 0, y1 = 0;
  float x2 = 0, y2 = 0;
  std::uint8_t typ = 0;  // line type
  std::uint8_t col = 0;  // colour number
  std::uint8_t lay = 0;
  std::uint8_t flg1 = 0, flg2 = 0, flg3 = 0;
  bool operator==(const TEntJwcLine&) const = default;
};

// A circle, arc or elliptic arc.
struct TEntJwcArc2 {
  float x = 0, y = 0;
  float r = 0;
  float h = 0;   // flattening ratio
  float st = 0;  // start angle, degrees
  float et = 0;  // end angle, degrees
  float tt = 0;  // tilt angle, degrees
  std::uint8_t typ = 0, col = 0, lay = 0;
  std::uint8_t flg1 = 0, flg2 = 0, flg3 = 0;
  bool operator==(const TEntJwcArc2&) const = default;
};

// A point; the layer byte comes before the colour here.
struct TEntJwcTen {
  float x = 0, y = 0;
  std::uint8_t lay = 0;
  std::uint8_t col = 0;
  std::uint8_t flg1 = 0, flg2 = 0;
  bool operator==(const TEntJwcTen&) const = default;
};

// A temporary point (drawings only).
struct TEntJwcVten {
  float x = 0, y = 0;
  std::uint8_t lay = 0;
  bool operator==(const TEntJwcVten&) const = default;
};

struct TEntJwcMoji2 {
  float x1 = 0, y1 = 0;  // start of the text
  float x2 = 0, y2 = 0;  // end of the text
  std::int32_t p = 0;    // address of the text in the file read; not used when writing
  std::uint8_t no = 0;   // text type
  std::uint8_t lay = 0;
  std::uint8_t flg1 = 0, flg2 = 0;
  std::u16string s;
  bool operator==(const TEntJwcMoji2&) const = default;
};

// Sizes in units of 0.1 mm.
struct TEntJwcMojiType {
  std::uint16_t penNo = 0;  // colour number
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t dist = 0;  // character spacing
  bool operator==(const TEntJwcMojiType&) const = default;
};

struct TEntJwcLayerGroup {
  float scale = 0;  // as stored in the file
  std::uint8_t srchF = 0, dispF = 0, w_lay = 0;
  std::u16string name;
  bool operator==(const TEntJwcLayerGroup&) const = default;
};

struct TEntJwcLayer {
  std::uint8_t srchF = 0, dispF = 0;
  std::u16string name;
  bool operator==(const TEntJwcLayer&) const = default;
};

}  // namespace stratomat
