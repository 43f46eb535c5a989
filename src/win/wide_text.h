#pragma once

#include <string>

// Text crosses into Win32 here: std::u16string in the program, wchar_t (also 16-bit on
// Windows) in the API. Lone surrogates of a name that is not valid text pass unchanged.
namespace stratomat::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string FromWide(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
inline std::u16string FromWide(const wchar_t* text) { return text ? FromWide(std::wstring(text)) : std::u16string(); }

}  // namespace stratomat::win
