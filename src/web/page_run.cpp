#include "web/page_run.h"

#include "app/converters.h"
#include "app/file_summary.h"
#include "util/byte_writer.h"
#include "texts/texts_ja.h"

namespace stratomat {

PageRun::PageRun(PageRunSetup setup)
    : setup_(std::move(setup)),
      converters_(
          MakeConverterSet(setup_.options.saveVersion, setup_.options.byNames ? setup_.options.nameRules : nullptr)) {}

RunStart PageRun::Check() const {
  if (!setup_.options.byNames) return CheckRunStart(setup_.names, setup_.rules, setup_.dryRun);
  static const NameRuleTable none;
  return CheckNameRunStart(setup_.names, setup_.options.nameRules ? *setup_.options.nameRules : none);
}

PageFile PageRun::Add(const std::u16string& name, std::span<const std::uint8_t> data) {
  MemorySink output;
  // A converted file is about as large as its source: one allocation, not a growing buffer's copies.
  if (!setup_.dryRun) output.bytes.reserve(data.size() + data.size() / 8);
  ConvertOptions convert;
  convert.dryRun = setup_.dryRun;
  convert.carryLayerSettings = setup_.options.carryLayerSettings;
  convert.imagesBeside = setup_.options.imagesBeside;
  std::vector<ImageBeside> images;
  PageFile file;
  file.result = ConvertFileBytes(name, data, output, converters_, setup_.rules, convert, &images);
  if (file.result.status == FileResult::Converted) {
    file.output = std::move(output.bytes);
    for (std::size_t i = 0; i < images.size(); ++i) {
      file.images.push_back({file.result.imagesSaved[i], std::move(images[i].data)});
    }
  }
  Take(file.result);
  return file;
}

const FileResult& PageRun::AddFailed(const std::u16string& name, const std::u16string& cause,
                                     const std::string& reason) {
  FileResult failed;
  failed.name = name;
  failed.status = FileResult::ReadFailed;
  failed.cause = FailureCause::Of(FailureCause::Kind::Reported);
  failed.cause.reportedJa = cause;
  failed.cause.reportedEn = reason;
  return Take(std::move(failed));
}

void PageRun::Restore(FileResult result) { Take(std::move(result)); }

const FileResult& PageRun::Take(FileResult result) {
  report_.converted += result.status == FileResult::Converted;
  report_.unchanged += result.status == FileResult::Unchanged;
  report_.files.push_back(std::move(result));
  return report_.files.back();
}

int UnmatchedLayers(const FileResult& file) {
  int count = 0;
  for (const NameMatchLine& match : file.nameMatches) count += match.ruleLine == 0;
  return count;
}

bool PageNames::Add(const std::u16string& name, std::span<const std::uint8_t> data) {
  FileSummary summary;
  SummaryFailure why;
  if (!SummarizeBytes(name, data, summary, &why)) {
    files_.AddUnreadable(name, ja::SummaryFailureText(why));
    return false;
  }
  files_.Add(summary);
  return true;
}

}  // namespace stratomat
