/*
 * Reads and writes the settings file as a fixed sequence of lines, each bound by Layout to one
 * Settings field through a LineSlot's load and save functions. Loading splits the bytes into lines
 * and checks that every rule line is present and a number; it takes the rules only then.
 * Window-state and folder lines pass their own checks one by one. LoadSettingsAtStartUp moves a
 * file found not to be settings aside under an unused name. Writing emits the same slots in the
 * same order as ANSI text with CR LF, and folders as hexadecimal UTF-8.
 */
#include "app/settings.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "util/code_page.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat {
namespace {

// A real settings file is a few kilobytes; anything past this is not ours to read.
constexpr std::size_t kMaxSettingsBytes = 4u << 20;

// One line of the file, in order: how to read it into and write it from Settings.
// Window-state numbers carry the range in which they are used; rule numbers do not
// (values outside -1..15 act as "no change").
struct LineSlot {
  // Kind picks the checks LoadSettings applies: State needs a number within min..max, Folder must
  // decode, and Rule lines are taken all together or not at all.
  enum Kind { State, Folder, Rule };
  Kind kind = State;
  std::function<void(Settings&, const std::u16string&)> load;
  std::function<std::u16string(Settings&)> save;
  int min = INT32_MIN;
  int max = INT32_MAX;
};

LineSlot StateNumber(int Settings::*field, int min, int max) {
  return {LineSlot::State, [field](Settings& s, const std::u16string& line) { s.*field = TextToInt(line); },
          [field](Settings& s) { return IntToText(s.*field); }, min, max};
}

// For fields a pointer to member cannot name, such as an element of columnWidths or a rule number.
LineSlot StateNumber(std::function<std::int32_t&(Settings&)> ref, int min, int max) {
  return {LineSlot::State, [ref](Settings& s, const std::u16string& line) { ref(s) = TextToInt(line); },
          [ref](Settings& s) { return IntToText(ref(s)); }, min, max};
}

LineSlot RuleNumber(std::function<std::int32_t&(Settings&)> ref) {
  return {LineSlot::Rule, [ref](Settings& s, const std::u16string& line) { ref(s) = TextToInt(line); },
          [ref](Settings& s) { return IntToText(ref(s)); }};
}

LineSlot Folder(std::u16string Settings::*field) {
  return {LineSlot::Folder, [field](Settings& s, const std::u16string& line) { s.*field = DecodeFolderText(line); },
          [field](Settings& s) { return EncodeFolderText(s.*field); }};
}

// Screen coordinates and sizes a window can sensibly have.
constexpr int kMaxCoordinate = 100000;
constexpr int kMaxExtent = 100000;

const std::vector<LineSlot>& Layout() {
  static const std::vector<LineSlot> slots = [] {
    std::vector<LineSlot> v;
    v.push_back(StateNumber(&Settings::windowLeft, -kMaxCoordinate, kMaxCoordinate));
    v.push_back(StateNumber(&Settings::windowTop, -kMaxCoordinate, kMaxCoordinate));
    v.push_back(StateNumber(&Settings::windowWidth, 200, kMaxExtent));
    v.push_back(StateNumber(&Settings::windowHeight, 150, kMaxExtent));
    v.push_back(StateNumber(&Settings::paneWidth, 0, kMaxExtent));
    v.push_back(Folder(&Settings::sourceFolder));
    v.push_back(Folder(&Settings::destinationFolder));
    v.push_back(StateNumber(&Settings::filterIndex, -1, kFilterCount - 1));
    for (int i = 0; i < 6; ++i) {
      v.push_back(StateNumber([i](Settings& s) -> std::int32_t& { return s.columnWidths[i]; }, 0, kMaxExtent));
    }
    v.push_back(StateNumber(&Settings::dialogLeft, -kMaxCoordinate, kMaxCoordinate));
    v.push_back(StateNumber(&Settings::dialogTop, -kMaxCoordinate, kMaxCoordinate));
    for (int i = 0; i < kRuleNumberCount; ++i) {
      v.push_back(RuleNumber([i](Settings& s) -> std::int32_t& { return RuleNumberAt(s.rules, i); }));
    }
    return v;
  }();
  return slots;
}

// True when the line is an integer text that TextToInt reads as it stands (TextToInt
// answers 0 both for "0" and for what it cannot read).
bool IsNumberLine(const std::u16string& line) {
  // A nonzero value was read. Otherwise only optional spaces, one sign, one '$' and one or more
  // zeros pass, so " -0" and "$00" are numbers while "", "-" and "$" are not.
  if (TextToInt(line) != 0) return true;
  std::size_t i = 0;
  while (i < line.size() && line[i] == u' ') ++i;
  if (i < line.size() && (line[i] == u'+' || line[i] == u'-')) ++i;
  if (i < line.size() && line[i] == u'$') ++i;
  if (i >= line.size()) return false;
  for (; i < line.size(); ++i) {
    if (line[i] != u'0') return false;
  }
  return true;
}

std::string Quoted(const std::u16string& line) {
  std::string text = TextToUtf8(line.size() > 40 ? line.substr(0, 40) + u"\u2026" : line);
  return "\"" + text + "\"";
}

// Splits at CR LF, LF or a lone CR, as text-file reading does.
std::vector<std::u16string> SplitLines(ByteSpan bytes) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  // Stops at kSettingsLineCount lines; anything after them is never decoded.
  while (i < bytes.size() && lines.size() < static_cast<std::size_t>(kSettingsLineCount)) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(AnsiBytesToText(bytes.data() + start, i - start));
      // CR LF counts as one break, so "a" then CR LF then a lone CR then "b" gives "a", "" and
      // "b".
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
      continue;
    }
    ++i;
  }
  // A last line without a break still counts; a trailing break adds no empty line.
  if (start < bytes.size() && lines.size() < static_cast<std::size_t>(kSettingsLineCount)) {
    lines.push_back(AnsiBytesToText(bytes.data() + start, bytes.size() - start));
  }
  return lines;
}

