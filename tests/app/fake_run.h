#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/file_converter.h"
#include "support/test_support.h"
#include "texts/texts_ja.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::testing {

// Records what the run says, in order, in the words the windows show.
class RecordingUi : public RunUi {
 public:
  void RunRefused(const RunRefusal& refusal) override { messages.push_back(ja::RunRefusalText(refusal)); }
  void ShowStatus(const RunStatus& status) override { statuses.push_back(ja::RunStatusText(status)); }

  std::vector<std::u16string> messages;
  std::vector<std::u16string> statuses;
};

// Each file the run could not convert (kinds it does not convert aside), with its
// category and cause as the windows word them: "a.jww（書き込みできません：…）".
inline std::vector<std::u16string> FailureLines(const RunReport& report) {
  std::vector<std::u16string> lines;
  for (const FileResult& file : report.files) {
    if (file.status == FileResult::Converted || file.status == FileResult::WouldConvert ||
        file.status == FileResult::Unchanged || file.status == FileResult::Unsupported) {
      continue;
    }
    lines.push_back(file.name + u"（" + ja::CategoryText(file.status) + u"：" + ja::CauseText(file.cause) + u"）");
  }
  return lines;
}

// Converts by prefixing the source bytes with its tag, so tests can see which file went
// where; the reported version is the first byte. That byte also chooses what happens: 'X'
// fails the check, 'R' the read, 'W' the write (a full disk); 'I' hands back bound images
// to save beside the output, written after it as "name=bytes;..." (their bytes only
// when not in a dry run, as a drawing's).
class FakeConverter : public FileConverter {
 public:
  explicit FakeConverter(std::string tag) : tag_(std::move(tag)) {}
  using FileConverter::Check;
  using FileConverter::Convert;

  bool Check(ByteSpan bytes, FailureReason* why) override {
    bool ok = !bytes.empty() && bytes[0] != 'X';
    if (!ok && why) *why = FailureReason::Of(FailureReason::Kind::WrongKind, "fake");
    return ok;
  }
  ConvertOutcome Convert(ByteSpan bytes, ByteSink& sink, const ConversionRules&, const ConvertOptions& options,
                         MoveReport* moves, FailureReason* why) override {
    if (bytes.empty()) {
      *why = FailureReason::Of(FailureReason::Kind::Io, "");
      return ConvertOutcome::ReadFailed;
    }
    if (moves) moves->version = bytes[0];
    if (bytes[0] == 'R') {
      *why = FailureReason::Of(FailureReason::Kind::Truncated, "File I/O Error");
      return ConvertOutcome::ReadFailed;
    }
    if (bytes[0] == 'W') {
      *why = FailureReason::Of(FailureReason::Kind::Io, "");
      why->io = IoError{IoErrorKind::DiskFull, ""};
      return ConvertOutcome::WriteFailed;
    }
    if (bytes[0] == 'I' && moves) {
      const std::string text(bytes.begin() + 1, bytes.end());
      for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        const std::size_t eq = item.find('=');
        const std::string data = options.dryRun ? "" : item.substr(eq + 1);
        moves->imagesBeside.push_back({Utf8ToText(item.substr(0, eq)), B(data)});
        at = end + 1;
      }
    }
    if (options.dryRun) return ConvertOutcome::Written;
    Bytes out = B(tag_);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return sink.Write(out.data(), out.size()) ? ConvertOutcome::Written : ConvertOutcome::WriteFailed;
  }

 private:
  std::string tag_;
};

// A FakeConverter for every kind, tagged with its extension ("jww:") or with one tag for all.
inline ConverterSet FakeConverters(const std::string& tag = "") {
  ConverterSet set;
  for (const char* ext : {".jww", ".jws", ".jwc", ".jwk"}) {
    set.Add(std::u16string(ext, ext + 4),
            std::make_unique<FakeConverter>(tag.empty() ? std::string(ext + 1) + ":" : tag));
  }
  return set;
}

}  // namespace stratomat::testing
