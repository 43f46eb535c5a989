#include "util/path_text.h"

#include <cstdint>

#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr char16_t kKeptBase = 0xDC00;

bool IsKept(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t ValidSequence(std::string_view s, std::size_t i) {
  auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b = at(i);
  if (b < 0x80) return 1;
  std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  }
  std::uint8_t b1 = at(i + 1);
  if (b == 0xE0 && b1 < 0xA0) return 0;                  // overlong
  if (b == 0xED && b1 >= 0xA0) return 0;                 // a surrogate
  if (b == 0xF0 && b1 < 0x90) return 0;                  // overlong
  if (b == 0xF4 && b1 >= 0x90) return 0;                 // beyond U+10FFFF
  return n;
}

}  // namespace

std::u16string PathBytesToText(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t n = ValidSequence(bytes, i);
    if (n == 0) {
      out.push_back(static_cast<char16_t>(kKeptBase + static_cast<std::uint8_t>(bytes[i])));
      ++i;
      continue;
    }
    out += Utf8ToText(bytes.substr(i, n));
    i += n;
  }
  return out;
}

std::string PathTextToBytes(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsKept(text[i])) continue;
    out += TextToUtf8(text.substr(start, i - start));
    if (i < text.size()) out.push_back(static_cast<char>(text[i] - kKeptBase));
    start = i + 1;
  }
  return out;
}

bool HasKeptBytes(const std::u16string& text) {
  for (char16_t c : text) {
    if (IsKept(c)) return true;
  }
  return false;
}

namespace {

std::u16string DisplayElement(const std::u16string& element) {
  if (!HasKeptBytes(element)) return element;
  std::string bytes = PathTextToBytes(element);
  std::u16string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<std::uint8_t>(bytes[i]);
    std::size_t n = IsLeadByte(b) && i + 1 < bytes.size() ? 2 : 1;
    auto data = reinterpret_cast<const std::uint8_t*>(bytes.data() + i);
    std::u16string c = b == 0 ? std::u16string(1, u'\uFFFD') : AnsiBytesToText(data, n);
    // The code page's own U+30FB is 81 45; any other U+30FB marks bytes it could not read.
    bool undecodable = c == u"\u30FB" && !(n == 2 && b == 0x81 && data[1] == 0x45);
    out += undecodable || c.empty() ? std::u16string(1, u'\uFFFD') : c;
    i += n;
  }
  return out;
}

}  // namespace

std::u16string DisplayPathText(const std::u16string& text) {
  if (!HasKeptBytes(text)) return text;
  // Element by element: a UTF-8 folder above a code page 932 name stays as it is. Only
  // '/' can end an element here ('\\' is a trail byte of code page 932).
  std::u16string out;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = text.find(u'/', start);
    out += DisplayElement(text.substr(start, slash == std::u16string::npos ? std::u16string::npos : slash - start));
    if (slash == std::u16string::npos) break;
    out.push_back(u'/');
    start = slash + 1;
  }
  return out;
}

}  // namespace stratomat
