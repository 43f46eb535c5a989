#include "jww/archive.h"

#include <algorithm>
#include <array>

#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kLongClassTag = 0x7FFF;
constexpr std::uint16_t kClassTagFlag = 0x8000;
constexpr std::uint32_t kLongClassFlag = 0x80000000;
constexpr std::uint32_t kMaxShortClassIndex = 0x7FFE;
constexpr std::uint16_t kWideMarker = 0xFFFE;

struct ClassName {
  ArchiveClass cls;
  std::string_view name;
};

constexpr std::array<ClassName, 8> kClassNames = {{
    {ArchiveClass::kLine, "CDataSen"},
    {ArchiveClass::kEnko, "CDataEnko"},
    {ArchiveClass::kTen, "CDataTen"},
    {ArchiveClass::kMoji, "CDataMoji"},
    {ArchiveClass::kSunpo, "CDataSunpou"},
    {ArchiveClass::kSolid, "CDataSolid"},
    {ArchiveClass::kBlock, "CDataBlock"},
    {ArchiveClass::kOther, "CDataList"},
}};

// Length prefix of both string forms: a Byte below 0xFF, else 0xFF and a Word.
void PutLength(ByteWriter& out, std::size_t length) {
  if (length > 254) {
    out.PutByte(0xFF);
    out.PutWord(static_cast<std::uint16_t>(length));
  } else {
    out.PutByte(static_cast<std::uint8_t>(length));
  }
}

}  // namespace

ArchiveClass ClassOfName(std::string_view name) {
  for (const ClassName& c : kClassNames) {
    if (c.name == name) return c.cls;
  }
  return ArchiveClass::kOther;
}

std::string_view NameOfClass(ArchiveClass cls) {
  for (const ClassName& c : kClassNames) {
    if (c.cls == cls) return c.name;
  }
  return {};
}

std::u16string JwwArchiveReader::ReadStr() {
  std::uint8_t b = in_.ReadByte();
  std::size_t ansi = b;
  if (b == 0xFF) {
    std::uint16_t w = in_.ReadWord();
    ansi = w;
    if (w == kWideMarker) {
      moji_encode_ = true;
      std::uint8_t c = in_.ReadByte();
      std::size_t units = c < 0xFF ? c : in_.ReadWord();
      const std::uint8_t* wide = in_.ReadBytes(2 * units);
      return skip_text_ ? std::u16string() : WideBytesToText(wide, 2 * units);
    }
  }
  const std::uint8_t* bytes = in_.ReadBytes(ansi);
  return skip_text_ ? std::u16string() : AnsiBytesToText(bytes, ansi);
}

std::u16string JwwArchiveReader::ReadCleanStr() { return RemoveControlChars(ReadStr()); }

std::uint32_t JwwArchiveReader::ReadCount() {
  std::uint16_t w = in_.ReadWord();
  return w == 0xFFFF ? in_.ReadCardinal() : w;
}

ArchiveClass JwwArchiveReader::ReadObjTag() {
  std::uint16_t tag = in_.ReadWord();
  if (tag == kNewClassTag) {
    in_.ReadWord();  // schema number, not needed to read the record
    std::uint16_t length = in_.ReadWord();
    std::string_view name(reinterpret_cast<const char*>(in_.ReadBytes(length)), length);
    ArchiveClass cls = ClassOfName(name);
    classes_.emplace_back(counter_++, cls);
    return cls;
  }
  if (tag == kLongClassTag) return Lookup(in_.ReadCardinal() & ~kLongClassFlag);
  if (tag & kClassTagFlag) return Lookup(tag & ~kClassTagFlag);
  return ArchiveClass::kNone;
}

ArchiveClass JwwArchiveReader::Lookup(std::uint32_t index) const {
  auto it = std::lower_bound(classes_.begin(), classes_.end(), index,
                             [](const auto& entry, std::uint32_t i) { return entry.first < i; });
  return it != classes_.end() && it->first == index ? it->second : ArchiveClass::kNone;
}

void JwwArchiveWriter::WriteStr(const std::u16string& text) {
  if (unicode_) {
    if (text.size() > kMaxStoredStringLength) throw WriteError("String Length Error");
    out_.PutByte(0xFF);
    out_.PutWord(kWideMarker);
    PutLength(out_, text.size());
    out_.PutBytes(TextToWideBytes(text));
    return;
  }
  TextToAnsiBytes(text, ansi_);
  // Counted up to the first NUL, as AnsiByteLength counts.
  std::size_t length = std::find(ansi_.begin(), ansi_.end(), 0) - ansi_.begin();
  if (length > kMaxStoredStringLength) throw WriteError("String Length Error");
  PutLength(out_, length);
  out_.PutBytes(ansi_.data(), length);
}

void JwwArchiveWriter::WriteCount(std::uint32_t count) {
  if (count < 0xFFFF) {
    out_.PutWord(static_cast<std::uint16_t>(count));
  } else {
    out_.PutWord(0xFFFF);
    out_.PutCardinal(count);
  }
}

void JwwArchiveWriter::WriteObjTag(ArchiveClass cls, int schema) {
  std::uint32_t& index = written_[static_cast<int>(cls)];
  if (index == 0) {
    std::string_view name = NameOfClass(cls);
    out_.PutWord(kNewClassTag);
    out_.PutWord(static_cast<std::uint16_t>(schema));
    out_.PutWord(static_cast<std::uint16_t>(name.size()));
    out_.PutBytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    index = counter_++;
  } else if (index <= kMaxShortClassIndex) {
    out_.PutWord(static_cast<std::uint16_t>(kClassTagFlag | index));
  } else {
    out_.PutWord(kLongClassTag);
    out_.PutCardinal(index | kLongClassFlag);
  }
}

}  // namespace stratomat
