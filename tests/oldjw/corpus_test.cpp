#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "support/test_support.h"
#include "util/byte_writer.h"
#include "util/paths.h"

namespace stratomat {
namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path dir = testing::CorpusDir();
  if (dir.empty() || !std::filesystem::is_directory(dir / folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir / folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Bytes of a record that the writer may rewrite; every other byte goes back as read.
enum class Rewritten {
  kColour,      // a Byte: an invalid colour is written as 1
  kColourWord,  // the same in a Word
  kLineType,    // a Byte: an invalid line type is written as 1
  kAddress,     // where the text lies in the text area, laid out anew
};
struct Field {
  std::size_t at = 0, size = 0;
  Rewritten how;
};

// A run of equal records (or one block) in a file.
struct Table {
  std::string name;
  std::size_t offset = 0, count = 0, size = 0;
  std::vector<Field> fields;
};

const std::vector<Field> kLineFields = {{16, 1, Rewritten::kLineType}, {17, 1, Rewritten::kColour}};
const std::vector<Field> kArcFields = {{26, 1, Rewritten::kLineType}, {27, 1, Rewritten::kColour}};
const std::vector<Field> kTenFields = {{9, 1, Rewritten::kColour}};
const std::vector<Field> kMojiFields = {{16, 4, Rewritten::kAddress}};

std::size_t Count(std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The tables of a drawing, located from the header that reading it gives. Not covered:
// the header lines (whose text forms are rewritten) and the text area; their values and
// texts are compared through the models.
std::vector<Table> DrawingTables(const TJwcData& m) {
  const std::size_t lines = m.Enthd.scaleF ? 2421 : 2389;
  const std::size_t arcs = lines + 22 * Count(m.lineN);
  const std::size_t texts = arcs + 32 * Count(m.arcN);
  const std::size_t area = static_cast<std::size_t>(
      std::max<std::int64_t>(static_cast<std::int64_t>(m.Enthd.sBufAdr2) - m.Enthd.sBufAdr1, 0));
  const std::size_t points = texts + 24 * Count(m.mojiN) + area;
  const std::size_t names = points + 12 * Count(m.tenN);
  return {
      {"identification and memo", 0, 1, 104, {}},
      {"temporary points", 800, 1, 909, {}},
      {"text type colours", 1709, 11, 2, {{0, 2, Rewritten::kColourWord}}},
      {"text type sizes", 1731, 1, 66, {}},
      {"layer tables", 1797, 1, lines - 1797, {}},
      {"lines", lines, Count(m.lineN), 22, kLineFields},
      {"arcs", arcs, Count(m.arcN), 32, kArcFields},
      {"texts", texts, Count(m.mojiN), 24, kMojiFields},
      {"points", points, Count(m.tenN), 12, kTenFields},
      {"names", names, 1, 256 * 8 + 16 * 16, {}},
  };
}

std::vector<Table> FigureTables(const TJwkData& m) {
  const std::size_t lines = 400;
  const std::size_t arcs = lines + 22 * Count(m.lineN);
  const std::size_t points = arcs + 32 * Count(m.arcN);
  const std::size_t texts = points + 12 * Count(m.tenN);
  return {
      {"identification and memo", 0, 1, 104, {}},        {"lines", lines, Count(m.lineN), 22, kLineFields},
      {"arcs", arcs, Count(m.arcN), 32, kArcFields},     {"points", points, Count(m.tenN), 12, kTenFields},
      {"texts", texts, Count(m.mojiN), 24, kMojiFields},
  };
}

bool ValidColour(unsigned v) { return v >= 1 && v <= 6; }
bool ValidLineType(unsigned v) { return (v >= 1 && v <= 9) || (v >= 11 && v <= 18); }

// Whether a rewritten field holds what the writer makes of the source's.
bool FieldAsExpected(Rewritten how, const std::uint8_t* in, const std::uint8_t* out) {
  switch (how) {
    case Rewritten::kColour:
      return out[0] == (ValidColour(in[0]) ? in[0] : 1);
    case Rewritten::kLineType:
      return out[0] == (ValidLineType(in[0]) ? in[0] : 1);
    case Rewritten::kColourWord: {
      unsigned value = in[0] | in[1] << 8;
      unsigned written = out[0] | out[1] << 8;
      return written == (ValidColour(value) ? value : 1);
    }
    case Rewritten::kAddress:
      return true;
  }
  return false;
}

// Every byte of every table as the source held it, but for what the writer's checks
// replace and the text addresses.
void ExpectSameTables(const Bytes& source, const std::vector<Table>& in, const Bytes& written,
                      const std::vector<Table>& out) {
  ASSERT_EQ(in.size(), out.size());
  for (std::size_t t = 0; t < in.size(); ++t) {
    const Table& a = in[t];
    const Table& b = out[t];
    SCOPED_TRACE(a.name);
    ASSERT_EQ(a.count, b.count);
    ASSERT_LE(a.offset + a.count * a.size, source.size());
    ASSERT_LE(b.offset + b.count * b.size, written.size());
    std::size_t differing = 0;
    std::ostringstream first;
    for (std::size_t r = 0; r < a.count; ++r) {
      const std::uint8_t* rin = source.data() + a.offset + r * a.size;
      const std::uint8_t* rout = written.data() + b.offset + r * b.size;
      for (std::size_t i = 0; i < a.size;) {
        auto field = std::find_if(a.fields.begin(), a.fields.end(), [&](const Field& f) { return f.at == i; });
        std::size_t n = field == a.fields.end() ? 1 : field->size;
        bool same = field == a.fields.end() ? rin[i] == rout[i] : FieldAsExpected(field->how, rin + i, rout + i);
        if (!same && differing++ == 0) {
          first << "record " << r << " byte " << i << ": " << +rin[i] << " written as " << +rout[i];
        }
        i += n;
      }
    }
    EXPECT_EQ(differing, 0u) << first.str();
  }
}

// Read, write, and compare the written bytes with the source's table by table; read the
// output to the same model and write the same bytes again.
template <class Model, class Tables>
void ExpectFaithfulRoundTrip(const std::filesystem::path& file, Tables tables) {
  SCOPED_TRACE(file.filename().string());
  Bytes source = testing::ReadBytes(file);
  Model first;
  ASSERT_TRUE(first.FileCheck(source));
  ASSERT_TRUE(first.FileIn(source)) << first.LastFailure().text << " at " << first.LastFailure().offset;
  const std::vector<Table> source_tables = tables(first);
  MemorySink written;
  ASSERT_TRUE(first.FileOut(written)) << first.LastFailure().text;

  Model second;
  ASSERT_TRUE(second.FileIn(written.bytes)) << second.LastFailure().text << " at " << second.LastFailure().offset;
  ExpectSameTables(source, source_tables, written.bytes, tables(second));
  EXPECT_TRUE(second.Enthd == first.Enthd);
  EXPECT_TRUE(second.EntLine == first.EntLine);
  EXPECT_TRUE(second.EntArc == first.EntArc);
  EXPECT_TRUE(second.EntTen == first.EntTen);
  EXPECT_TRUE(second.EntMoji == first.EntMoji);
  MemorySink rewritten;
  ASSERT_TRUE(second.FileOut(rewritten)) << second.LastFailure().text;
  EXPECT_TRUE(rewritten.bytes == written.bytes);
}

TEST(OldCorpus, EveryDrawingWritesBackItsEntitiesAndTables) {
  auto files = CorpusFiles("jwc");
  if (files.empty()) GTEST_SKIP() << "no DOS drawings in the corpus";
  for (const auto& file : files) ExpectFaithfulRoundTrip<TJwcData>(file, DrawingTables);
}

TEST(OldCorpus, EveryFigureWritesBackItsEntities) {
  auto files = CorpusFiles("jwk");
  if (files.empty()) GTEST_SKIP() << "no DOS figures in the corpus";
  for (const auto& file : files) ExpectFaithfulRoundTrip<TJwkData>(file, FigureTables);
}

}  // namespace
}  // namespace stratomat
