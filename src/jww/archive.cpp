#include "jww/archive.h"

#include <algorithm>
#include <array>

#include "util/code_page.h"
#include "util/cp932_tables.h"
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
      if (layout_) CheckString(true, units, c < 0xFF, wide);
      return skip_text_ ? std::u16string() : WideBytesToText(wide, 2 * units);
    }
  }
  const std::uint8_t* bytes = in_.ReadBytes(ansi);
  if (layout_) CheckString(false, ansi, b < 0xFF, bytes);
  return skip_text_ ? std::u16string() : AnsiBytesToText(bytes, ansi);
}

namespace {

// Follows a text character by character: whether the writer keeps it as it is, with no
// control character, no line code, and no leading '^' that an image reference could
// start with.
class KeptAsIs {
 public:
  bool Next(char16_t c) {
    const bool kept =
        c >= 0x20 && !(first_ && c == u'^') && !(previous_ == u'^' && c == u'm') && !(previous_ == u'\\' && c == u'n');
    first_ = false;
    previous_ = c;
    return kept;
  }

 private:
  bool first_ = true;
  char16_t previous_ = 0;
};

// Whether UTF-16 units would be read as a text of as many characters and kept as it is.
bool WideKeptAsIs(const std::uint8_t* bytes, std::size_t units) {
  KeptAsIs kept;
  for (std::size_t i = 0; i < units; ++i) {
    const auto c = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    if (c == 0 || !kept.Next(c)) return false;  // a unit 0 ends the text early
  }
  return true;
}

// Whether code page 932 bytes would be read as a text that is kept as it is and encoded
// again as the very same bytes, character by character as AnsiBytesToText and
// TextToAnsiBytes go, without making either.
bool AnsiKeptAsIs(const std::uint8_t* bytes, std::size_t n) {
  KeptAsIs kept;
  for (std::size_t pos = 0; pos < n;) {
    const std::uint8_t b = bytes[pos];
    if (b == 0) return false;  // the text ends early
    char16_t c = cp932::DecodeSingle(b);
    std::size_t taken = 1;
    if (c == 0 && pos + 1 < n) {
      c = cp932::DecodeDouble(b, bytes[pos + 1]);
      taken = 2;
    }
    // An undecodable byte's replacement is a character that decodes from other bytes.
    if (c == 0 || !kept.Next(c)) return false;
    const std::uint32_t stored = taken == 1 ? b : (std::uint32_t{b} << 8 | bytes[pos + 1]);
    const std::uint32_t again = c < 0x80 ? c : cp932::Encode(c);
    if (again != stored) return false;
    pos += taken;
  }
  return true;
}

}  // namespace

void JwwArchiveReader::CheckString(bool wide, std::size_t length, bool short_length, const std::uint8_t* bytes) {
  (wide ? layout_->wide : layout_->ansi) = true;
  if (!short_length && length <= 254) layout_->plain = false;
  if (length > kMaxStoredStringLength) layout_->plain = false;
  if (!layout_->plain) return;
  if (wide) {
    if (!WideKeptAsIs(bytes, length)) layout_->plain = false;
    return;
  }
  const std::string_view stored(reinterpret_cast<const char*>(bytes), length);
  for (std::size_t i = 0; i < kept_ansi_.size(); ++i) {
    if (stored == kept_ansi_[i]) {
      last_kept_ = i;
      return;
    }
  }
  if (!AnsiKeptAsIs(bytes, length)) {
    layout_->plain = false;
    return;
  }
  last_kept_ ^= 1;  // the other one goes
  kept_ansi_[last_kept_] = stored;
}

void JwwArchiveReader::CheckNewClass(std::uint16_t schema, std::string_view name, ArchiveClass cls) {
  bool known = std::any_of(classes_.begin(), classes_.end(), [&](const auto& entry) { return entry.second == cls; });
  if (known || schema != layout_->schema || name != NameOfClass(cls)) layout_->plain = false;
}

void JwwArchiveReader::CheckReference(std::uint32_t index, bool long_form, ArchiveClass cls) {
  auto first = std::find_if(classes_.begin(), classes_.end(), [&](const auto& entry) { return entry.second == cls; });
  if (cls == ArchiveClass::kNone || first == classes_.end() || first->first != index ||
      long_form != (index > kMaxShortClassIndex)) {
    layout_->plain = false;
  }
}

void PlainLayout::NoteAttribute(std::size_t position, int kind) {
  const std::size_t step = position - last;
  if (step > 0xFFFFFFFF) {
    plain = false;
    return;
  }
  const auto low_bits = static_cast<std::uint16_t>(kind - 1);
  if (step > 0 && step < (1u << 13)) {
    attributes.push_back(static_cast<std::uint16_t>(step << 3 | low_bits));
  } else {
    attributes.insert(attributes.end(),
                      {low_bits, static_cast<std::uint16_t>(step & 0xFFFF), static_cast<std::uint16_t>(step >> 16)});
  }
  ++count;
  last = position;
}

std::u16string JwwArchiveReader::ReadCleanStr() { return RemoveControlChars(ReadStr()); }

std::uint32_t JwwArchiveReader::ReadCount() {
  std::uint16_t w = in_.ReadWord();
  if (w != 0xFFFF) return w;
  std::uint32_t count = in_.ReadCardinal();
  if (count < 0xFFFF) NotPlain();
  return count;
}

ArchiveClass JwwArchiveReader::ReadObjTag() {
  std::uint16_t tag = in_.ReadWord();
  if (tag == kNewClassTag) {
    std::uint16_t schema = in_.ReadWord();  // not needed to read the record
    std::uint16_t length = in_.ReadWord();
    std::string_view name(reinterpret_cast<const char*>(in_.ReadBytes(length)), length);
    ArchiveClass cls = ClassOfName(name);
    if (layout_) CheckNewClass(schema, name, cls);
    classes_.emplace_back(counter_++, cls);
    return cls;
  }
  const bool long_form = tag == kLongClassTag;
  std::uint32_t index = 0;
  if (long_form) {
    index = in_.ReadCardinal() & ~kLongClassFlag;
  } else if (tag & kClassTagFlag) {
    index = tag & ~kClassTagFlag;
  } else {
    NotPlain();
    return ArchiveClass::kNone;
  }
  ArchiveClass cls = Lookup(index);
  if (layout_) CheckReference(index, long_form, cls);
  return cls;
}

ArchiveClass JwwArchiveReader::Lookup(std::uint32_t index) const {
  auto it = std::lower_bound(classes_.begin(), classes_.end(), index,
                             [](const auto& entry, std::uint32_t i) { return entry.first < i; });
  return it != classes_.end() && it->first == index ? it->second : ArchiveClass::kNone;
}

void JwwArchiveWriter::WriteStr(const std::u16string& text) {
  if (unicode_) {
    if (text.size() > kMaxStoredStringLength) throw FormatError("String Length Error", 0);
    out_.PutByte(0xFF);
    out_.PutWord(kWideMarker);
    PutLength(out_, text.size());
    out_.PutBytes(TextToWideBytes(text));
    return;
  }
  TextToAnsiBytes(text, ansi_);
  // Counted up to the first NUL, as AnsiByteLength counts.
  std::size_t length = std::find(ansi_.begin(), ansi_.end(), 0) - ansi_.begin();
  if (length > kMaxStoredStringLength) throw FormatError("String Length Error", 0);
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
