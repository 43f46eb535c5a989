#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/listing.h"
#include "app/row_order.h"
#include "app/settings.h"

namespace stratomat {

// The items of the file-kind filter, in the order of their stored indexes. Jw_cad's own
// four kinds (kJwFilesFilter) come first at a first start, so that Ctrl+A never takes a
// backup or a picture along.
const std::array<std::u16string, kFilterCount>& FilterItems();

// The list's column captions: ファイル名, 種類, 図面メモ, 更新日時, サイズ, Ver.
std::u16string ColumnCaption(int column);

// The name as a row shows it: a name that is not UTF-8 decoded from code page 932.
std::u16string ShownName(const ListRow& row);

}  // namespace stratomat
