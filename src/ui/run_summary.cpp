#include "ui/run_summary.h"

#include <vector>

#include "app/move_report.h"
#include "texts/texts_ja.h"
#include "ui/window_texts.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat {
namespace {

// More failure lines than this go to the details only, so the message fits a screen.
constexpr std::size_t kFailuresShown = 10;

std::u16string BaseName(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::u16string FailureLine(const FileResult& file) {
  std::u16string line = u"ファイル名：" + DisplayPathText(file.name) + u"（" + ja::CategoryText(file.status);
  const std::u16string cause = ja::CauseText(file.cause);
  if (!cause.empty()) line += u"：" + cause;
  return line + u"）";
}

RunSummary SummarizeRun(const RunReport& report, int total) {
  std::vector<const FileResult*> skipped, failed, backedUp, scaled, dropping;
  for (const FileResult& file : report.files) {
    if (file.status == FileResult::Converted && !file.warnings.empty()) scaled.push_back(&file);
    if (file.status == FileResult::Converted && file.dropped.blockDefinitions > 0) dropping.push_back(&file);
    if (file.status == FileResult::Unsupported) {
      skipped.push_back(&file);
    } else if (file.status != FileResult::Converted && file.status != FileResult::Unchanged) {
      failed.push_back(&file);
    }
    if (!file.backup.empty()) backedUp.push_back(&file);
  }
  const int remaining = total - static_cast<int>(report.files.size());

  RunSummary summary;
  summary.warning = report.cancelled || !skipped.empty() || !failed.empty() || !scaled.empty();
  std::u16string& text = summary.text;
  text = IntToText(report.converted) + u"個のファイルを変換しました。";
  if (report.unchanged > 0) {
    text +=
        u"\n" + IntToText(report.unchanged) +
        u"個のファイルは保存先と同じ内容になるため、書き直さずにそのままにしました（バックアップも作っていません）。";
  }
  if (report.backups > 0) {
    text += u"\n保存先にあった" + IntToText(report.backups) + u"個のファイルをバックアップ（.BAK）に残しました。";
  }
  if (!skipped.empty()) {
    text += u"\nJw_cad のファイルではない" + IntToText(static_cast<int>(skipped.size())) +
            u"個のファイルを変換せずに飛ばしました。";
  }
  if (!scaled.empty()) {
    text += u"\n" + IntToText(static_cast<int>(scaled.size())) +
            u"個のファイルで、縮尺が異なるグループへ図形を移動しました（詳細に一覧があります）。";
  }
  if (!dropping.empty()) {
    text += u"\n" + IntToText(static_cast<int>(dropping.size())) +
            u"個のファイルで、使われていないブロック定義を書き出しませんでした（詳細に一覧があります）。";
  }
  if (report.cancelled) {
    text += u"\n中止したため、残りの" + IntToText(remaining) + u"個のファイルは変換していません。";
  }
  if (!failed.empty()) {
    text += u"\n\n変換できなかったファイルがあります。";
    for (std::size_t i = 0; i < failed.size() && i < kFailuresShown; ++i) text += u"\n" + FailureLine(*failed[i]);
    if (failed.size() > kFailuresShown) {
      text += u"\nほか" + IntToText(static_cast<int>(failed.size() - kFailuresShown)) + u"個（詳細に一覧があります）";
    }
  }

  const bool detailsAddSomething =
      failed.size() > kFailuresShown || !skipped.empty() || !backedUp.empty() || !scaled.empty() || !dropping.empty();
  if (detailsAddSomething) {
    std::u16string& details = summary.details;
    if (!failed.empty()) {
      details += u"変換できなかったファイル：";
      for (const FileResult* file : failed) details += u"\n" + FailureLine(*file);
    }
    if (!skipped.empty()) {
      if (!details.empty()) details += u"\n\n";
      details += u"飛ばしたファイル（Jw_cad のファイルではありません）：";
      for (const FileResult* file : skipped) details += u"\nファイル名：" + DisplayPathText(file->name);
    }
    if (!scaled.empty()) {
      if (!details.empty()) details += u"\n\n";
      details += u"縮尺が異なるグループへの移動：";
      for (const FileResult* file : scaled) {
        for (const ScaleWarning& warning : file->warnings) {
          details += u"\n" + DisplayPathText(file->name) + u"：" + ja::ScaleWarningText(warning);
        }
      }
    }
    if (!dropping.empty()) {
      if (!details.empty()) details += u"\n\n";
      details += texts::kUnusedBlocksHeading;
      for (const FileResult* file : dropping) {
        details += u"\n" + DisplayPathText(file->name) + u"：" +
                   UnusedBlocksText(file->dropped.blockDefinitions, file->dropped.entities);
      }
    }
    if (!backedUp.empty()) {
      if (!details.empty()) details += u"\n\n";
      details += u"バックアップ：";
      for (const FileResult* file : backedUp) {
        details += u"\n" + DisplayPathText(file->name) + u" → " + DisplayPathText(BaseName(file->backup));
      }
    }
  }
  return summary;
}

}  // namespace stratomat
