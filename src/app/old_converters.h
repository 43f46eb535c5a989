#pragma once

#include <string>

#include "app/file_converter.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"

namespace stratomat {

// Converter of DOS drawings (.jwc): maps the layer byte of every line, arc, point,
// temporary point and text.
class JwcConverter : public FileConverter {
 public:
  bool Check(const std::u16string& src, FailureReason* why = nullptr) override;
  using FileConverter::Convert;
  using FileConverter::ConvertWith;
  ConvertOutcome ConvertTo(const std::u16string& src, const ConvertTarget& target, const ConversionRules& rules,
                           const ConvertOptions& options, MoveReport* moves, FailureReason* why) override;

 private:
  TJwcData drawing_;
};

// Converter of DOS figures (.jwk): maps the layer byte of every line, arc, point and text.
class JwkConverter : public FileConverter {
 public:
  bool Check(const std::u16string& src, FailureReason* why = nullptr) override;
  using FileConverter::Convert;
  using FileConverter::ConvertWith;
  ConvertOutcome ConvertTo(const std::u16string& src, const ConvertTarget& target, const ConversionRules& rules,
                           const ConvertOptions& options, MoveReport* moves, FailureReason* why) override;

 private:
  TJwkData figure_;
};

}  // namespace stratomat
