#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "win/ui_font.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// Every character of the window's texts must have a glyph in its font: kana, kanji,
// full-width forms, and the Latin letters and digits of file names and versions.
TEST(UiFontTest, DrawsJapaneseAndLatinText) {
  HFONT font = MakeUiFont(96);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  const std::wstring text = L"ファイル名変換設定（：）０Ｆ無Ver.1.10 jwcad_711.jww";
  std::vector<WORD> glyphs(text.size());
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<int>(text[i]) << " in "
                                 << testing::Utf8(FromWide(face)) << " (chosen "
                                 << testing::Utf8(FromWide(JapaneseUiFamily())) << ")";
  }
}

}  // namespace
}  // namespace stratomat::win
