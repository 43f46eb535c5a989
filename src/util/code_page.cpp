#include "util/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace stratomat {
namespace {

constexpr char16_t kUndecodable = u'\u30FB';
constexpr std::uint8_t kUnencodable = '?';

// One descriptor per direction and thread, opened on first use and reused.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; returns false on an invalid or incomplete sequence,
  // leaving in/out advanced past what was converted.
  bool Run(char*& in, std::size_t& in_left, char*& out, std::size_t& out_left) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::size_t r = iconv(cd_, &in, &in_left, &out, &out_left);
    return r != static_cast<std::size_t>(-1);
  }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  thread_local Converter c("CP932", "UTF-16LE");
  return c;
}

Converter& FromCp932() {
  thread_local Converter c("UTF-16LE", "CP932");
  return c;
}

bool IsAscii(const std::u16string& text) {
  for (char16_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool IsAscii(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] >= 0x80) return false;
  }
  return true;
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Encodes one code unit (or surrogate pair) at a time only on the slow path's failures.
void EncodeSlow(const std::u16string& text, Bytes& out) {
  Converter& conv = ToCp932();
  out.clear();
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t units = 1;
    if (IsSurrogate(text[i])) {
      // CP932 has no characters outside the BMP; a pair is one unencodable character.
      if (text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) units = 2;
      out.push_back(kUnencodable);
      i += units;
      continue;
    }
    if (text[i] < 0x80) {
      out.push_back(static_cast<std::uint8_t>(text[i]));
      ++i;
      continue;
    }
    std::uint8_t in_buf[2] = {static_cast<std::uint8_t>(text[i] & 0xFF), static_cast<std::uint8_t>(text[i] >> 8)};
    char out_buf[8];
    char* in = reinterpret_cast<char*>(in_buf);
    std::size_t in_left = 2;
    char* o = out_buf;
    std::size_t out_left = sizeof out_buf;
    if (conv.Run(in, in_left, o, out_left) && in_left == 0) {
      out.insert(out.end(), out_buf, o);
    } else {
      out.push_back(kUnencodable);
    }
    ++i;
  }
}

}  // namespace

Bytes TextToAnsiBytes(const std::u16string& text) {
  Bytes out;
  if (IsAscii(text)) {
    out.assign(text.begin(), text.end());
    return out;
  }
  // Whole-text conversion first; fall back to per-character work only when it fails.
  Bytes wide = TextToWideBytes(text);
  out.resize(text.size() * 2);
  char* in = reinterpret_cast<char*>(wide.data());
  std::size_t in_left = wide.size();
  char* o = reinterpret_cast<char*>(out.data());
  std::size_t out_left = out.size();
  if (ToCp932().Run(in, in_left, o, out_left) && in_left == 0) {
    out.resize(out.size() - out_left);
    return out;
  }
  EncodeSlow(text, out);
  return out;
}

int AnsiByteLength(const std::u16string& text) {
  std::size_t nul = text.find(u'\0');
  if (nul == std::u16string::npos) return static_cast<int>(TextToAnsiBytes(text).size());
  return static_cast<int>(TextToAnsiBytes(text.substr(0, nul)).size());
}

std::u16string AnsiBytesToText(const std::uint8_t* data, std::size_t size) {
  std::size_t len = 0;
  while (len < size && data[len] != 0) ++len;
  std::u16string out;
  if (IsAscii(data, len)) {
    out.assign(data, data + len);
    return out;
  }
  Converter& conv = FromCp932();
  out.reserve(len);
  std::u16string chunk(len, u'\0');
  std::size_t pos = 0;
  while (pos < len) {
    char* in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(data + pos));
    std::size_t in_left = len - pos;
    char* o = reinterpret_cast<char*>(chunk.data());
    std::size_t out_left = chunk.size() * 2;
    bool ok = conv.Run(in, in_left, o, out_left);
    std::size_t produced = (chunk.size() * 2 - out_left) / 2;
    out.append(chunk.data(), produced);
    pos = len - in_left;
    if (ok) break;
    if (errno == E2BIG) continue;
    // Invalid or truncated sequence: one replacement for the offending byte (and its
    // trail byte when a lead byte is followed by something).
    out.push_back(kUndecodable);
    pos += (IsLeadByte(data[pos]) && pos + 1 < len) ? 2 : 1;
  }
  return out;
}

Bytes TextToWideBytes(const std::u16string& text) {
  Bytes out(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    out[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
  return out;
}

std::u16string WideBytesToText(const std::uint8_t* data, std::size_t size) {
  std::u16string out;
  out.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

}  // namespace stratomat
