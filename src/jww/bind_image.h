#pragma once

#include <optional>
#include <string>
#include <vector>

#include "jww/archive.h"
#include "jww/jww_records.h"

namespace stratomat {

// A bound image's name comes from the file: only a name that stays inside the work
// folder is ever used as a path. True for a name that is not empty, not "." or "..",
// and holds no '/', '\', ':' nor any character a Windows path may not hold.
bool IsPlainFileName(const std::u16string& name);

// The file of an image named name in folder, or nothing when the folder is not set or
// the name is not plain.
std::optional<std::u16string> BindImagePath(const std::u16string& folder, const std::u16string& name);

// Reads the image section into images. A drawing that ends before the section has no
// images. With extract set, each image with content is written into folder (replacing a
// file of that name). Throws FormatError for a count or size that cannot fit or a name
// that is not plain, and WriteError when there is no folder or the image cannot be
// written there: a drawing must never lose its images on the way through.
void ReadBindImages(JwwArchiveReader& in, const std::u16string& folder, bool extract,
                    std::vector<TBindImageType>& images);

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

// Writes the image section: the images marked referred (exf), whose name is plain and
// whose file is in folder; none when keep is false. Leaves exf set on exactly those
// images. Throws WriteError when a referred image with content is missing from folder
// although reading extracted it, or cannot be read.
void WriteBindImages(JwwArchiveWriter& out, const std::u16string& folder, bool keep, bool extracted,
                     std::vector<TBindImageType>& images);

}  // namespace stratomat
