#pragma once

#include <optional>
#include <string>
#include <vector>

#include "jww/archive.h"
#include "jww/jww_entities.h"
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
// images. With extract set, each image whose name is plain is written into folder
// (replacing a file of that name); an image that cannot be written is left out of the
// folder but kept in the list. Throws FormatError for a count or size that cannot fit.
void ReadBindImages(JwwArchiveReader& in, const std::u16string& folder, bool extract,
                    std::vector<TBindImageType>& images);

// Writes the image section: the images that a text of model refers to ("^@BM%temp%" +
// name + ","), whose name is plain and whose file is in folder; none when keep is
// false. Sets exf on exactly those images. Throws WriteError when an image file cannot
// be read.
void WriteBindImages(JwwArchiveWriter& out, const std::u16string& folder, bool keep, const TJwwEntities& model,
                     std::vector<TBindImageType>& images);

}  // namespace stratomat
