#pragma once

#include <string>

#include "app/file_converter.h"
#include "jws/jws_data.h"

namespace stratomat {

// Converts Jw_cad figures (.jws): reads the figure, maps the layer of every attribute,
// writes it, and empties the model.
class JwsConverter : public FileConverter {
 public:
  // save_version: 0 writes each figure in the version read; 220..700 writes that version
  // instead, by the figure's rules (up to 230 as 230, 300 as 351). Any other value fails
  // every write.
  explicit JwsConverter(int save_version = 0);

  bool Check(const std::u16string& src, FailureReason* why = nullptr) override;
  using FileConverter::Convert;
  using FileConverter::ConvertWith;
  ConvertOutcome ConvertTo(const std::u16string& src, const ConvertTarget& target, const ConversionRules& rules,
                           const ConvertOptions& options, MoveReport* moves, FailureReason* why) override;

 private:
  TJwsData figure_;
  int save_version_;
};

}  // namespace stratomat