// Every value at its default but the carry option, which this file does not keep.
void ResetKeepingCarry(Settings& settings) {
  const bool carry = settings.carryLayerSettings;
  settings = Settings{};
  settings.carryLayerSettings = carry;
}

}  // namespace

SettingsLoad LoadSettings(const std::u16string& path, Settings& settings) {
  ResetKeepingCarry(settings);
  SettingsLoad result;
  // Nothing at path leaves the outcome Missing; a folder there goes on to the read.
  if (!FileExistsAt(path) && !FolderExistsAt(path)) return result;
  Bytes bytes;
  if (!ReadFilePrefix(path, kMaxSettingsBytes, bytes, &result.error)) {
    result.outcome = SettingsLoad::Unreadable;
    result.problem = IoErrorText(result.error);
    return result;
  }
  return LoadSettings(ByteSpan(bytes), settings);
}

SettingsLoad LoadSettings(ByteSpan file, Settings& settings) {
  ResetKeepingCarry(settings);
  SettingsLoad result;
  // Clamped again for callers that hand bytes in directly.
  std::vector<std::u16string> lines = SplitLines(file.first(std::min(file.size(), kMaxSettingsBytes)));
  const std::vector<LineSlot>& slots = Layout();
  result.outcome = SettingsLoad::Loaded;
  // First pass: only rule slots, stopping at the first missing or non-number line, whose 1-based
  // number becomes badLine.
  for (std::size_t i = 0; i < slots.size() && result.outcome == SettingsLoad::Loaded; ++i) {
    if (slots[i].kind != LineSlot::Rule) continue;
    if (i >= lines.size()) {
      result.outcome = SettingsLoad::NotSettings;
      result.badLine = static_cast<int>(i) + 1;
      result.problem = "line " + std::to_string(i + 1) + " is missing (the file has " + std::to_string(lines.size()) +
                       " lines; a settings file has " + std::to_string(kSettingsLineCount) + ")";
    } else if (!IsNumberLine(lines[i])) {
      result.outcome = SettingsLoad::NotSettings;
      result.badLine = static_cast<int>(i) + 1;
      result.problem = "line " + std::to_string(i + 1) + " is not a number: " + Quoted(lines[i]);
    }
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const LineSlot& slot = slots[i];
    // Second pass: after a failed first pass the rules keep the defaults ResetKeepingCarry set,
    // while the other lines still load.
    if (slot.kind == LineSlot::Rule && result.outcome != SettingsLoad::Loaded) continue;
    if (i >= lines.size()) continue;  // a missing window-state line keeps its default
    if (slot.kind == LineSlot::State && !IsNumberLine(lines[i])) continue;
    if (slot.kind == LineSlot::State) {
      int value = TextToInt(lines[i]);
      // Out of range keeps the default: a width of 100 is below 200, so windowWidth stays 600.
      if (value < slot.min || value > slot.max) continue;
    }
    // "?" is also the failure answer of DecodeFolderText, so only a line that truly encodes "?"
    // (3F) may load it.
    if (slot.kind == LineSlot::Folder && DecodeFolderText(lines[i]) == u"?" && lines[i] != EncodeFolderText(u"?")) {
      continue;  // not a folder line
    }
    slot.load(settings, lines[i]);
  }
  return result;
}

