#include "app/listing.h"

namespace stratomat {

FileInfo ReadFileInfo(const std::u16string& path) {
  (void)path;
  return {};
}

}  // namespace stratomat
