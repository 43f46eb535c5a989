#pragma once

#include <string>
#include <vector>

#include "jww/archive.h"
#include "jww/jww_records.h"

namespace stratomat {

// A bound image's name comes from the file, and an image saved beside a drawing takes
// it: only a name that can only ever name a file in one folder is held. True for a name
// that is not empty, not "." or "..", and holds no '/', '\', ':' nor any character a
// Windows path may not hold.
bool IsPlainFileName(const std::u16string& name);

// Reads the image section into images. A drawing that ends before the section has no
// images. With keep set, each image with content holds its bytes (Data). Throws
// FormatError for a count or size that cannot fit, or for a name that is not plain on an
// image whose bytes are kept.
void ReadBindImages(JwwArchiveReader& in, bool keep, std::vector<TBindImageType>& images);

// Which bound images the texts refer to ("^@BM%temp%" + name + ","), fed text by text:
// the first image whose upper-cased name begins with the referred name gets exf. Starts
// by clearing every exf.
class ReferredImages {
 public:
  explicit ReferredImages(std::vector<TBindImageType>& images);
  void Note(const std::u16string& text);

 private:
  std::vector<TBindImageType>& images_;
  std::vector<std::u16string> upper_names_;
};

// Writes the image section: the images marked referred (exf) whose bytes are held; none
// when keep is false. Leaves exf set on exactly those images.
void WriteBindImages(JwwArchiveWriter& out, bool keep, std::vector<TBindImageType>& images);

}  // namespace stratomat
