#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/layer_inventory.h"
#include "app/listing.h"
#include "app/settings.h"
#include "rules/conversion_rules.h"
#include "rules/name_rules_csv.h"
#include "util/bytes.h"
#include "util/io_error.h"

namespace stratomat {

// The rules as the page holds them: the numbers of settings-file lines 17 to 595, in
// RuleNumbers order.
void RulesToNumbers(const ConversionRules& rules, std::span<std::int32_t, kRuleNumberCount> numbers);
ConversionRules RulesFromNumbers(std::span<const std::int32_t, kRuleNumberCount> numbers);

// The settings dialog's grid for the page, as JSON: for each mode its caption and rows
// ({label, group, layer, groupTip, layerTip}; group and layer are indexes into the rule
// numbers, for the 1:1 mode those of group 0, pairStride apart per group), the selector
// items, labels and headings, the carry option and the save versions.
std::string RuleGridJson();

// What a conversion would do to one file: the dry run's report.
struct MovePreview {
  bool readable = false;
  std::string reason;                       // why the file cannot be converted, in English
  std::u16string cause;                     // the same in Japanese, for the page
  std::vector<LayerMove> moves;             // by source, only those that change
  std::vector<ScaleWarning> warnings;       // moves into a group of another scale
  Dropped dropped;                          // what the written file would leave out
  std::vector<NameMatchLine> nameMatches;   // under name rules: where each named layer goes
  std::vector<std::u16string> imagesSaved;  // bound images that would be saved beside it
};

struct ConvertedFile {
  FileResult result;  // status, causes
  Bytes output;       // the converted file, when converted
  struct Image {
    std::u16string name;  // as result.imagesSaved names it
    Bytes bytes;
  };
  std::vector<Image> images;  // bound images saved beside the drawing, for the download
};

// What the settings dialog sets beside the rules.
struct PageOptions {
  bool carryLayerSettings = false;  // names, states and scales follow their entities
  int saveVersion = 0;              // 0: drawings and figures keep the version read
  // A drawing whose bound images the version cannot hold is written, its images beside it.
  bool imagesBeside{false};
  // When set, each file's layer names decide its rules, and the rule numbers are unused.
  std::shared_ptr<const NameRuleTable> nameRules{};
};

// The page's work on files it holds in memory: each call converts from the bytes it is
// given to bytes it hands back, through the steps a run takes with each file, so nothing
// passes from one file to the next.
class PageSession {
 public:
  PageSession();

  // Version and memo as the window's list shows them (both empty when unreadable).
  FileInfo Describe(const std::u16string& name, std::span<const std::uint8_t> data);

  // What a conversion with rules would move, from a dry run: nothing is written.
  MovePreview Preview(const std::u16string& name, std::span<const std::uint8_t> data, const ConversionRules& rules,
                      const PageOptions& options = {});

  // Converts as the Convert button does; the output keeps the file's own name.
  ConvertedFile Convert(const std::u16string& name, std::span<const std::uint8_t> data, const ConversionRules& rules,
                        const PageOptions& options = {});

  // Adds the names of one file to inventory; false, with the cause in Japanese, when it
  // cannot be read.
  bool AddNames(const std::u16string& name, std::span<const std::uint8_t> data, LayerInventory& inventory,
                std::u16string* cause);

 private:
  FileResult Run(const std::u16string& name, std::span<const std::uint8_t> data, ByteSink& out, bool dryRun,
                 const ConversionRules& rules, const PageOptions& options, std::vector<ImageBeside>* images);

  int saveVersion_ = 0;
  std::shared_ptr<const NameRuleTable> nameRules_;
  ConverterSet converters_;
};

// The rules of a settings file's bytes, read as the command line reads them: only a file
// whose rule lines are all numbers gives rules.
struct SettingsRules {
  SettingsLoad load;
  ConversionRules rules;  // the defaults unless load.outcome is Loaded
};
SettingsRules ReadSettingsRules(std::span<const std::uint8_t> dat);

// A settings file holding rules, keeping every other line of base (defaults when base
// is empty or no settings file).
Bytes WriteSettingsWithRules(std::span<const std::uint8_t> base, const ConversionRules& rules);

// A table of name rules from a CSV file's bytes, read as the command line reads one.
NameTableRead ReadNameTable(std::span<const std::uint8_t> csv);

}  // namespace stratomat
