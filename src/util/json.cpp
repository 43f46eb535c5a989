/*
 * Builds JSON literals: strings escaped over their UTF-8 bytes, and numbers in shortest form.
 */
#include "util/json.h"

#include <cmath>

#include "util/text.h"

namespace stratomat {

std::string JsonString(const std::u16string& text) {
  std::string out = "\"";
  // Escaping works on UTF-8 bytes, so bytes of 0x80 and above pass unchanged; the unsigned char
  // cast keeps them out of the control-character branch.
  for (char c : TextToUtf8(text)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// JSON has no infinities or NaN.
std::string JsonNumber(double value) { return std::isfinite(value) ? ShortestRealText(value) : "null"; }

}  // namespace stratomat
