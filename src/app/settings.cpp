#include "app/settings.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "util/code_page.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

// A real settings file is a few kilobytes; anything past this is not ours to read.
constexpr std::size_t kMaxSettingsBytes = 4u << 20;

// One line of the file, in order: how to read it into and write it from Settings.
struct LineSlot {
  std::function<void(Settings&, const std::u16string&)> load;
  std::function<std::u16string(Settings&)> save;
};

LineSlot Number(int Settings::*field) {
  return {[field](Settings& s, const std::u16string& line) { s.*field = TextToInt(line); },
          [field](Settings& s) { return IntToText(s.*field); }};
}

LineSlot Number(std::function<std::int32_t&(Settings&)> ref) {
  return {[ref](Settings& s, const std::u16string& line) { ref(s) = TextToInt(line); },
          [ref](Settings& s) { return IntToText(ref(s)); }};
}

LineSlot Folder(std::u16string Settings::*field) {
  return {[field](Settings& s, const std::u16string& line) { s.*field = DecodeFolderText(line); },
          [field](Settings& s) { return EncodeFolderText(s.*field); }};
}

void AddTarget(std::vector<LineSlot>& slots, std::function<LayerTarget&(Settings&)> target) {
  slots.push_back(Number([target](Settings& s) -> std::int32_t& { return target(s).lgrp; }));
  slots.push_back(Number([target](Settings& s) -> std::int32_t& { return target(s).lay; }));
}

const std::vector<LineSlot>& Layout() {
  static const std::vector<LineSlot> slots = [] {
    std::vector<LineSlot> v;
    v.push_back(Number(&Settings::windowLeft));
    v.push_back(Number(&Settings::windowTop));
    v.push_back(Number(&Settings::windowWidth));
    v.push_back(Number(&Settings::windowHeight));
    v.push_back(Number(&Settings::paneWidth));
    v.push_back(Folder(&Settings::sourceFolder));
    v.push_back(Folder(&Settings::destinationFolder));
    v.push_back(Number(&Settings::filterIndex));
    for (int i = 0; i < 6; ++i) {
      v.push_back(Number([i](Settings& s) -> std::int32_t& { return s.columnWidths[i]; }));
    }
    v.push_back(Number(&Settings::dialogLeft));
    v.push_back(Number(&Settings::dialogTop));
    v.push_back(Number([](Settings& s) -> std::int32_t& { return s.rules.mode; }));
    AddTarget(v, [](Settings& s) -> LayerTarget& { return s.rules.allRule; });
    for (int i = 0; i < 16; ++i) AddTarget(v, [i](Settings& s) -> LayerTarget& { return s.rules.groupRules[i]; });
    for (int i = 0; i < 16; ++i) AddTarget(v, [i](Settings& s) -> LayerTarget& { return s.rules.layerRules[i]; });
    for (int i = 0; i < 256; ++i) AddTarget(v, [i](Settings& s) -> LayerTarget& { return s.rules.pairRules[i]; });
    return v;
  }();
  return slots;
}

// Splits at CR LF, LF or a lone CR, as text-file reading does.
std::vector<std::u16string> SplitLines(const Bytes& bytes) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size() && lines.size() < static_cast<std::size_t>(kSettingsLineCount)) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(AnsiBytesToText(bytes.data() + start, i - start));
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
      continue;
    }
    ++i;
  }
  if (start < bytes.size() && lines.size() < static_cast<std::size_t>(kSettingsLineCount)) {
    lines.push_back(AnsiBytesToText(bytes.data() + start, bytes.size() - start));
  }
  return lines;
}

}  // namespace

void LoadSettings(const std::u16string& path, Settings& settings) {
  settings = Settings{};
  if (!FileExistsAt(path)) return;
  Bytes bytes;
  if (!ReadFilePrefix(path, kMaxSettingsBytes, bytes)) return;
  std::vector<std::u16string> lines = SplitLines(bytes);
  const std::vector<LineSlot>& slots = Layout();
  const std::u16string empty;
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i].load(settings, i < lines.size() ? lines[i] : empty);
}

bool SaveSettings(const std::u16string& path, const Settings& settings) {
  const std::u16string temp = path + u".tmp";
  Settings values = settings;  // the slots reach fields through mutable references
  bool written = WriteFileOrRemove(temp, [&](ByteWriter& out) {
    for (const LineSlot& slot : Layout()) {
      out.PutBytes(TextToAnsiBytes(slot.save(values)));
      out.PutByte('\r');
      out.PutByte('\n');
    }
  });
  if (!written) return false;
  if (std::rename(TextToUtf8(temp).c_str(), TextToUtf8(path).c_str()) != 0) {
    DeleteFileSafe(temp);
    return false;
  }
  return true;
}

std::u16string EncodeFolderText(const std::u16string& text) {
  static const char16_t* const kHex = u"0123456789ABCDEF";
  std::string utf8 = TextToUtf8(text);
  std::u16string out;
  out.reserve(utf8.size() * 2);
  for (char ch : utf8) {
    auto b = static_cast<std::uint8_t>(ch);
    if (b == 0) break;
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0x0F]);
  }
  return out;
}

std::u16string DecodeFolderText(const std::u16string& line) {
  std::string bytes;
  bytes.reserve(line.size() / 2 + 1);
  for (std::size_t i = 0; i < line.size(); i += 2) {
    if (i + 1 >= line.size()) {
      bytes.push_back('\0');
      break;
    }
    bytes.push_back(static_cast<char>(TextToInt(u"$" + line.substr(i, 2))));
  }
  bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  bool ok = true;
  std::u16string text = Utf8ToText(bytes, &ok);
  return ok ? text : u"?";
}

}  // namespace stratomat
