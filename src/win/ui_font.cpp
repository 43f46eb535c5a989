#include "win/ui_font.h"

#include "win/dpi.h"

namespace stratomat::win {
namespace {

struct Search {
  const wchar_t* wanted = nullptr;  // null: any Shift-JIS family
  std::wstring found;
};

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  // Vertical-writing families ("@…") draw rotated glyphs.
  if (font->lfFaceName[0] == L'@') return 1;
  if (search->wanted && lstrcmpiW(font->lfFaceName, search->wanted) != 0) return 1;
  search->found = font->lfFaceName;
  return 0;
}

std::wstring FindFamily(HDC dc, const wchar_t* wanted) {
  LOGFONTW query{};
  query.lfCharSet = wanted ? DEFAULT_CHARSET : SHIFTJIS_CHARSET;
  if (wanted) lstrcpynW(query.lfFaceName, wanted, LF_FACESIZE);
  Search search{wanted, {}};
  EnumFontFamiliesExW(dc, &query, NoteFamily, reinterpret_cast<LPARAM>(&search), 0);
  return search.found;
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
  static const std::wstring family = ChooseFamily();
  return family;
}

HFONT MakeUiFont(UINT dpi, bool smaller) {
  LOGFONTW font{};
  font.lfHeight = -Scale(smaller ? 11 : 12, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(font.lfFaceName, JapaneseUiFamily().c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

}  // namespace stratomat::win
