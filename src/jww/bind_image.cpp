/*
 * Reads and writes a drawing's bound-image section and tracks which images its texts refer to.
 * ReadBindImages reads a signed count and then name, size and byte entries, keeping the bytes only
 * when asked. ReferredImages clears every exf, then sets it on an image as each text naming it is
 * noted. WriteBindImages writes only the images still marked that hold bytes, so every text must
 * be noted before it runs.
 */
#include "jww/bind_image.h"

#include <cstdint>

#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

const std::u16string kImageRefPrefix = u"^@BM%temp%";

// Smallest entry: an empty name and the size.
constexpr std::size_t kMinImageEntryBytes = 1 + 4;

// Upper-cased name of the image that the text refers to; empty when none.
std::u16string ReferredName(const std::u16string& s) {
  // A text no longer than the prefix names nothing; "^@BM%temp%a.bmp,0" gives "A.BMP".
  if (s.size() <= kImageRefPrefix.size() || s.compare(0, kImageRefPrefix.size(), kImageRefPrefix) != 0) return {};
  std::size_t comma = s.find(u',', kImageRefPrefix.size());
  if (comma == std::u16string::npos) return {};
  // The prefix followed straight by a comma yields an empty name, which refers to nothing.
  return TextToUpper(s.substr(kImageRefPrefix.size(), comma - kImageRefPrefix.size()));
}

}  // namespace

bool IsPlainFileName(const std::u16string& name) {
  if (name.empty() || name == u"." || name == u".." || HasInvalidPathChar(name)) return false;
  return name.find_first_of(u"/\\:") == std::u16string::npos;
}

void ReadBindImages(JwwArchiveReader& in, bool keep, std::vector<TBindImageType>& images) {
  images.clear();
  ByteReader& bytes = in.In();
  if (bytes.AtEnd()) return;
  std::int32_t count = bytes.ReadInt();
  if (count < 0) bytes.Fail();
  // Rejects a count that could not fit the bytes left at five bytes per entry, before reserve
  // allocates for it.
  bytes.CheckCount(static_cast<std::uint64_t>(count), kMinImageEntryBytes);
  images.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    TBindImageType& image = images.emplace_back();
    image.Fname = in.ReadCleanStr();
    image.Fsize = bytes.ReadInt();
    // No bytes are read for an entry without a name or a positive size; it stays with empty Data.
    if (image.Fname.empty() || image.Fsize <= 0) continue;
    std::size_t size = static_cast<std::size_t>(image.Fsize);
    bytes.CheckCount(size, 1);
    const std::uint8_t* data = bytes.ReadBytes(size);
    // Without keep, the bytes are still stepped over so the next entry starts in place, and the
    // name goes unchecked.
    if (!keep) continue;
    if (!IsPlainFileName(image.Fname)) throw FormatError("Bound image name is not a plain file name", bytes.Position());
    image.Data.assign(data, data + size);
  }
}

ReferredImages::ReferredImages(std::vector<TBindImageType>& images) : images_(images) {
  upper_names_.reserve(images.size());
  for (TBindImageType& image : images) {
    // Clearing here means only texts noted later can mark an image.
    image.exf = false;
    upper_names_.push_back(TextToUpper(image.Fname));
  }
}

void ReferredImages::Note(const std::u16string& text) {
  if (images_.empty()) return;
  std::u16string name = ReferredName(text);
  if (name.empty()) return;
  for (std::size_t i = 0; i < images_.size(); ++i) {
    // A prefix match: the referred name "A" marks "A.BMP", and the first in list order wins.
    if (upper_names_[i].compare(0, name.size(), name) == 0) {
      images_[i].exf = true;
      return;
    }
  }
}

void WriteBindImages(JwwArchiveWriter& out, bool keep, std::vector<TBindImageType>& images) {
  std::int32_t count = 0;
  for (TBindImageType& image : images) {
    // The count goes out before the entries, so it must cover exactly the images the second loop
    // writes.
    image.exf = image.exf && keep && !image.Data.empty();
    count += image.exf ? 1 : 0;
  }
  ByteWriter& bytes = out.Out();
  bytes.PutInt(count);
  for (const TBindImageType& image : images) {
    if (!image.exf) continue;
    out.WriteStr(image.Fname);
    // Held bytes came in under an Int32 size.
    bytes.PutInt(static_cast<std::int32_t>(image.Data.size()));
    bytes.PutBytes(image.Data);
  }
}

}  // namespace stratomat
