/*
 * Reads and writes WindowOptions as "key=value" lines, driven by one table in which each entry
 * pairs a key name with a saver and a loader bound to a member pointer. Saving writes a
 * "[General]" header and then every key in table order as UTF-8, through a durable replace.
 * Loading reads a bounded prefix, splits it on CR or LF, and hands each value to the loader of the
 * same name, which ignores any value it does not accept. ChooseAppFiles decides where the settings
 * file and the image work folder live.
 */
#include "ui/window_options.h"

#include <functional>
#include <vector>

#include "util/code_page.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat {
namespace {

// Only this many bytes are read, so lines past them keep their defaults.
constexpr std::size_t kMaxOptionsBytes = 64 * 1024;
constexpr int kMaxExtent = 100000;

struct Key {
  const char16_t* name;
  std::function<std::u16string(const WindowOptions&)> save;
  std::function<void(WindowOptions&, const std::u16string&)> load;
};

Key Flag(const char16_t* name, bool WindowOptions::*field) {
  return {name, [field](const WindowOptions& o) { return std::u16string(o.*field ? u"true" : u"false"); },
          [field](WindowOptions& o, const std::u16string& v) {
            // Anything but exactly "true" or "false", such as "True" or "1", leaves the field as
            // it was.
            if (v == u"true" || v == u"false") o.*field = v == u"true";
          }};
}

Key Extent(const char16_t* name, int WindowOptions::*field) {
  return {name, [field](const WindowOptions& o) { return IntToText(o.*field); },
          [field](WindowOptions& o, const std::u16string& v) {
            const int n = TextToInt(v);
            // Turning n back into text and comparing rejects any text that is not its number's own
            // form, such as "0800" or "12px"; values outside 0..kMaxExtent are dropped too.
            if (IntToText(n) == v && n >= 0 && n <= kMaxExtent) o.*field = n;
          }};
}

const std::vector<Key>& Keys() {
  // Built once on first use; its order is the order lines are saved in.
  static const std::vector<Key> keys = {
      Flag(u"carryLayerSettings", &WindowOptions::carryLayerSettings),
      Flag(u"layersByName", &WindowOptions::byNames),
      Extent(u"settingsDialogWidth", &WindowOptions::settingsDialogWidth),
      Extent(u"settingsDialogHeight", &WindowOptions::settingsDialogHeight),
      Extent(u"previewDialogWidth", &WindowOptions::previewDialogWidth),
      Extent(u"previewDialogHeight", &WindowOptions::previewDialogHeight),
  };
  return keys;
}

}  // namespace

std::u16string OptionsFileBeside(const std::u16string& settingsFile) { return ReplaceFileExt(settingsFile, u".ini"); }

WindowOptions LoadWindowOptions(const std::u16string& path) {
  WindowOptions options;
  Bytes bytes;
  // A missing or unreadable file gives all defaults.
  if (!FileExistsAt(path) || !ReadFilePrefix(path, kMaxOptionsBytes, bytes)) return options;
  bool ok = true;
  const std::u16string text = Utf8ToText(std::string(bytes.begin(), bytes.end()), &ok);
  if (!ok) return options;  // not a file this program wrote
  std::size_t start = 0;
  while (start < text.size()) {
    // With CRLF endings, the gap between CR and LF becomes an empty line, which has no '=' and is
    // skipped.
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = text.substr(start, end - start);
    // This steps past the break; on the last line end equals size, so start passes size and the
    // loop ends.
    start = end + 1;
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) continue;
    const std::u16string name = line.substr(0, equals);
    for (const Key& key : Keys()) {
      // Names match exactly, with no trimming or case folding; a key repeated in the file is
      // loaded each time, so the last accepted value wins.
      if (name == key.name) key.load(options, line.substr(equals + 1));
    }
  }
  return options;
}

bool SaveWindowOptions(const std::u16string& path, const WindowOptions& options) {
  // Loading skips this header because it has no '='.
  std::u16string text = u"[General]\n";
  for (const Key& key : Keys()) text += std::u16string(key.name) + u"=" + key.save(options) + u"\n";
  const std::string utf8 = TextToUtf8(text);
  return ReplaceFileDurably(
      path, [&](ByteWriter& out) { out.PutBytes(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()); });
}

AppFiles ChooseAppFiles(const std::u16string& besideSettings, const std::u16string& besideWorkFolder,
                        const std::u16string& userSettings, const std::u16string& userWorkFolder, bool installed) {
  // The settings path with its file name cut off, keeping the trailing separator.
  const std::u16string folder = besideSettings.substr(0, besideSettings.size() - FileNameOf(besideSettings).size());
  const bool present = FileExistsAt(besideSettings);
  if (!installed && CanCreateFileIn(folder)) {
    // Read-only here only when an existing file is marked read-only.
    return {besideSettings, besideWorkFolder, present && platform::IsReadOnlyFile(besideSettings)};
  }
  // Someone's rules beside a program in a folder it cannot write: used, not ignored.
  if (!installed && present) return {besideSettings, userWorkFolder, true};
  // Installed copies always land here, as do others that cannot write beside the program and find
  // no settings file there.
  return {userSettings, userWorkFolder, false};
}

}  // namespace stratomat