std::optional<DamagedSettings> LoadSettingsAtStartUp(const std::u16string& path, Settings& settings,
                                                     SettingsLoad* found) {
  SettingsLoad load = LoadSettings(path, settings);
  if (found) *found = load;
  // Missing, Loaded and Unreadable files stay where they are.
  if (load.outcome != SettingsLoad::NotSettings) return {};
  // Kept aside, never deleted: it may be the only copy of someone's rules.
  std::u16string aside;
  // Tries path.damaged, then path.damaged-2 up to -999, taking the first name with neither a file
  // nor a folder there.
  for (int n = 1; n < 1000; ++n) {
    std::u16string candidate = path + u".damaged" + (n == 1 ? u"" : u"-" + IntToText(n));
    if (!FileExistsAt(candidate) && !FolderExistsAt(candidate)) {
      aside = candidate;
      break;
    }
  }
  // Stands as the error when no name was free, since ReplaceFile is then never called.
  IoError error{IoErrorKind::Exists, "every name beside it is taken"};
  const bool renamed = !aside.empty() && platform::ReplaceFile(path, aside, &error);
  // A rename that could not be made durable has still happened.
  const bool moved = renamed || (!aside.empty() && FileExistsAt(aside) && !FileExistsAt(path));
  return DamagedSettings{path, load.badLine, moved ? aside : u"", moved ? IoError{} : error};
}

void WriteSettings(ByteWriter& out, const Settings& settings) {
  Settings values = settings;  // the slots reach fields through mutable references
  for (const LineSlot& slot : Layout()) {
    // Each slot in Layout order, so line n of the file is slot n, and each line ends in CR LF.
    out.PutBytes(TextToAnsiBytes(slot.save(values)));
    out.PutByte('\r');
    out.PutByte('\n');
  }
}

bool SaveSettings(const std::u16string& path, const Settings& settings) {
  return ReplaceFileDurably(path, [&](ByteWriter& out) { WriteSettings(out, settings); });
}

std::u16string EncodeFolderText(const std::u16string& text) {
  static const char16_t* const kHex = u"0123456789ABCDEF";
  std::string utf8 = TextToUtf8(text);
  std::u16string out;
  out.reserve(utf8.size() * 2);
  // Two upper-case hex digits per byte, so "C:" becomes "433A"; the output stops at the first NUL
  // byte.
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
  // Each pair of characters gives one byte; an odd last character ends the text with a NUL, so
  // "433" decodes to "C".
  for (std::size_t i = 0; i < line.size(); i += 2) {
    if (i + 1 >= line.size()) {
      bytes.push_back('\0');
      break;
    }
    bytes.push_back(static_cast<char>(TextToInt(u"$" + line.substr(i, 2))));
  }
  // Everything from the first NUL on is cut.
  bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  bool ok = true;
  std::u16string text = Utf8ToText(bytes, &ok);
  // Bytes that are not valid UTF-8 answer "?", which LoadSettings then refuses unless the line
  // encodes "?".
  return ok ? text : u"?";
}

}  // namespace stratomat
