/*
 * Checks the byte helpers in pairs: a ByteWriter feeding a MemorySink is read back by a ByteReader
 * over the same bytes, and reader failures are checked for the FormatError they raise and the
 * position they leave behind. The file helpers are checked for whole and prefix reads and for
 * replacement, both through ReplaceFileDurably, which hands a writer to a callback, and through
 * StagedFile's Begin, Sink, Finish and Commit steps, taken in that order. A full disk is simulated
 * with platform::SetDiskSpace, and every test that sets it puts it back to std::nullopt before
 * going on.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "util/byte_reader.h"
#include "util/byte_writer.h"
#include "util/fault_switch.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::B;
using testing::TempDir;

TEST(ByteIo, WriterAndReaderMirrorEachOther) {
  MemorySink sink;
  ByteWriter w(sink, 4);  // tiny buffer: every path through the buffer is used
  w.PutByte(0xAB);
  w.PutWord(0xFFFE);
  // A negative value checks that the signed read gives back the sign, not a large unsigned number.
  w.PutInt(-2);
  // The top bit is set, so this value only survives as an unsigned cardinal.
  w.PutCardinal(0x80009C40u);
  w.PutDouble(1.5);
  w.PutSingle(0.25f);
  w.PutBytes(B("hello world"));
  w.PutFill(3, 0x2E);
  w.Flush();
  // After Flush, every byte that went through the 4-byte buffer must have reached the sink, so the
  // writer's count and the sink's size agree.
  EXPECT_EQ(w.BytesWritten(), sink.bytes.size());

  ByteReader r(sink.bytes);
  EXPECT_EQ(r.ReadByte(), 0xAB);
  EXPECT_EQ(r.ReadWord(), 0xFFFE);
  EXPECT_EQ(r.ReadInt(), -2);
  EXPECT_EQ(r.ReadCardinal(), 0x80009C40u);
  EXPECT_EQ(r.ReadDouble(), 1.5);
  EXPECT_EQ(r.ReadSingle(), 0.25f);
  const std::uint8_t* text = r.ReadBytes(11);
  EXPECT_EQ(Bytes(text, text + 11), B("hello world"));
  r.Skip(3);
  // Skipping the three fill bytes must land exactly at the end, which proves the writer added no
  // bytes and dropped none.
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteIo, LittleEndianLayout) {
  MemorySink sink;
  ByteWriter w(sink);
  w.PutWord(0x8005);
  w.PutCardinal(0x80009C40u);
  w.Flush();
  // Low byte first: 0x8005 is stored as 05 80, and 0x80009C40 as 40 9C 00 80.
  EXPECT_EQ(sink.bytes, B("\x05\x80\x40\x9C\x00\x80"));
}

TEST(ByteIo, ReadsPastTheEndFailWithTheOffsetAndConsumeNothing) {
  Bytes data = B("\x01\x02\x03");
  ByteReader r(data);
  // The first word takes two of the three bytes, leaving one, so the second ReadWord below is one
  // byte short.
  r.ReadWord();
  try {
    r.ReadWord();
    FAIL() << "read past the end";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "File I/O Error");
    EXPECT_EQ(e.offset(), 3u);  // where the data ends: where a cut file was cut
    EXPECT_TRUE(e.truncated());
  }
  // The failed read consumed nothing, so the single byte left is still there.
  EXPECT_EQ(r.Remaining(), 1u);
  std::uint8_t buf[4] = {};
  // Unlike ReadWord, ReadUpTo copies only what is left and returns that count instead of throwing.
  EXPECT_EQ(r.ReadUpTo(buf, 4), 1u);
  EXPECT_EQ(buf[0], 3);
  EXPECT_THROW(r.Skip(1), FormatError);
}

// CheckCount is given a count and an element size: 10 × 10 = 100 fits exactly and 11 × 10 = 110
// does not; 0xFFFFFFFF × 15 must fail instead of wrapping; and 101 elements of size 0 still fail,
// so the count alone is also bounded by the bytes left.
TEST(ByteIo, CountsAreCheckedAgainstTheBytesLeft) {
  Bytes data(100);
  ByteReader r(data);
  EXPECT_NO_THROW(r.CheckCount(10, 10));
  EXPECT_THROW(r.CheckCount(11, 10), FormatError);
  EXPECT_THROW(r.CheckCount(0xFFFFFFFFull, 15), FormatError);
  EXPECT_THROW(r.CheckCount(101, 0), FormatError);
}

TEST(FileIo, WholeFilePrefixAndFailures) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "a.bin", B("abcdef"));
  Bytes out;
  ASSERT_TRUE(ReadWholeFile(dir.File("a.bin"), out));
  EXPECT_EQ(out, B("abcdef"));
  // out held "abcdef" before this call, so the prefix replaces its contents rather than being
  // appended to them.
  ASSERT_TRUE(ReadFilePrefix(dir.File("a.bin"), 4, out));
  EXPECT_EQ(out, B("abcd"));
  IoError error;
  EXPECT_FALSE(ReadWholeFile(dir.File("missing"), out, &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotFound);
  EXPECT_FALSE(ReadWholeFile(FromFsPath(dir.path()), out, &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotAFile);
  EXPECT_EQ(FileSizeOf(dir.File("a.bin")), 6u);
}

// A replacement is all or nothing: the earlier file stays byte for byte until the new
// one is complete, and no temporary file is left behind either way.
TEST(FileIo, ReplacementIsAllOrNothing) {
  TempDir dir;
  std::u16string path = dir.File("out.jww");
  IoError error;
  // True only when the folder holds out.jww and nothing else, meaning no staged temporary file was
  // left behind.
  auto only_out = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    return names == std::vector<std::string>{"out.jww"};
  };

  EXPECT_TRUE(ReplaceFileDurably(
      path, [](ByteWriter& w) { w.PutBytes(B("12345")); }, &error));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out.jww"), B("12345"));

  // An exception from the callback passes through to the caller instead of becoming a false
  // return, even after some bytes were flushed.
  EXPECT_THROW((void)ReplaceFileDurably(
                   path,
                   [](ByteWriter& w) {
                     w.PutBytes(B("xx"));
                     w.Flush();
                     throw FormatError("boom", 0);
                   },
                   &error),
               FormatError);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out.jww"), B("12345"));
  EXPECT_TRUE(only_out());

  // Only 3 bytes of space for 6 bytes of content, so the write fails with DiskFull.
  platform::SetDiskSpace(3);
  EXPECT_FALSE(ReplaceFileDurably(
      path, [](ByteWriter& w) { w.PutBytes(B("abcdef")); }, &error));
  platform::SetDiskSpace(std::nullopt);
  EXPECT_EQ(error.kind, IoErrorKind::DiskFull);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out.jww"), B("12345"));
  EXPECT_TRUE(only_out());

  EXPECT_FALSE(ReplaceFileDurably(
      dir.File("no/such/folder.jww"), [](ByteWriter&) {}, &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotFound);
  // A folder at the destination is refused as NotAFile, not replaced.
  std::filesystem::create_directory(dir.path() / "sub.jww");
  EXPECT_FALSE(ReplaceFileDurably(
      dir.File("sub.jww"), [](ByteWriter&) {}, &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotAFile);
}

// The steps a run takes: the bytes go onto the staged file's sink, and the destination
// changes only when they are whole, on disk and committed.
TEST(FileIo, StagedStepsReplaceOnlyWhenCommitted) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "out.jww", B("earlier"));
  const std::u16string path = dir.File("out.jww");
  // Counts every entry in the folder, so a staged file left in it shows up as a second entry.
  auto names = [&] {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
  };
  IoError error;

  StagedFile staged;
  ASSERT_TRUE(staged.Begin(path, &error));
  ASSERT_TRUE(staged.Sink().Write(B("12345").data(), 5));
  EXPECT_FALSE(staged.SameBytesAt(path));  // not yet whole
  ASSERT_TRUE(staged.Finish(&error));
  // Finish makes the staged bytes whole but leaves the destination alone; only Commit swaps it.
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out.jww"), B("earlier"));
  ASSERT_TRUE(staged.Commit(&error));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out.jww"), B("12345"));
  EXPECT_EQ(names(), 1u);

  // A refused write: the sink takes nothing more and Finish gives the file's reason.
  platform::SetDiskSpace(3);
  // The same StagedFile is begun again after a commit.
  ASSERT_TRUE(staged.Begin(path, &error));
  EXPECT_FALSE(staged.Sink().Write(B("abcdef").data(), 6));
  platform::SetDiskSpace(std::nullopt);
  // Space is available again, yet the sink still refuses: once a write has failed, it stays
  // failed.
  EXPECT_FALSE(staged.Sink().Write(B("a").data(), 1));
  EXPECT_FALSE(staged.Finish(&error));
  EXPECT_EQ(error.kind, IoErrorKind::DiskFull);
  EXPECT_FALSE(staged.Commit(&error));
  // By now no staged file remains; only the destination is left.
  EXPECT_EQ(names(), 1u);

  // Bytes never committed go with the staged file.
  {
    // A StagedFile that goes out of scope uncommitted removes its staged file: two entries inside
    // the block, one after it.
    StagedFile dropped;
    ASSERT_TRUE(dropped.Begin(path, &error));
    EXPECT_EQ(names(), 2u);
  }
  EXPECT_EQ(names(), 1u);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out.jww"), B("12345"));

  EXPECT_FALSE(staged.Begin(dir.File("no/such/folder.jww"), &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotFound);
}

}  // namespace
}  // namespace stratomat
