#include "ui/preview_rows.h"

#include "app/move_report.h"
#include "texts/texts_ja.h"
#include "ui/window_texts.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat {
namespace {

std::u16string OutcomeText(const FileResult& file) {
  switch (file.status) {
    case FileResult::Converted:
    case FileResult::WouldConvert:
      return u"変換できます";
    case FileResult::Unchanged:
      return u"保存先と同じ内容です（書き直しません）";
    case FileResult::Unsupported:
      return u"Jw_cad のファイルではありません（飛ばします）";
    default: {
      std::u16string text = ja::CategoryText(file.status);
      const std::u16string cause = ja::CauseText(file.cause);
      if (!cause.empty()) text += u"：" + cause;
      return text;
    }
  }
}

// "0-F 平面図/寸法 → 0-3（規則 2）": which rule took a named layer, by the row it has in
// the table; a layer no rule took stays, said so.
PreviewRow NameMatchRow(const NameMatchLine& match) {
  PreviewRow line;
  std::u16string name = match.layerName.empty() ? u"（名前なし）" : match.layerName;
  if (!match.groupName.empty()) name = match.groupName + u"/" + name;
  std::u16string text = Utf8ToText(LayerCodeText(match.from)) + u" " + name;
  if (match.ruleLine == 0) {
    text += u"：一致する規則がありません（移動しません）";
    line.warning = true;
  } else {
    text += u" → " + Utf8ToText(LayerCodeText(match.to)) +
            (match.byDefault ? u"（既定）" : u"（規則 " + IntToText(match.ruleLine) + u"）");
  }
  line.cells[kPreviewName] = text;
  line.cells[kPreviewDrawn] = IntToText(match.entities);
  return line;
}

int UnmatchedCount(const FileResult& file) {
  int count = 0;
  for (const NameMatchLine& match : file.nameMatches) count += match.ruleLine == 0;
  return count;
}

bool Readable(const FileResult& file) {
  return file.status == FileResult::WouldConvert || file.status == FileResult::Converted ||
         file.status == FileResult::Unchanged;
}

PreviewRow FileRow(const FileResult& file, int* drawnTotal, int* inBlocksTotal) {
  PreviewRow row;
  row.cells[kPreviewName] = DisplayPathText(file.name);
  row.cells[kPreviewOutcome] = OutcomeText(file);
  row.failed = !Readable(file) && file.status != FileResult::Unsupported;
  int drawn = 0, inBlocks = 0;
  for (const NameMatchLine& match : file.nameMatches) row.children.push_back(NameMatchRow(match));
  for (const LayerMove& move : file.moves) {
    PreviewRow pair;
    pair.cells[kPreviewName] = Utf8ToText(LayerCodeText(move.from) + " → " + LayerCodeText(move.to));
    pair.cells[kPreviewDrawn] = IntToText(move.entities);
    pair.cells[kPreviewInBlocks] = IntToText(move.inBlocks);
    drawn += move.entities;
    inBlocks += move.inBlocks;
    row.children.push_back(std::move(pair));
  }
  if (Readable(file)) {
    row.cells[kPreviewDrawn] = IntToText(drawn);
    row.cells[kPreviewInBlocks] = IntToText(inBlocks);
    *drawnTotal += drawn;
    *inBlocksTotal += inBlocks;
  }
  for (const ScaleWarning& scale : file.warnings) {
    PreviewRow line;
    line.cells[kPreviewName] = ja::ScaleWarningText(scale);
    line.warning = line.spanned = true;
    row.tip += (row.tip.empty() ? u"" : u"\n") + line.cells[kPreviewName];
    row.children.push_back(std::move(line));
  }
  if (Readable(file) && file.dropped.blockDefinitions > 0) {
    // Said, not warned: Jw_cad leaves them out on saving too.
    PreviewRow line;
    line.cells[kPreviewName] = UnusedBlocksLeftOutText(file.dropped.blockDefinitions, file.dropped.entities, false);
    line.spanned = true;
    row.children.push_back(std::move(line));
  }
  row.warning = !file.warnings.empty();
  return row;
}

}  // namespace

PreviewTable MakePreviewTable(const RunReport& report) {
  PreviewTable table;
  // Members of block definitions are counted apart from the drawn entities, not among
  // them: a drawing can move more of them than it draws.
  table.headings = {u"ファイル名・レイヤ", u"結果", u"図形（ブロック外）", u"ブロック定義内の図形"};
  int convertible = 0, unchanged = 0, drawn = 0, inBlocks = 0, warned = 0, dropping = 0, unmatched = 0,
      unmatchedFiles = 0;
  for (const FileResult& file : report.files) {
    table.rows.push_back(FileRow(file, &drawn, &inBlocks));
    convertible += file.status == FileResult::WouldConvert;
    unchanged += file.status == FileResult::Unchanged;
    warned += !file.warnings.empty();
    dropping += file.status == FileResult::WouldConvert && file.dropped.blockDefinitions > 0;
    unmatched += UnmatchedCount(file);
    unmatchedFiles += UnmatchedCount(file) > 0;
  }
  const std::u16string files = IntToText(static_cast<int>(report.files.size()));
  table.summary = files + u"個のファイルのうち" + IntToText(convertible) +
                  u"個を変換できます。移動する図形：ブロック外 " + IntToText(drawn) + u"個、ブロック定義内 " +
                  IntToText(inBlocks) + u"個。";
  if (unchanged > 0) {
    table.summary += u"\n" + IntToText(unchanged) + u"個のファイルは保存先と同じ内容になるため、書き直しません。";
  }
  if (convertible > 0 && drawn + inBlocks == 0) table.summary += u"\nこの設定では図形は移動しません。";
  if (warned > 0) {
    table.summary +=
        u"\n" + IntToText(warned) + u"個のファイルで、縮尺が異なるグループへ図形が移動します（▸で開くと分かります）。";
  }
  if (unmatched > 0) {
    table.summary += u"\n" + IntToText(unmatchedFiles) + u"個のファイルの" + IntToText(unmatched) +
                     u"個のレイヤは、どのレイヤ名の規則にも一致せず移動しません（▸で開くと分かります）。";
  }
  if (dropping > 0) {
    table.summary +=
        u"\n" + IntToText(dropping) +
        u"個のファイルは、使われていないブロック定義を書き出しません（Jw_cad の保存と同じです。▸で開くと分かります）。";
  }
  table.summary += u"\nまだ何も書き込んでいません。";
  table.status = u"プレビュー：" + files + u"個のファイルのうち" + IntToText(convertible) + u"個を変換できます。";
  table.canConvert = convertible > 0;
  return table;
}

}  // namespace stratomat
