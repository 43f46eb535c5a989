#include "jww/bind_image.h"

#include <gtest/gtest.h>

#include "jww/jww_data.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/fault_switch.h"
#include "util/text.h"

namespace stratomat {
namespace {

using testing::ArchiveBuilder;
using testing::ImageBytes;

struct Image {
  std::u16string name;
  std::int32_t size;
};

// A version-700 drawing whose texts are the given strings and whose image section
// holds the given images.
Bytes DrawingWithImages(const std::vector<std::u16string>& texts, const std::vector<Image>& images) {
  return testing::DrawingWith(700, [&](ArchiveBuilder& b) {
    b.Count(static_cast<std::uint32_t>(texts.size()));
    for (const std::u16string& t : texts) {
      testing::TextFields text;
      text.text = t;
      b.Text(text);
    }
    b.Count(0);
    b.Int(static_cast<std::int32_t>(images.size()));
    for (const Image& image : images) {
      b.Str(image.name).Int(image.size);
      if (!image.name.empty() && image.size > 0) b.Fill(static_cast<std::size_t>(image.size), 0x5A);
    }
  });
}

class JwwImages : public ::testing::Test {
 protected:
  JwwImages() { jww.BindImageExp = jww.BindImageExr = true; }

  bool Read(const Bytes& bytes) { return jww.FileInMemory(bytes.data(), bytes.size()); }
  Bytes Write() {
    MemorySink sink;
    EXPECT_TRUE(jww.FileOut(sink, 700)) << jww.LastFailure().text;
    return sink.bytes;
  }
  // The images of a drawing written by the model, as read back.
  std::vector<TBindImageType> WrittenImages() {
    Bytes bytes = Write();
    TJwwData back;
    back.BindImageExp = back.BindImageExr = true;
    EXPECT_TRUE(back.FileInMemory(bytes.data(), bytes.size()));
    return back.BindImage;
  }

  TJwwData jww;
};

TEST(JwwImageNames, OnlyPlainFileNamesAreUsed) {
  for (const char16_t* name : {u"a.jpg", u"A.JPG.gz", u"画像 1.png", u"..a", u"a..b"}) {
    EXPECT_TRUE(IsPlainFileName(name)) << TextToUtf8(name);
  }
  for (const char16_t* name : {u"", u".", u"..", u"../a.jpg", u"/etc/passwd", u"sub/a.jpg", u"..\\a.jpg", u"C:a.jpg",
                               u"a\tb", u"a|b", u"a\"b"}) {
    EXPECT_FALSE(IsPlainFileName(name)) << TextToUtf8(name);
  }
}

// The images travel in memory from reading to writing: no file is made, read or
// removed on the way, so a drawing keeps its images wherever the program may not write.
TEST_F(JwwImages, ImagesReferredToByTextsArePackedBackFromMemory) {
  Bytes bytes = DrawingWithImages({u"^@BM%temp%a.jpg,100,50", u"^@BM%temp%x.png", u"^@BM%temp%,1"},
                                  {{u"A.JPG.gz", 5000}, {u"B.PNG", 3}, {u"X.PNG", 4}, {u"", 0}});
  platform::FailNthCall(platform::FaultKind::Open, 0);
  ASSERT_TRUE(Read(bytes)) << jww.LastFailure().text;
  ASSERT_EQ(jww.BindImage.size(), 4u);
  EXPECT_EQ(jww.BindImage[0].Data, Bytes(5000, 0x5A));

  // Only A is referred to: x.png lacks its comma, and an empty name refers to nothing.
  std::vector<TBindImageType> written = WrittenImages();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Fname, u"A.JPG.gz");
  EXPECT_EQ(written[0].Fsize, 5000);
  EXPECT_EQ(written[0].Data, Bytes(5000, 0x5A));
  EXPECT_TRUE(jww.BindImage[0].exf);
  EXPECT_FALSE(jww.BindImage[1].exf);

  // The size written is that of the bytes held.
  jww.BindImage[0].Data = ImageBytes(7, 3);
  written = WrittenImages();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Fsize, 7);
  EXPECT_EQ(written[0].Data, ImageBytes(7, 3));
  for (platform::FaultKind kind : platform::kAllFaultKinds) {
    EXPECT_EQ(platform::CallsCounted(kind), 0u) << platform::FaultKindName(kind);
  }

  // Emptying the model lets go of the bytes.
  jww.DataFree();
  EXPECT_TRUE(jww.BindImage.empty());
}

// A name from a crafted drawing may later name a file beside the output: a drawing whose
// image would carry such a name is refused rather than written without it.
TEST_F(JwwImages, CraftedNamesAreRefused) {
  const std::vector<std::u16string> names = {u"../victim.jpg", u"..\\victim.jpg", u"/tmp/victim.jpg", u"..",
                                             u"sub/x.jpg",     u"C:victim.jpg"};
  std::vector<std::u16string> texts;
  std::vector<Image> images;
  for (const std::u16string& name : names) {
    texts.push_back(u"^@BM%temp%" + name + u",1,1");
    images.push_back({name, 16});
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_FALSE(Read(DrawingWithImages({texts[i]}, {images[i]}))) << TextToUtf8(names[i]);
    EXPECT_EQ(jww.LastFailure().kind, FailureReason::Kind::Damaged);
  }

  // Listed only (their bytes not held), the names are kept, and nothing is written back.
  jww.BindImageExp = false;
  ASSERT_TRUE(Read(DrawingWithImages(texts, images))) << jww.LastFailure().text;
  EXPECT_EQ(jww.BindImage.size(), names.size());
  EXPECT_TRUE(WrittenImages().empty());
}

TEST_F(JwwImages, ImageSettingsOfTheOwner) {
  Bytes bytes = DrawingWithImages({u"^@BM%temp%a.jpg,1"}, {{u"A.JPG", 10}});
  // The list only: no bytes held, so nothing to pack back.
  jww.BindImageExp = false;
  ASSERT_TRUE(Read(bytes));
  ASSERT_EQ(jww.BindImage.size(), 1u);
  EXPECT_TRUE(jww.BindImage[0].Data.empty());
  EXPECT_TRUE(WrittenImages().empty());
  // Neither: the section is not read, and written empty.
  jww.BindImageExr = false;
  ASSERT_TRUE(Read(bytes));
  EXPECT_TRUE(jww.BindImage.empty());
}

}  // namespace
}  // namespace stratomat
