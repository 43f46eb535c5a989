#include "ui/name_inventory.h"

#include <algorithm>

#include "app/file_summary.h"
#include "app/layer_inventory.h"
#include "texts/texts_ja.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {

InventoryTable MakeInventoryTable(const std::u16string& folder, const std::vector<std::u16string>& names,
                                  const InventoryGoOn& goOn) {
  InventoryTable table;
  table.headings = {u"名前", u"種類", u"位置（グループ-レイヤ）", u"ファイル数", u"図形数"};
  LayerInventory inventory;
  int read = 0;
  std::u16string unreadable;
  const int total = static_cast<int>(names.size());
  for (int index = 0; index < total; ++index) {
    if (goOn && !goOn(index, total)) return table;
    const std::u16string& name = names[static_cast<std::size_t>(index)];
    FileSummary summary;
    SummaryFailure why;
    if (SummarizeFile(JoinPath(folder, name), summary, &why)) {
      inventory.Add(summary);
      ++read;
    } else {
      unreadable += u"\n" + DisplayPathText(name) + u"（" + ja::SummaryFailureText(why) + u"）";
    }
  }
  std::vector<NameUse> uses = inventory.Uses();
  std::stable_sort(uses.begin(), uses.end(), [](const NameUse& a, const NameUse& b) {
    if (a.name != b.name) return a.name < b.name;
    if (a.files != b.files) return a.files > b.files;
    return a.entities > b.entities;
  });
  int layerNames = 0, groupNames = 0;
  for (const NameUse& use : uses) {
    table.rows.push_back({use.name.empty() ? u"（名前なし）" : use.name, use.group ? u"グループ" : u"レイヤ",
                          PlacesText(use), IntToText(use.files), Utf8ToText(std::to_string(use.entities))});
    (use.group ? groupNames : layerNames) += 1;
  }
  table.summary = IntToText(read) + u"個のファイルに、レイヤ名" + IntToText(layerNames) + u"個、グループ名" +
                  IntToText(groupNames) + u"個があります。";
  if (!unreadable.empty()) table.summary += u"\n読み込めなかったファイル：" + unreadable;
  return table;
}

}  // namespace stratomat
