/*
 * Supplies the fixed texts of the file list: the filter items, whose positions are the indexes
 * settings store, the column captions, and the name a row shows through DisplayPathText.
 */
#include "ui/file_rows.h"

#include "util/path_text.h"

namespace stratomat {

const std::array<std::u16string, kFilterCount>& FilterItems() {
  static const std::array<std::u16string, kFilterCount> items = {
      u"ALL Files (*.*)",
      u"Jw_cad ファイル (*.jw?)",
      u"Jw_cad 図面ファイル (*.jww)",
      u"Jw_cad 図形ファイル (*.jws)",
      u"JW_CAD 図面ファイル (*.jwc)",
      u"JW_CAD 図形ファイル (*.jwk)",
      u"Jw_cad・JW_CAD のファイル (*.jww;*.jws;*.jwc;*.jwk)",
  };
  return items;
}

std::u16string ColumnCaption(int column) {
  static const char16_t* const captions[kColumnCount] = {u"ファイル名", u"種類",   u"図面メモ",
                                                         u"更新日時",   u"サイズ", u"Ver."};
  // Any index outside 0 to kColumnCount - 1, such as -1, gets an empty caption instead of a read
  // past the array.
  return column >= 0 && column < kColumnCount ? captions[column] : u"";
}

std::u16string ShownName(const ListRow& row) { return DisplayPathText(row[kNameColumn]); }

}  // namespace stratomat
