#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "rules/conversion_rules.h"
#include "rules/name_rules.h"
#include "ui/name_inventory.h"
#include "ui/preview_rows.h"
#include "ui/run_checks.h"
#include "ui/run_summary.h"
#include "util/bytes.h"

namespace stratomat {

// What the settings dialog sets beside the rules.
struct PageOptions {
  bool carryLayerSettings = false;  // names, states and scales follow their entities
  int saveVersion = 0;              // 0: drawings and figures keep the version read
  // A drawing whose bound images the version cannot hold is written, its images beside it.
  bool imagesBeside{false};
  // Under the fifth choice each file's layer names decide its rules, and the rule numbers
  // are unused; a table that is not loaded decides nothing.
  bool byNames{false};
  std::shared_ptr<const NameRuleTable> nameRules{};
};

// What a run on the page is started with: its files, in list order, under the rules and
// options as they stand when it starts.
struct PageRunSetup {
  bool dryRun = false;
  std::vector<std::u16string> names;
  ConversionRules rules;
  PageOptions options;
};

// One file of a run, as the page hands it out.
struct PageFile {
  FileResult result;  // also in the run's report
  Bytes output;       // the converted file, when converted
  struct Image {
    std::u16string name;  // as result.imagesSaved names it
    Bytes bytes;
  };
  std::vector<Image> images;  // bound images saved beside it, for the download
};

// A preview or a conversion on the page: the files arrive one at a time as bytes and
// go back as bytes, and the run keeps the report of them all, from which the preview
// table and the summary are made as the windows make theirs.
class PageRun {
 public:
  explicit PageRun(PageRunSetup setup);

  // What to say or ask before the first file.
  RunStart Check() const;

  // Converts one file (a preview: dry-runs it) through the steps a run takes with each
  // file, so nothing passes from one file to the next.
  PageFile Add(const std::u16string& name, std::span<const std::uint8_t> data);
  // A file that never reached its conversion (the browser could not read it, or memory
  // ran out): a read failure with the page's cause.
  const FileResult& AddFailed(const std::u16string& name, const std::u16string& cause, const std::string& reason);
  // A result of this run from an earlier module, which stopped: the run goes on from it.
  void Restore(FileResult result);
  // The user stopped the run: the files not handled are counted as left.
  void Stop() { report_.cancelled = true; }

  const RunReport& Report() const { return report_; }
  PreviewTable Preview() const { return MakePreviewTable(report_); }
  RunSummary Summary() const { return SummarizeRun(report_, static_cast<int>(setup_.names.size())); }

 private:
  const FileResult& Take(FileResult result);

  PageRunSetup setup_;
  ConverterSet converters_;
  RunReport report_;
};

// The layers under name rules that no rule matched: they stay where they are.
int UnmatchedLayers(const FileResult& file);

// The names inventory of files handed over as bytes.
class PageNames {
 public:
  // False, with the file named with its cause, when it cannot be read.
  bool Add(const std::u16string& name, std::span<const std::uint8_t> data);
  void AddFailed(const std::u16string& name, const std::u16string& cause) { files_.AddUnreadable(name, cause); }
  InventoryTable Table(bool byFrequency) const { return files_.Table(byFrequency); }
  // As a rules table to fill in, as the command line writes it.
  std::string Csv() const { return InventoryCsv(files_.Uses()); }

 private:
  InventoryFiles files_;
};

}  // namespace stratomat
