#include "app/file_summary.h"

#include <algorithm>

#include "app/listing.h"
#include "jws/jws_data.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "oldjw/layer_bytes.h"
#include "util/paths.h"

namespace stratomat {
namespace {

int Count(std::size_t n) { return static_cast<int>(n); }

void CountAttributes(TJwwEntities& model, int jwVer, FileSummary& summary) {
  ForEachMappedAttribute(model, jwVer, [&](TEntJwwAttr& att) {
    unsigned code = static_cast<unsigned>(att.nLayer) + static_cast<unsigned>(att.nGLayer) * 16;
    ++summary.attributesPerLayer[code > 255 ? 255 : code];
  });
}

void SummarizeLists(TJwwEntities& model, FileSummary& summary) {
  summary.entities = {{"line", Count(model.EntLine.size())},   {"arc", Count(model.EntEnko.size())},
                      {"point", Count(model.EntTen.size())},   {"text", Count(model.EntMoji.size())},
                      {"dimension", Count(model.EntSunpo.size())}, {"solid", Count(model.EntSolid.size())},
                      {"block", Count(model.EntBlock.size())}};
  summary.blockDefinitions = Count(model.EntBlockDef.size());
  summary.reachableBlockDefinitions = model.EntBlockNum;
}

template <typename OldModel>
void CountLayerBytes(OldModel& model, FileSummary& summary) {
  ForEachMappedLayerByte(model, [&](std::uint8_t& lay) { ++summary.attributesPerLayer[lay]; });
}

bool Fail(const FailureReason& reason, std::string* error) {
  if (error) *error = DescribeFailure(reason);
  return false;
}

// A backup holds whatever kind it was made from: the first model that recognises the
// content names the kind.
std::u16string KindByContent(const std::u16string& path) {
  if (TJwwData().FileCheck(path)) return u".jww";
  if (TJwsData().FileCheck(path)) return u".jws";
  if (TJwcData().FileCheck(path)) return u".jwc";
  if (TJwkData().FileCheck(path)) return u".jwk";
  return {};
}

}  // namespace

bool SummarizeFile(const std::u16string& path, FileSummary& summary, std::string* error) {
  summary = FileSummary{};
  try {
    summary.kind = FileExtLower(path);
  } catch (const InvalidPathError&) {
    if (error) *error = "invalid file name";
    return false;
  }
  if (summary.kind == u".bak") {
    summary.kind = KindByContent(path);
    if (summary.kind.empty()) {
      if (error) *error = FileExistsAt(path) ? "a backup of no Jw_cad file kind" : "not found";
      return false;
    }
  }
  const FileInfo info = summary.kind == u".jws" || summary.kind == u".jww" || summary.kind == u".jwc" ||
                                summary.kind == u".jwk"
                            ? ReadFileInfoAs(path, summary.kind)
                            : FileInfo{};
  summary.version = info.version;
  summary.memo = info.memo;
  if (summary.kind == u".jww") {
    TJwwData JWW;
    JWW.BindImageExr = true;  // the list only: nothing is extracted
    if (!JWW.FileCheck(path)) return Fail(JWW.LastFailure(), error);
    if (!JWW.FileIn(path)) return Fail(JWW.LastFailure(), error);
    SummarizeLists(JWW, summary);
    summary.boundImages = Count(JWW.BindImage.size());
    CountAttributes(JWW, JWW.Enthd.jwVer, summary);
  } else if (summary.kind == u".jws") {
    TJwsData JWS;
    if (!JWS.FileCheck(path)) return Fail(JWS.LastFailure(), error);
    if (!JWS.FileIn(path)) return Fail(JWS.LastFailure(), error);
    SummarizeLists(JWS, summary);
    CountAttributes(JWS, JWS.Enthd.jwVer, summary);
  } else if (summary.kind == u".jwc") {
    TJwcData JWC;
    if (!JWC.FileCheck(path)) return Fail(JWC.LastFailure(), error);
    if (!JWC.FileIn(path)) return Fail(JWC.LastFailure(), error);
    summary.entities = {{"line", JWC.lineN}, {"arc", JWC.arcN}, {"point", JWC.tenN},
                        {"temporary point", std::clamp(JWC.Enthd.vtenCount, 0, 100)}, {"text", JWC.mojiN}};
    CountLayerBytes(JWC, summary);
  } else if (summary.kind == u".jwk") {
    TJwkData JWK;
    if (!JWK.FileCheck(path)) return Fail(JWK.LastFailure(), error);
    if (!JWK.FileIn(path)) return Fail(JWK.LastFailure(), error);
    summary.entities = {{"line", JWK.lineN}, {"arc", JWK.arcN}, {"point", JWK.tenN}, {"text", JWK.mojiN}};
    CountLayerBytes(JWK, summary);
  } else {
    if (error) *error = FolderExistsAt(path) ? "a folder, not a file" : "not a Jw_cad file kind (.jww, .jws, .jwc, .jwk, .bak)";
    return false;
  }
  return true;
}

}  // namespace stratomat
