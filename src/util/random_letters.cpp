#include "util/random_letters.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "util/platform.h"

namespace stratomat {

std::u16string RandomLetters(int count) {
  // random_device alone has been predictable on some mingw runtimes; the clock and the
  // process id keep two processes apart regardless.
  static thread_local std::mt19937_64 random{
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
      (platform::CurrentProcessId() << 32)};
  static const char16_t* const kLetters = u"abcdefghijklmnopqrstuvwxyz0123456789";
  std::u16string letters;
  for (int i = 0; i < count; ++i) letters.push_back(kLetters[random() % 36]);
  return letters;
}

}  // namespace stratomat
