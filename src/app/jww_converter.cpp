#include "app/jww_converter.h"

#include <algorithm>

#include "jww/versions.h"
#include "util/paths.h"

namespace stratomat {

JwwConverter::JwwConverter(const std::u16string& image_folder, int save_version) : save_version_(save_version) {
  JWW.BindImageFolder = image_folder;
  JWW.BindImageExp = true;
  JWW.BindImageExr = true;
}

bool JwwConverter::Check(const std::u16string& src) { return JWW.FileCheck(src); }

ConvertOutcome JwwConverter::Convert(const std::u16string& src, const std::u16string& dst,
                                     const ConversionRules& rules, std::string* reason) {
  ConvertOutcome outcome = ConvertOutcome::Written;
  std::string failure;
  if (!JWW.FileIn(src)) {
    outcome = ConvertOutcome::ReadFailed;
    failure = JWW.LastFailure().text;
  } else {
    const int ver = save_version_ == 0 ? JWW.Enthd.jwVer : save_version_;
    // A dimension read from before 420 holds its SXF part as copies of its own
    // attribute; written in 420 or later, that part must move with it.
    ForEachMappedAttribute(JWW, std::max(JWW.Enthd.jwVer, ver),
                           [&](TEntJwwAttr& att) { MapLayerWords(rules, att.nLayer, att.nGLayer); });
    JWW.SetFileOutOption(JWW.MojiEncode ? kOutUnicode : 0);
    if (ver < kJwwMinVersion || ver > kJwwMaxVersion) {
      outcome = ConvertOutcome::WriteFailed;
      failure = "JWW-Version Error";
    } else if (!JWW.FileOut(dst, ver)) {
      outcome = ConvertOutcome::WriteFailed;
      failure = JWW.LastFailure().text;
      if (FileExistsAt(dst)) DeleteFileSafe(dst);
    }
  }
  JwwDataFree();
  if (outcome != ConvertOutcome::Written && reason) *reason = failure;
  return outcome;
}

void JwwConverter::JwwDataFree() {
  JWW.BindImageDeleteGzFile();
  JWW.BindImageDeleteNonGzFile();
  JWW.DataFree();
  JWW.BindImageInit();
}

}  // namespace stratomat
