#pragma once

#include <string>

#include "app/conversion_run.h"

namespace stratomat {

// The one message shown after a run, in place of a message per file.
struct RunSummary {
  std::u16string text;     // counts, and the first of the files that failed
  std::u16string details;  // every file skipped, failed, backed up or moved across scales; empty when text says all
  bool warning = false;    // something was not converted, or moved into a group of another scale
};

// "ファイル名：name（category：cause）", without the cause when there is none.
std::u16string FailureLine(const FileResult& file);

// Summarises a run that was not refused; total is the number of files selected.
RunSummary SummarizeRun(const RunReport& report, int total);

}  // namespace stratomat
