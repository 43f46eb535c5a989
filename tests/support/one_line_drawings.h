#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "support/test_support.h"
#include "util/byte_writer.h"
#include "util/paths.h"

// Drawings with one line on group 1, layer 3, written by the project's own writers, and
// the group and layer of that line in a converted file: what the window tests convert.
namespace stratomat::testing {

// A DOS drawing or figure (Model TJwcData or TJwkData) with one line on group 1, layer 3.
template <class Model>
void WriteOldOneLine(const std::filesystem::path& path, const char16_t* id) {
  Model model;
  model.Enthd.jwID = id;
  TEntJwcLine line;
  line.x2 = 100;
  line.lay = 0x13;
  model.EntLine.push_back(line);
  model.lineN = 1;
  MemorySink sink;
  ASSERT_TRUE(model.FileOut(sink)) << model.LastFailure().text;
  WriteBytes(path, sink.bytes);
}

inline void WriteJwc(const std::filesystem::path& path) { WriteOldOneLine<TJwcData>(path, u"jw_cad(c)data......."); }

inline void WriteJwk(const std::filesystem::path& path) { WriteOldOneLine<TJwkData>(path, u"jw_cad(c)sym........"); }

inline int LayerCodeInJwc(const std::filesystem::path& path) {
  TJwcData drawing;
  EXPECT_TRUE(drawing.FileIn(ReadBytes(path))) << drawing.LastFailure().text;
  return drawing.EntLine.size() == 1 ? drawing.EntLine[0].lay : -1;
}

inline TJwwData LineOnOneThree() {
  TJwwData drawing;
  TEntJwwLine line;
  line.end_x = 100;
  line.att.nGLayer = 1;
  line.att.nLayer = 3;
  drawing.EntLine.push_back(line);
  drawing.EntNo.push_back({kEntLine, 0});
  return drawing;
}

inline void WriteJww(TJwwData& drawing, const std::filesystem::path& path) {
  MemorySink sink;
  ASSERT_TRUE(drawing.FileOut(sink, 600)) << drawing.LastFailure().text;
  WriteBytes(path, sink.bytes);
}

inline void WriteJww(const std::filesystem::path& path) {
  TJwwData drawing = LineOnOneThree();
  WriteJww(drawing, path);
}

inline int LayerCodeInJww(const std::filesystem::path& path) {
  TJwwData drawing;
  EXPECT_TRUE(drawing.FileIn(ReadBytes(path))) << drawing.LastFailure().text;
  if (drawing.EntLine.size() != 1) return -1;
  return drawing.EntLine[0].att.nGLayer * 16 + drawing.EntLine[0].att.nLayer;
}

// A drawing with one line on each named layer code.
inline void WriteJwwWithNamedLayers(const std::filesystem::path& path,
                                    std::initializer_list<std::pair<int, std::u16string>> layers) {
  TJwwData drawing;
  drawing.EntLay.resize(256);
  drawing.EntLgrp.resize(16);
  for (const auto& [code, name] : layers) {
    TEntJwwLine line;
    line.end_x = 100;
    line.att.nGLayer = static_cast<std::uint16_t>(code / 16);
    line.att.nLayer = static_cast<std::uint16_t>(code % 16);
    drawing.EntNo.push_back({kEntLine, static_cast<std::int32_t>(drawing.EntLine.size())});
    drawing.EntLine.push_back(line);
    drawing.EntLay.at(static_cast<std::size_t>(code)).aStrLayName = name;
  }
  WriteJww(drawing, path);
}

}  // namespace stratomat::testing
