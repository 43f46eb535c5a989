#include "ui/preview_rows.h"

#include "app/move_report.h"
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
    case FileResult::Unsupported:
      return u"Jw_cad のファイルではありません（飛ばします）";
    default: {
      std::u16string text = CategoryText(file.status);
      if (!file.cause.empty()) text += u"：" + file.cause;
      return text;
    }
  }
}

bool Readable(const FileResult& file) {
  return file.status == FileResult::WouldConvert || file.status == FileResult::Converted;
}

PreviewRow FileRow(const FileResult& file, int* drawnTotal, int* inBlocksTotal) {
  PreviewRow row;
  row.cells[kPreviewName] = DisplayPathText(file.name);
  row.cells[kPreviewOutcome] = OutcomeText(file);
  row.failed = !Readable(file) && file.status != FileResult::Unsupported;
  int drawn = 0, inBlocks = 0;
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
    line.cells[kPreviewName] = ScaleWarningTextJa(scale);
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
  int convertible = 0, drawn = 0, inBlocks = 0, warned = 0, dropping = 0;
  for (const FileResult& file : report.files) {
    table.rows.push_back(FileRow(file, &drawn, &inBlocks));
    convertible += file.status == FileResult::WouldConvert;
    warned += !file.warnings.empty();
    dropping += file.status == FileResult::WouldConvert && file.dropped.blockDefinitions > 0;
  }
  const std::u16string files = IntToText(static_cast<int>(report.files.size()));
  table.summary = files + u"個のファイルのうち" + IntToText(convertible) +
                  u"個を変換できます。移動する図形：ブロック外 " + IntToText(drawn) + u"個、ブロック定義内 " +
                  IntToText(inBlocks) + u"個。";
  if (convertible > 0 && drawn + inBlocks == 0) table.summary += u"\nこの設定では図形は移動しません。";
  if (warned > 0) {
    table.summary +=
        u"\n" + IntToText(warned) + u"個のファイルで、縮尺が異なるグループへ図形が移動します（▸で開くと分かります）。";
  }
  if (dropping > 0) {
    table.summary += u"\n" + IntToText(dropping) +
                     u"個のファイルは、使われていないブロック定義を書き出しません（Jw_cad の保存と同じです。▸で開くと分かります）。";
  }
  table.summary += u"\nまだ何も書き込んでいません。";
  table.status = u"プレビュー：" + files + u"個のファイルのうち" + IntToText(convertible) + u"個を変換できます。";
  table.canConvert = convertible > 0;
  return table;
}

}  // namespace stratomat
