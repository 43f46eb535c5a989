// Writes drawings and figures of all four kinds, built from the layouts by the tests'
// builders, for the browser test on machines without the real-file corpus:
//   write_web_samples DIR
// Layers are spread so that typical rules move something in every file. Also writes a
// damaged drawing and a file of another kind, whose failures the page must show.

#include <cstdio>
#include <filesystem>

#include "jws/sample_figure.h"
#include "jww/sample_drawing.h"
#include "oldjw/old_file_builder.h"
#include "support/test_support.h"

using namespace stratomat;
using namespace stratomat::testing;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_web_samples DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  for (int ver : {230, 351, 420, 600}) {
    SampleOptions o;
    o.ver = ver;
    WriteBytes(dir / ("sample_v" + std::to_string(ver) + ".jww"), SampleDrawing(o));
  }
  SampleOptions images;
  images.ver = 700;
  images.images = true;
  images.one_wide = true;
  WriteBytes(dir / "sample_v700_images.jww", SampleDrawing(images));
  SampleOptions figure;
  figure.ver = 600;
  WriteBytes(dir / "sample.jws", SampleFigure(figure));

  JwcFile jwc;
  jwc.lines = {RawLine{0, 0, 14, 10, 1, 1, 0x00}, RawLine{0, 0, 2, 2, 1, 1, 0x01}, RawLine{1, 1, 3, 3, 1, 1, 0x3A}};
  jwc.arcs = {RawArc{.lay = 0x10}};
  jwc.points = {RawTen{.lay = 0x00}};
  jwc.SetTexts({"text"}, 0x60000);
  jwc.texts[0].lay = 0x21;
  WriteBytes(dir / "sample.jwc", jwc.Build());

  JwkFile jwk;
  jwk.lines = {RawLine{.lay = 0x00}, RawLine{.lay = 0x1A}};
  jwk.SetTexts({"a", "b"});
  jwk.texts[0].lay = 0x01;
  jwk.texts[1].lay = 0x10;
  WriteBytes(dir / "sample.jwk", jwk.Build());

  Bytes cut = SampleDrawing(SampleOptions{});
  cut.resize(cut.size() / 2);
  WriteBytes(dir / "damaged.jww", cut);
  WriteBytes(dir / "notes.txt", B("not a drawing\r\n"));
  return 0;
}
