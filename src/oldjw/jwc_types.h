#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace stratomat {

// The numbers of a record as its file held them: the bits of each Single, Word or Integer,
// number i being the record's i-th number in file order. Reading rounds a drawing's
// coordinates and an arc's flattening and angles into Singles, which writing cannot always
// undo, so the writer writes a kept number back unchanged while the model still holds
// exactly what reading made of it. A record built in memory keeps none. Not part of the
// record's value: records compare equal whatever they keep.
template <std::size_t N>
class FileNumbers {
 public:
  // Keeps bits as number i; answers them.
  std::uint32_t Keep(std::size_t i, std::uint32_t bits) {
    bits_[i] = bits;
    kept_[i] = true;
    return bits;
  }
  std::optional<std::uint32_t> Kept(std::size_t i) const {
    return kept_[i] ? std::optional<std::uint32_t>(bits_[i]) : std::nullopt;
  }
  bool operator==(const FileNumbers&) const { return true; }

 private:
  std::array<std::uint32_t, N> bits_{};
  std::array<bool, N> kept_{};
};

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
  FileNumbers<4> file_numbers{};  // x1, y1, x2, y2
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
  FileNumbers<7> file_numbers{};  // x, y, r, h, st, et, tt
  bool operator==(const TEntJwcArc2&) const = default;
};

// A point; the layer byte comes before the colour here.
struct TEntJwcTen {
  float x = 0, y = 0;
  std::uint8_t lay = 0;
  std::uint8_t col = 0;
  std::uint8_t flg1 = 0, flg2 = 0;
  FileNumbers<2> file_numbers{};  // x, y
  bool operator==(const TEntJwcTen&) const = default;
};

// A temporary point (drawings only).
struct TEntJwcVten {
  float x = 0, y = 0;
  std::uint8_t lay = 0;
  FileNumbers<2> file_numbers{};  // x, y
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
  FileNumbers<4> file_numbers{};  // x1, y1, x2, y2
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
