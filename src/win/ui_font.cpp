/*
 * Picks, once per process, the family the window draws its text in, and makes dpi-scaled fonts of
 * it. ChooseFamily tries three named families in order, then any family enumerated with the
 * Shift-JIS charset, then the system's message font. Each enumerated candidate, collected by
 * NoteFamily into a Search, must pass DrawsNamesAndJapanese, which asks the font for glyphs of a
 * probe mixing Latin letters, a digit and Japanese characters.
 */
#include "win/ui_font.h"

#include <iterator>
#include <vector>

#include "win/dpi.h"

namespace stratomat::win {
namespace {

// Passed to the enumeration callback through its LPARAM. It collects the accepted face names in
// enumeration order.
struct Search {
  const wchar_t* wanted = nullptr;  // null: every Shift-JIS family
  std::vector<std::wstring> found;
};

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  // Vertical-writing families ("@…") draw rotated glyphs.
  if (font->lfFaceName[0] == L'@') return 1;
  // Enumeration can report other faces than the one asked for; the case-insensitive compare keeps
  // only the named family.
  if (search->wanted && lstrcmpiW(font->lfFaceName, search->wanted) != 0) return 1;
  search->found.emplace_back(font->lfFaceName);
  // Returning nonzero keeps the enumeration going over every family.
  return 1;
}

// Some families with Shift-JIS glyphs have no Latin letters (Droid Sans Fallback).
bool DrawsNamesAndJapanese(HDC dc, const std::wstring& family) {
  LOGFONTW wanted{};
  wanted.lfHeight = -12;
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, family.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&wanted);
  HGDIOBJ old = SelectObject(dc, font);
  const wchar_t probe[] = L"Av1.図ファイル（）";
  // One slot per probe character, the terminating null excluded.
  WORD glyphs[std::size(probe) - 1] = {};
  GetGlyphIndicesW(dc, probe, static_cast<int>(std::size(glyphs)), glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteObject(font);
  for (WORD glyph : glyphs) {
    // With GGI_MARK_NONEXISTING_GLYPHS a missing glyph reads 0xFFFF, and a single missing
    // character rejects the family.
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

std::wstring FindFamily(HDC dc, const wchar_t* wanted) {
  LOGFONTW query{};
  // A named family is looked for in every charset. Without a name, only families offering the
  // Shift-JIS charset are listed.
  query.lfCharSet = wanted ? DEFAULT_CHARSET : SHIFTJIS_CHARSET;
  if (wanted) lstrcpynW(query.lfFaceName, wanted, LF_FACESIZE);
  Search search{wanted, {}};
  EnumFontFamiliesExW(dc, &query, NoteFamily, reinterpret_cast<LPARAM>(&search), 0);
  for (const std::wstring& family : search.found) {
    if (DrawsNamesAndJapanese(dc, family)) return family;
  }
  return {};
}

std::wstring ChooseFamily() {
  HDC dc = GetDC(nullptr);
  std::wstring family;
  for (const wchar_t* wanted : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}) {
    family = FindFamily(dc, wanted);
    if (!family.empty()) break;
  }
  if (family.empty()) family = FindFamily(dc, nullptr);
  ReleaseDC(nullptr, dc);
  if (family.empty()) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    family = metrics.lfMessageFont.lfFaceName;
  }
  return family;
}

}  // namespace

const std::wstring& JapaneseUiFamily() {
  // A function-local static: chosen on the first call only, with initialisation that is
  // thread-safe in C++11, and the same string returned afterwards.
  static const std::wstring family = ChooseFamily();
  return family;
}

HFONT MakeUiFont(UINT dpi, bool smaller) {
  LOGFONTW font{};
  // A negative height asks for the character height in pixels rather than the cell height.
  font.lfHeight = -Scale(smaller ? 11 : 12, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(font.lfFaceName, JapaneseUiFamily().c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

}  // namespace stratomat::win
