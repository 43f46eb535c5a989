// Writes the seed inputs of the fuzz targets: small files of every kind and many
// versions, assembled by the test builders and then written by the project's own
// writers, so the seeds are what this program itself produces.
//   make_seeds OUTDIR   -> OUTDIR/<target>/<name>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "jws/jws_data.h"
#include "jws/sample_figure.h"
#include "jww/jww_data.h"
#include "jww/sample_drawing.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "oldjw/old_file_builder.h"
#include "rules/name_rules_csv.h"
#include "ui/window_options.h"
#include "util/byte_writer.h"
#include "util/paths.h"

namespace fs = std::filesystem;
using namespace stratomat;

namespace {

// Makes the folder first, because each target gets its own subfolder under OUTDIR. Truncating
// means a rerun replaces earlier seeds rather than adding to them.
void Save(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads the built drawing from memory and writes it back at the version it was read with. The
// Unicode output option is chosen only when the read drawing had MojiEncode set. A failed read or
// write gives empty bytes, which keep then drops.
Bytes Rewritten(const Bytes& drawing) {
  TJwwData model;
  model.BindImageExr = true;
  if (!model.FileInMemory(drawing.data(), drawing.size())) return {};
  model.SetFileOutOption(model.MojiEncode ? kOutUnicode : 0);
  MemorySink sink;
  return model.FileOut(sink, model.Enthd.jwVer) ? sink.bytes : Bytes{};
}

// Runs the same read-and-write pass as Rewritten, for figures, without setting BindImageExr.
Bytes RewrittenFigure(const Bytes& figure) {
  TJwsData model;
  if (!model.FileInMemory(figure.data(), figure.size())) return {};
  model.SetFileOutOption(model.MojiEncode ? kOutUnicode : 0);
  MemorySink sink;
  return model.FileOut(sink, model.Enthd.jwVer) ? sink.bytes : Bytes{};
}

// Old formats are read and written with no version or encoding choice. If FileIn or FileOut fails,
// the result is empty and no seed is written.
template <typename Model>
Bytes RewrittenOld(const Bytes& file) {
  Model model;
  MemorySink sink;
  if (!model.FileIn(file) || !model.FileOut(sink)) return {};
  return sink.bytes;
}

}  // namespace

int main(int argc, char** argv) {
  // Exits with 2 on wrong usage, 1 when a settings or options seed cannot be saved, and 0
  // otherwise.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds OUTDIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  int written = 0;
  // Writes each seed twice: once under its target and once in the shared listing folder as
  // target-name. For example, jww/700.jww also becomes listing/jww-700.jww. Only seeds actually
  // written are counted.
  auto keep = [&](const std::string& target, const std::string& name, const Bytes& bytes) {
    if (bytes.empty()) return;
    Save(out / target, name, bytes);
    Save(out / "listing", target + "-" + name, bytes);
    ++written;
  };

  // Builds one drawing per version. Only versions 700 and up get images, so 222 through 600 are
  // built without them.
  for (int ver : {222, 230, 300, 351, 420, 600, 700}) {
    testing::SampleOptions o;
    o.ver = ver;
    o.images = ver >= 700;
    keep("jww", std::to_string(ver) + ".jww", Rewritten(testing::SampleDrawing(o)));
  }
  for (int ver : {230, 300, 420, 700}) {
    testing::SampleOptions o;
    o.ver = ver;
    keep("jws", std::to_string(ver) + ".jws", RewrittenFigure(testing::SampleFigure(o)));
  }
  // Keeps every option at its default except one_wide, under a name of its own.
  testing::SampleOptions wide;
  wide.one_wide = true;
  keep("jww", "wide.jww", Rewritten(testing::SampleDrawing(wide)));

  testing::JwcFile jwc;
  jwc.lines.push_back({0, 0, 518, 0, 2, 3, 0x3A, 0, 0, 0});
  jwc.arcs.push_back({10, 10, 5, 5000, 90 * 65536, 270 * 65536, 0, 1, 2, 0x12, 0, 0, 0});
  jwc.points.push_back({1, 2, 0x21, 1, 0, 0});
  jwc.texts.resize(2);
  jwc.SetTexts({"AB", "\x90\x7D"}, 393216);
  keep("jwc", "sample.jwc", RewrittenOld<TJwcData>(jwc.Build()));

  testing::JwkFile jwk;
  jwk.lines.push_back({0, 0, 10, 0, 1, 1, 0x3A, 0, 0, 0});
  jwk.points.push_back({1, 2, 0x21, 1, 0, 0});
  jwk.texts.resize(2);
  jwk.SetTexts({"AB", "C"});
  keep("jwk", "sample.jwk", RewrittenOld<TJwkData>(jwk.Build()));

  // Saves the settings and options seeds with their own save functions instead of keep. They are
  // therefore absent from listing and are counted by hand.
  Settings settings;
  settings.sourceFolder = u"/home/user/図面";
  settings.rules.mode = ByGroupAndLayer;
  settings.rules.pairRules[0x2A] = {11, -1};
  // Creates the folder here, as Save does for the keep seeds.
  fs::create_directories(out / "settings");
  if (!SaveSettings(FromFsPath(out / "settings" / "stratomat.dat"), settings)) {
    std::fprintf(stderr, "make_seeds: cannot write the settings seed\n");
    return 1;
  }
  ++written;

  NameRuleTable table;
  // Includes an empty field, wildcard patterns and a field holding a comma and quotes, so the CSV
  // writer's quoting ends up in the seed.
  table.layers = {{u"", u"寸法*", {0, 3}, u"寸法線", 2}, {u"2", u"壁, \"外\"", {1, 10}, u"", 3}};
  table.groups = {{u"平面?", 4, u"平面図", 100, 4}, {u"詳細", 5, u"", 2.5, 5}};
  table.defaultTarget = LayerTarget{15, 15};
  // Copies the CSV text byte for byte into Bytes for Save.
  const std::string csv = NameRuleCsv(table);
  Save(out / "name_table", "table.csv", Bytes(csv.begin(), csv.end()));
  ++written;

  WindowOptions options;
  options.carryLayerSettings = true;
  options.byNames = true;
  options.settingsDialogWidth = 640;
  options.previewDialogHeight = 480;
  fs::create_directories(out / "options");
  if (!SaveWindowOptions(FromFsPath(out / "options" / "stratomat.ini"), options)) {
    std::fprintf(stderr, "make_seeds: cannot write the options seed\n");
    return 1;
  }
  ++written;

  // The count covers the keep seeds that were not empty, plus the three seeds saved directly.
  std::printf("%d seeds in %s\n", written, out.string().c_str());
  return 0;
}
