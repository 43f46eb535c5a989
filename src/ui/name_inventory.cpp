/*
 * Builds the table of layer and group names that the selected files use. InventoryFiles takes one
 * file summary at a time: readable ones go into a LayerInventory and are counted, and unreadable
 * ones are appended to a single text. Table sorts the collected uses and turns each into a row of
 * five texts. It also counts names per kind and writes a summary that ends with the unreadable
 * files. MakeInventoryTable drives this over a folder's files in the given order, and goOn can
 * stop it before any file.
 */
#include "ui/name_inventory.h"

#include <algorithm>

#include "app/file_summary.h"
#include "app/layer_inventory.h"
#include "texts/texts_ja.h"
#include "texts/texts_ja.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {

void InventoryFiles::Add(const FileSummary& summary) {
  inventory_.Add(summary);
  // Only summarized files are counted here, so the file count in the summary leaves out the
  // unreadable ones.
  ++read_;
}

void InventoryFiles::AddUnreadable(const std::u16string& name, const std::u16string& cause) {
  // Each entry starts with a newline, so the files appear one per line under the summary's label.
  unreadable_ += u"\n" + DisplayPathText(name) + u"（" + cause + u"）";
}

InventoryTable InventoryFiles::Table(bool byFrequency) const {
  InventoryTable table;
  table.headings = {u"名前", u"種類", u"位置（グループ-レイヤ）", u"ファイル数", u"図形数"};
  std::vector<NameUse> uses = inventory_.Uses();
  if (byFrequency) {
    uses = ByFrequency(std::move(uses));
  } else {
    // By name, then more files first, then more entities; stable_sort keeps the inventory's own
    // order for a layer and a group that tie on all three.
    std::stable_sort(uses.begin(), uses.end(), [](const NameUse& a, const NameUse& b) {
      if (a.name != b.name) return a.name < b.name;
      if (a.files != b.files) return a.files > b.files;
      return a.entities > b.entities;
    });
  }
  int layerNames = 0, groupNames = 0;
  for (const NameUse& use : uses) {
    // An empty name gets a placeholder caption; each row adds one to the counter of its kind for
    // the summary.
    table.rows.push_back({use.name.empty() ? u"（名前なし）" : use.name, use.group ? u"グループ" : u"レイヤ",
                          PlacesText(use), IntToText(use.files), Utf8ToText(std::to_string(use.entities))});
    (use.group ? groupNames : layerNames) += 1;
  }
  table.summary = IntToText(read_) + u"個のファイルに、レイヤ名" + IntToText(layerNames) + u"個、グループ名" +
                  IntToText(groupNames) + u"個があります。";
  if (!unreadable_.empty()) table.summary += u"\n読み込めなかったファイル：" + unreadable_;
  return table;
}

InventoryTable MakeInventoryTable(const std::u16string& folder, const std::vector<std::u16string>& names,
                                  const InventoryGoOn& goOn) {
  InventoryFiles files;
  const int total = static_cast<int>(names.size());
  for (int index = 0; index < total; ++index) {
    // goOn gets the index, which is the number of files read so far; a refusal returns an empty
    // table and drops what was read.
    if (goOn && !goOn(index, total)) return {};
    const std::u16string& name = names[static_cast<std::size_t>(index)];
    FileSummary summary;
    SummaryFailure why;
    if (SummarizeFile(JoinPath(folder, name), summary, &why)) {
      files.Add(summary);
    } else {
      files.AddUnreadable(name, ja::SummaryFailureText(why));
    }
  }
  // Uses the default order by name.
  return files.Table();
}

}  // namespace stratomat
