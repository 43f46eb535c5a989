#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/settings.h"
#include "cli/commands.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

constexpr const char16_t* kUsage =
    u"usage: stratomat-cli convert [--settings FILE.dat] [--save-version N] --to DIR FILE...\n";

// The run's words on the terminal: messages as they stand, status texts but the
// blank ones that only clear the bar.
class ConsoleUi : public RunUi {
 public:
  void ShowMessage(const std::u16string& text) override {
    std::u16string lines = text;
    for (std::size_t p; (p = lines.find(u"\r\n")) != std::u16string::npos;) lines.replace(p, 2, u"\n");
    Print(lines + u"\n");
  }
  void SetStatusText(const std::u16string& text) override {
    if (!text.empty()) Print(text + u"\n");
  }
  void FocusDestinationButton() override {}
};

const char16_t* StatusWord(FileResult::Status status) {
  switch (status) {
    case FileResult::Converted:
      return u"converted";
    case FileResult::Unsupported:
      return u"not converted: unsupported kind";
    case FileResult::ReadFailed:
      return u"not converted: cannot be read";
    case FileResult::WriteFailed:
      return u"not converted: cannot be written";
    case FileResult::BackupFailed:
      return u"not converted: cannot be backed up";
  }
  return u"";
}

// A folder of its own for the bound images of drawings, removed afterwards.
class ImageWorkFolder {
 public:
  ImageWorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stratomat-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ImageWorkFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::u16string Text() const { return FromFsPath(path_) + kPathSeparator; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int RunConvert(const Args& args) {
  std::u16string settings_path, destination;
  int save_version = 0;
  std::vector<std::u16string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool has_value = i + 1 < args.size();
    if (a == "--settings" && has_value) {
      settings_path = Utf8ToText(args[++i]);
    } else if (a == "--save-version" && has_value) {
      save_version = TextToInt(Utf8ToText(args[++i]));
      if (save_version < 220 || save_version > 700) {
        PrintError(u"stratomat-cli: --save-version takes a version from 220 to 700\n");
        return 2;
      }
    } else if (a == "--to" && has_value) {
      destination = Utf8ToText(args[++i]);
    } else if (!a.empty() && a[0] == '-') {
      PrintError(kUsage);
      return 2;
    } else {
      files.push_back(Utf8ToText(a));
    }
  }
  if (destination.empty() || files.empty()) {
    PrintError(kUsage);
    return 2;
  }
  Settings settings;
  if (!settings_path.empty()) {
    if (!FileExistsAt(settings_path)) {
      PrintError(u"stratomat-cli: no settings file at " + settings_path + u"\n");
      return 2;
    }
    LoadSettings(settings_path, settings);
  }

  // One run per source folder, in the order the folders first appear.
  std::vector<RunRequest> requests;
  for (const std::u16string& file : files) {
    std::filesystem::path p = ToFsPath(file);
    std::u16string folder = FromFsPath(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."));
    std::u16string name = FromFsPath(p.filename());
    auto it = std::find_if(requests.begin(), requests.end(),
                           [&](const RunRequest& r) { return r.sourceFolder == folder; });
    if (it == requests.end()) {
      requests.push_back(RunRequest{folder, destination, {}});
      it = requests.end() - 1;
    }
    it->names.push_back(name);
  }

  ImageWorkFolder images;
  ConverterSet converters = MakeConverterSet(images.Text(), save_version);
  ConsoleUi ui;
  bool all_converted = true;
  for (const RunRequest& request : requests) {
    RunReport report = RunConversion(request, converters, settings.rules, ui);
    if (report.refused) return 2;
    for (const FileResult& result : report.files) {
      std::u16string line = JoinPath(request.sourceFolder, result.name) + u": " + StatusWord(result.status);
      if (!result.reason.empty() && result.status != FileResult::Converted) line += u" (" + Utf8ToText(result.reason) + u")";
      Print(line + u"\n");
      if (result.status != FileResult::Converted) all_converted = false;
    }
  }
  return all_converted ? 0 : 1;
}

}  // namespace stratomat::cli
