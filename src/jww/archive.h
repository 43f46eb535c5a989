#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/byte_reader.h"
#include "util/byte_writer.h"

namespace stratomat {

// The MFC archive encoding of Jw_cad files: strings in ANSI (code page 932) or UTF-16
// form, counts, and the object tags that introduce list entries.

// Longest string either form can hold for Jw_cad (0xFFFE marks the UTF-16 form and
// 0xFFFF announces a 32-bit length to Jw_cad itself).
inline constexpr std::size_t kMaxStoredStringLength = 0xFFFD;

// Class index and object index share one counter per file, starting at 1.
inline constexpr std::uint32_t kFirstArchiveIndex = 1;

// The class named by an object tag, as far as the lists care.
enum class ArchiveClass : std::uint8_t {
  kNone,  // the tag names no registered class
  kLine,
  kEnko,
  kTen,
  kMoji,
  kSunpo,
  kSolid,
  kBlock,
  kOther,  // a registered class that is no entity class ("CDataList" and the like)
};

// "CDataSen" … "CDataBlock" and "CDataList"; kOther for any other name.
ArchiveClass ClassOfName(std::string_view name);
// The stored name of an entity class or of kOther ("CDataList").
std::string_view NameOfClass(ArchiveClass cls);

// What a reading learns of whether its lists would be written again, in the version they
// were read, as the very same bytes: noted only while it is watched.
struct PlainLayout {
  int schema = 0;     // the version read, as the writer's new-class tags carry it
  bool plain = true;  // tags, counts and records as the writer makes them
  bool ansi = false;  // some string in the ANSI form
  bool wide = false;  // some string in the UTF-16 form
  // Each attribute read, in two bytes: the bytes since the previous one (or the start)
  // shifted left by 3, with its kind (1 to 8) less one in the low 3 bits; a step of 0 or
  // beyond 13 bits is stored as 0, followed by the step's low and high words.
  std::vector<std::uint16_t> attributes;
  std::size_t count = 0;  // attributes noted
  std::size_t last = 0;

  void NoteAttribute(std::size_t position, int kind);
  // Calls each(position, kind) for every attribute noted, in order, while it answers true;
  // answers whether it went through all.
  template <class Each>
  bool ForEachAttribute(Each&& each) const {
    std::size_t at = 0;
    for (std::size_t i = 0; i < attributes.size();) {
      const std::uint16_t entry = attributes[i++];
      std::size_t step = entry >> 3;
      if (step == 0) {
        step = attributes[i] | std::size_t{attributes[i + 1]} << 16;
        i += 2;
      }
      at += step;
      if (!each(at, (entry & 7) + 1)) return false;
    }
    return true;
  }
};

class JwwArchiveReader {
 public:
  // Sets moji_encode when a UTF-16 string is met.
  JwwArchiveReader(ByteReader& in, bool& moji_encode) : in_(in), moji_encode_(moji_encode) {}

  ByteReader& In() { return in_; }

  // One string in either form; the text ends at its first NUL.
  std::u16string ReadStr();
  // ReadStr without the characters below U+0020.
  std::u16string ReadCleanStr();
  // A Word, or the Cardinal after the Word 0xFFFF.
  std::uint32_t ReadCount();

  // Reads an object tag. A new-class tag registers its class under the counter, which
  // advances; a reference is looked up. Answers kNone for a tag that names no
  // registered class.
  ArchiveClass ReadObjTag();
  // One object index is used up.
  void CountObject() { ++counter_; }

  // While set, strings are stepped over and read as empty texts (for a pass that only
  // counts the records).
  void SkipTexts(bool skip) { skip_text_ = skip; }

  // While watched, layout notes whether the lists read are in their written form.
  void WatchLayout(PlainLayout* layout) { layout_ = layout; }
  PlainLayout* Layout() const { return layout_; }
  // Something read would be written otherwise.
  void NotPlain() {
    if (layout_) layout_->plain = false;
  }

  // Where the reader stands: position, counter and registered classes.
  struct Mark {
    ByteReader bytes;
    std::uint32_t counter;
    std::size_t classes;
  };
  Mark Save() const { return {in_, counter_, classes_.size()}; }
  // Back to a mark saved earlier by this reader.
  void Restore(const Mark& mark) {
    in_ = mark.bytes;
    counter_ = mark.counter;
    classes_.resize(mark.classes);
  }

 private:
  ArchiveClass Lookup(std::uint32_t index) const;
  void CheckString(bool wide, std::size_t length, bool short_length, const std::uint8_t* bytes);
  void CheckNewClass(std::uint16_t schema, std::string_view name, ArchiveClass cls);
  void CheckReference(std::uint32_t index, bool long_form, ArchiveClass cls);

  ByteReader& in_;
  bool& moji_encode_;
  std::uint32_t counter_ = kFirstArchiveIndex;
  bool skip_text_ = false;
  PlainLayout* layout_ = nullptr;
  // The last code-page strings found kept as they are, and the one met last: a font name
  // repeats in every text.
  std::array<std::string_view, 2> kept_ansi_;
  std::size_t last_kept_ = 0;
  // Registered classes by index; indices only grow, so the list stays sorted.
  std::vector<std::pair<std::uint32_t, ArchiveClass>> classes_;
};

class JwwArchiveWriter {
 public:
  // unicode selects the UTF-16 form for every string written with WriteStr.
  JwwArchiveWriter(ByteWriter& out, bool unicode) : out_(out), unicode_(unicode) {}

  ByteWriter& Out() { return out_; }

  // Throws FormatError for a text longer than kMaxStoredStringLength in its form: a limit
  // of the format, not a failed write.
  void WriteStr(const std::u16string& text);
  void WriteCount(std::uint32_t count);

  // New-class tag (with schema as its Word) the first time a class is written, class
  // reference afterwards.
  void WriteObjTag(ArchiveClass cls, int schema);
  void CountObject() { ++counter_; }

 private:
  ByteWriter& out_;
  bool unicode_;
  std::uint32_t counter_ = kFirstArchiveIndex;
  std::uint32_t written_[9] = {};  // class index by ArchiveClass, 0 while not yet written
  Bytes ansi_;                     // WriteStr's buffer, reused
};

}  // namespace stratomat
