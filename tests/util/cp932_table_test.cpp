// The compiled-in code page 932 against glibc's conversion, from which it was made.
// The only code that still calls iconv.
#include <cstddef>

#if defined(__GLIBC__)

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "support/test_support.h"
#include "util/code_page.h"

namespace stratomat {
namespace {

using testing::B;

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // The whole input converted, or nothing when iconv rejects any of it.
  std::optional<Bytes> operator()(Bytes in) {
    Bytes out(16);
    char* in_ptr = reinterpret_cast<char*>(in.data());
    char* out_ptr = reinterpret_cast<char*>(out.data());
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) {
      return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
  }

 private:
  iconv_t cd_;
};

// What the code page conversion must give for bytes that iconv decodes to `wide`
// (UTF-16LE), or rejects.
std::u16string ExpectedText(const std::optional<Bytes>& wide) { return wide ? WideBytesToText(*wide) : u"\u30FB"; }

TEST(Cp932Table, DecodesEverySingleByteAsIconvDoes) {
  Iconv decode("UTF-16LE", "CP932");
  for (int b = 1; b <= 0xFF; ++b) {
    Bytes in{static_cast<std::uint8_t>(b)};
    EXPECT_EQ(AnsiBytesToText(in), ExpectedText(decode(in))) << "byte " << b;
  }
}

TEST(Cp932Table, DecodesEveryDoubleByteCodeAsIconvDoes) {
  Iconv decode("UTF-16LE", "CP932");
  int characters = 0;
  for (auto [first, last] : {std::pair{0x81, 0x9F}, std::pair{0xE0, 0xFC}}) {
    for (int lead = first; lead <= last; ++lead) {
      for (int trail = 1; trail <= 0xFF; ++trail) {
        Bytes in{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
        std::optional<Bytes> wide = decode(in);
        // Every code of a lead byte is one character or one replacement.
        ASSERT_EQ(AnsiBytesToText(in), ExpectedText(wide)) << "code " << lead << " " << trail;
        if (wide) ++characters;
      }
    }
  }
  EXPECT_EQ(characters, 9604);
}

TEST(Cp932Table, EncodesEveryBmpCodePointAsIconvDoes) {
  Iconv encode("CP932", "UTF-16LE");
  int encodable = 0;
  for (int c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::u16string text(1, static_cast<char16_t>(c));
    std::optional<Bytes> code = encode(TextToWideBytes(text));
    ASSERT_EQ(TextToAnsiBytes(text), code.value_or(B("?"))) << "U+" << std::hex << c;
    if (code) ++encodable;
  }
  EXPECT_EQ(encodable, 127 + 9278);
}

}  // namespace
}  // namespace stratomat

#endif
