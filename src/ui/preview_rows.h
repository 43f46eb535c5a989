#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/conversion_run.h"

namespace stratomat {

// The preview of a dry run, as every window shows it: a row per file with a row per
// layer pair (and per scale warning) below it.
enum PreviewColumn { kPreviewName, kPreviewOutcome, kPreviewDrawn, kPreviewInBlocks, kPreviewColumnCount };

struct PreviewRow {
  std::array<std::u16string, kPreviewColumnCount> cells;
  bool failed = false;   // the file cannot be converted: shown with an error mark
  bool warning = false;  // a scale warning line, or a file with one
  bool spanned = false;  // one text across the row (a warning line)
  std::u16string tip;    // the warnings of a file, one per line
  std::vector<PreviewRow> children;
};

struct PreviewTable {
  std::array<std::u16string, kPreviewColumnCount> headings;
  std::vector<PreviewRow> rows;
  std::u16string summary;
  std::u16string status;  // for the main window's status bar
  bool canConvert = false;
};

PreviewTable MakePreviewTable(const RunReport& report);

// The preview window's title and buttons.
namespace texts {
inline constexpr char16_t kPreviewTitle[] = u"変換のプレビュー";
inline constexpr char16_t kPreviewConvert[] = u"変換 (&T)";
inline constexpr char16_t kPreviewClose[] = u"閉じる (&C)";
}  // namespace texts

}  // namespace stratomat
