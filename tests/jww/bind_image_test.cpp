#include "jww/bind_image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "jww/jww_data.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/paths.h"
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

std::vector<std::u16string> Files(const std::filesystem::path& dir) {
  std::vector<std::u16string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) names.push_back(FromFsPath(e.path()));
  std::sort(names.begin(), names.end());
  return names;
}

class JwwImages : public ::testing::Test {
 protected:
  JwwImages() {
    std::filesystem::create_directory(work_path());
    jww.BindImageFolder = FromFsPath(work_path()) + u"/";
    jww.BindImageExp = jww.BindImageExr = true;
  }
  std::filesystem::path work_path() const { return root.path() / "TEMP"; }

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
    back.BindImageExr = true;
    EXPECT_TRUE(back.FileInMemory(bytes.data(), bytes.size()));
    return back.BindImage;
  }

  testing::TempDir root;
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
  EXPECT_FALSE(BindImagePath(u"", u"a.jpg"));
  EXPECT_EQ(BindImagePath(u"/w/", u"a.jpg"), u"/w/a.jpg");
}

TEST_F(JwwImages, ImagesReferredToByTextsArePackedBack) {
  Bytes bytes = DrawingWithImages({u"^@BM%temp%a.jpg,100,50", u"^@BM%temp%x.png", u"^@BM%temp%,1"},
                                  {{u"A.JPG.gz", 5000}, {u"B.PNG", 3}, {u"X.PNG", 4}, {u"", 0}});
  ASSERT_TRUE(Read(bytes)) << jww.LastFailure().text;
  ASSERT_EQ(jww.BindImage.size(), 4u);
  EXPECT_EQ(testing::ReadBytes(work_path() / "A.JPG.gz"), Bytes(5000, 0x5A));
  EXPECT_EQ(Files(work_path()).size(), 3u);

  // Only A is referred to: x.png lacks its comma, and an empty name refers to nothing.
  std::vector<TBindImageType> written = WrittenImages();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Fname, u"A.JPG.gz");
  EXPECT_EQ(written[0].Fsize, 5000);
  EXPECT_TRUE(jww.BindImage[0].exf);
  EXPECT_FALSE(jww.BindImage[1].exf);

  // The size written is that of the file in the work folder now.
  testing::WriteBytes(work_path() / "A.JPG.gz", ImageBytes(7, 3));
  written = WrittenImages();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Fsize, 7);

  // A drawing is never written without its images: an image whose file has gone fails
  // the write.
  std::filesystem::remove(work_path() / "A.JPG.gz");
  MemorySink sink;
  EXPECT_FALSE(jww.FileOut(sink, 700));
  EXPECT_EQ(jww.LastFailure().io.kind, IoErrorKind::NotFound);
}

TEST_F(JwwImages, CleanUpRemovesTheFilesOfTheDrawingsImages) {
  ASSERT_TRUE(Read(DrawingWithImages({}, {{u"A.JPG.gz", 10}, {u"B.PNG", 3}})));
  testing::WriteBytes(work_path() / "A.JPG", Bytes(2, 1));  // as if unpacked
  testing::WriteBytes(work_path() / "other.png", Bytes(2, 1));
  jww.BindImageDeleteGzFile();
  EXPECT_FALSE(std::filesystem::exists(work_path() / "A.JPG.gz"));
  EXPECT_TRUE(std::filesystem::exists(work_path() / "A.JPG"));
  jww.BindImageDeleteNonGzFile();
  EXPECT_EQ(Files(work_path()), std::vector<std::u16string>{FromFsPath(work_path() / "other.png")});
}

// Names from a crafted drawing must not reach outside the work folder: not on reading,
// not on writing, not on cleaning up.
TEST_F(JwwImages, CraftedNamesStayInsideTheWorkFolder) {
  const std::u16string outside = FromFsPath(root.path() / "victim.jpg");
  testing::WriteBytes(root.path() / "victim.jpg", Bytes(4, 7));
  const std::vector<std::u16string> names = {u"../victim.jpg", u"..\\victim.jpg", outside, u"..",
                                             u"sub/x.jpg",     u"C:victim.jpg"};
  std::vector<std::u16string> texts;
  std::vector<Image> images;
  for (const std::u16string& name : names) {
    texts.push_back(u"^@BM%temp%" + name + u",1,1");
    images.push_back({name, 16});
  }
  const std::vector<std::u16string> before = Files(root.path());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Such a drawing cannot go through without losing the image: it is refused.
    EXPECT_FALSE(Read(DrawingWithImages({texts[i]}, {images[i]}))) << TextToUtf8(names[i]);
    EXPECT_EQ(jww.LastFailure().kind, FailureReason::Kind::Damaged);
  }
  EXPECT_EQ(Files(root.path()), before);
  EXPECT_EQ(testing::ReadBytes(root.path() / "victim.jpg"), Bytes(4, 7));

  // Listed only (not extracted), the names are kept, and the file outside is never read
  // into the drawing.
  jww.BindImageExp = false;
  ASSERT_TRUE(Read(DrawingWithImages(texts, images))) << jww.LastFailure().text;
  EXPECT_EQ(jww.BindImage.size(), names.size());
  EXPECT_TRUE(WrittenImages().empty());
  jww.BindImageDeleteGzFile();
  jww.BindImageDeleteNonGzFile();
  EXPECT_EQ(Files(root.path()), before);
}

TEST_F(JwwImages, ImageSettingsOfTheOwner) {
  Bytes bytes = DrawingWithImages({u"^@BM%temp%a.jpg,1"}, {{u"A.JPG", 10}});
  // The list only: nothing extracted, so nothing to pack back.
  jww.BindImageExp = false;
  ASSERT_TRUE(Read(bytes));
  EXPECT_EQ(jww.BindImage.size(), 1u);
  EXPECT_TRUE(Files(work_path()).empty());
  EXPECT_TRUE(WrittenImages().empty());
  // Neither: the section is not read, and written empty.
  jww.BindImageExr = false;
  ASSERT_TRUE(Read(bytes));
  EXPECT_TRUE(jww.BindImage.empty());
}

// Without a work folder, or with one that cannot take the image, the drawing fails with
// that cause instead of being written without its images.
TEST_F(JwwImages, ImageThatCannotBeExtractedFailsTheDrawing) {
  const Bytes bytes = DrawingWithImages({u"^@BM%temp%a.jpg,1"}, {{u"A.JPG", 10}, {u"B.JPG", 2}});
  for (const std::u16string& folder : {std::u16string(), FromFsPath(root.path() / "missing") + u"/"}) {
    jww.BindImageFolder = folder;
    EXPECT_FALSE(Read(bytes));
    EXPECT_EQ(jww.LastFailure().kind, FailureReason::Kind::Io);
    EXPECT_NE(DescribeFailure(jww.LastFailure()).find("A.JPG"), std::string::npos)
        << DescribeFailure(jww.LastFailure());
  }
  EXPECT_FALSE(std::filesystem::exists(root.path() / "missing"));
}

}  // namespace
}  // namespace stratomat
