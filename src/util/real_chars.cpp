#include "util/real_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace stratomat {

#if defined(__cpp_lib_to_chars)

std::string ScientificText(long double value, int precision) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  return std::string(buf, r.ptr);
}

#else

std::string ScientificText(long double value, int precision) {
  char buf[128];
  int n = std::snprintf(buf, sizeof buf, "%.*Le", precision, value);
  return n > 0 && static_cast<std::size_t>(n) < sizeof buf ? std::string(buf, static_cast<std::size_t>(n)) : "";
}

#endif

// mingw's library reads a long double by way of double, losing the extended digits.
#if defined(__cpp_lib_to_chars) && !defined(__MINGW32__)

bool ParseRealText(std::string_view text, long double& value) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

#else

bool ParseRealText(std::string_view text, long double& value) {
  const std::string copy(text);  // strtold needs the terminator
  char* end = nullptr;
  errno = 0;
  value = std::strtold(copy.c_str(), &end);
  return !copy.empty() && errno != ERANGE && end == copy.c_str() + copy.size();
}

#endif

}  // namespace stratomat
