#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "model_io.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "old_file_builder.h"

namespace stratomat {
namespace {

using testing::JwcFile;
using testing::JwkFile;
using testing::Reads;

// A figure whose texts are `records` records at `offset`, all sharing the area.
JwkFile FigureSharingOneText(const std::string& area, int records, std::uint16_t offset = 0) {
  JwkFile f;
  f.textArea = area;
  f.block2[7] = std::to_string(area.size());
  f.texts.resize(static_cast<std::size_t>(records));
  for (auto& t : f.texts) t.word16 = offset;
  return f;
}

TEST(OldTextArea, TextsSharingTheAreaReadUntilTheyOutgrowItByASegment) {
  // With their zero bytes, the texts read may take the area (40002 bytes: the text, its
  // zero and the one the reader adds) and 65536 bytes more: two copies fit, three not.
  const std::string area = std::string(40000, 'x') + '\0';
  struct Case {
    int records;
    bool reads;
  } cases[] = {{1, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    TJwkData model;
    EXPECT_EQ(model.FileIn(FigureSharingOneText(area, c.records).Build()), c.reads) << c.records;
    if (c.reads) {
      ASSERT_EQ(model.EntMoji.size(), static_cast<std::size_t>(c.records));
      for (const TEntJwcMoji2& moji : model.EntMoji) EXPECT_EQ(moji.s, std::u16string(40000, u'x'));
    } else {
      EXPECT_EQ(model.LastFailure().kind, FailureReason::Kind::Damaged);
      EXPECT_EQ(model.LastFailure().offset, 400u + 24 * 3);  // where the third text begins
    }
  }
  // Many records sharing a short text stay within the segment.
  TJwkData shared;
  ASSERT_TRUE(Reads(shared, FigureSharingOneText(std::string("AB\0", 3), 1000, 0).Build()));
  for (const TEntJwcMoji2& moji : shared.EntMoji) EXPECT_EQ(moji.s, u"AB");
}

// Records of a few MB that all point into one run without a zero byte: each text would
// run to the area's end, hours in all (with printable bytes, more memory than any
// machine has). The read refuses the file at once instead.
TEST(OldTextArea, RecordsSharingOneLongRunAreRefusedQuickly) {
  constexpr int kRecords = 20000;
  for (char fill : {'\x01', 'A'}) {
    JwkFile figure = FigureSharingOneText(std::string(4 << 20, fill), kRecords);
    for (int i = 0; i < kRecords; ++i) figure.texts[static_cast<std::size_t>(i)].word16 = static_cast<std::uint16_t>(i);
    // A drawing's area reaches at most 0xFFFF:0xFFFF; this one nearly 1 MB from 0000:0000.
    JwcFile drawing;
    drawing.block4[0] = "0000:0000";
    drawing.block4[1] = "F000:0000";
    drawing.textArea.assign(0xF0000, fill);
    drawing.texts.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) drawing.texts[static_cast<std::size_t>(i)].word16 = static_cast<std::uint16_t>(i);

    const Bytes figure_bytes = figure.Build(), drawing_bytes = drawing.Build();
    const auto start = std::chrono::steady_clock::now();
    TJwkData dos_figure;
    EXPECT_FALSE(dos_figure.FileIn(figure_bytes));
    EXPECT_EQ(dos_figure.LastFailure().kind, FailureReason::Kind::Damaged);
    EXPECT_EQ(dos_figure.LastFailure().offset, 400u + 24 * kRecords + 1);  // the second text
    TJwcData dos_drawing;
    EXPECT_FALSE(dos_drawing.FileIn(drawing_bytes));
    EXPECT_EQ(dos_drawing.LastFailure().kind, FailureReason::Kind::Damaged);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Milliseconds when bounded; generous for a loaded machine under a sanitizer.
    EXPECT_LT(seconds, 5.0) << static_cast<int>(fill);
  }
}

}  // namespace
}  // namespace stratomat
