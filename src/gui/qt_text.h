#pragma once

#include <QString>
#include <string>

namespace stratomat {

// The core keeps text as UTF-16; these are the only crossings to Qt's strings.
inline QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }
inline QString ToQString(const char16_t* text) { return QString::fromUtf16(text); }
inline std::u16string ToText(const QString& text) { return text.toStdU16String(); }

}  // namespace stratomat
