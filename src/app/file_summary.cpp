/*
 * Summarizes one drawing or figure file: kind, version and memo, entity counts per type, blocks,
 * bound images, layer and group names, and attributes per layer. Both entry points go through
 * Summarize, which takes the kind from the extension (or from the content for .bak) and then loads
 * that kind's full model. Failures return false with a SummaryFailure.
 */
#include "app/file_summary.h"

#include <algorithm>

#include "app/listing.h"
#include "jws/jws_data.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "oldjw/layer_bytes.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

int Count(std::size_t n) { return static_cast<int>(n); }

// Each attribute visited is tallied under layer + 16 × group, so layer 3 of group 2 goes to slot
// 35; any code above 255 is counted in slot 255.
void CountAttributes(TJwwEntities& model, int jwVer, FileSummary& summary) {
  ForEachMappedAttribute(model, jwVer, [&](TEntJwwAttr& att) {
    unsigned code = static_cast<unsigned>(att.nLayer) + static_cast<unsigned>(att.nGLayer) * 16;
    ++summary.attributesPerLayer[code > 255 ? 255 : code];
  });
}

void SummarizeLists(TJwwEntities& model, FileSummary& summary) {
  summary.entities = {{"line", Count(model.EntLine.size())},       {"arc", Count(model.EntEnko.size())},
                      {"point", Count(model.EntTen.size())},       {"text", Count(model.EntMoji.size())},
                      {"dimension", Count(model.EntSunpo.size())}, {"solid", Count(model.EntSolid.size())},
                      {"block", Count(model.EntBlock.size())}};
  // Definitions are counted whole, but the reachable count is taken from EntBlockNum as the model
  // holds it. Members add up over every definition, and only those with ref_flag set also add to
  // the reachable members.
  summary.blockDefinitions = Count(model.EntBlockDef.size());
  summary.reachableBlockDefinitions = model.EntBlockNum;
  int members = 0, reachable = 0;
  for (const TEntJwwBlockDef& def : model.EntBlockDef) {
    members += Count(def.mNo.size());
    if (def.ref_flag) reachable += Count(def.mNo.size());
  }
  summary.blockMembers = members;
  summary.reachableBlockMembers = reachable;
}

template <typename OldModel>
void CountLayerBytes(OldModel& model, FileSummary& summary) {
  // entity is added as 0 or 1, so only bytes the visitor marks as an entity's are counted; lay, a
  // uint8_t, runs 0 to 255.
  ForEachMappedLayerByte(model, [&](std::uint8_t& lay, bool entity) { summary.attributesPerLayer[lay] += entity; });
}

// Keeps the cause; answers false.
bool Say(SummaryFailure* why, SummaryFailure::Kind kind, const FailureReason& failure = {}) {
  if (why) *why = {kind, failure};
  return false;
}

// A backup holds whatever kind it was made from: the first model that recognises the
// content names the kind.
std::u16string KindByContent(ByteSpan file) {
  // The kinds are tried in this order, so content that both the drawing and the figure models
  // accept counts as a drawing; the result is empty when no model recognises it.
  if (TJwwData().FileCheck(file)) return u".jww";
  if (TJwsData().FileCheck(file)) return u".jws";
  if (TJwcData().FileCheck(file)) return u".jwc";
  if (TJwkData().FileCheck(file)) return u".jwk";
  return {};
}

// name gives the kind; a name of no kind is refused as a folder when folder says so.
bool Summarize(const std::u16string& name, ByteSpan file, bool folder, FileSummary& summary, SummaryFailure* why) {
  auto Fail = [&](const FailureReason& failure) { return Say(why, SummaryFailure::Kind::Failure, failure); };
  if (why) *why = {};
  summary = FileSummary{};
  const std::optional<std::u16string> kind = FileExtLower(name);
  if (!kind) return Say(why, SummaryFailure::Kind::InvalidName);
  summary.kind = *kind;
  // A backup's extension does not say what kind it is, so the content decides; content that no
  // model recognises is refused as NotABackup.
  if (summary.kind == u".bak") {
    summary.kind = KindByContent(file);
    if (summary.kind.empty()) {
      return Say(why, SummaryFailure::Kind::NotABackup);
    }
  }
  const FileInfo info =
      summary.kind == u".jws" || summary.kind == u".jww" || summary.kind == u".jwc" || summary.kind == u".jwk"
          ? ReadFileInfoAs(file, summary.kind)
          : FileInfo{};
  summary.version = info.version;
  summary.memo = info.memo;
  if (summary.kind == u".jww") {
    TJwwData drawing;
    drawing.BindImageExr = true;  // the list only: nothing is extracted
    // Each kind is checked before it is read whole; if either step fails, the model's own
    // LastFailure is returned as the cause.
    if (!drawing.FileCheck(file)) return Fail(drawing.LastFailure());
    if (!drawing.FileIn(file)) return Fail(drawing.LastFailure());
    SummarizeLists(drawing, summary);
    summary.boundImages = Count(drawing.BindImage.size());
    for (const TEntJwwLayer& layer : drawing.EntLay) summary.layerNames.push_back(layer.aStrLayName);
    for (const TEntJwwLayerGroup& g : drawing.EntLgrp) summary.groups.push_back({g.aStrGLayName, g.adScale});
    CountAttributes(drawing, drawing.Enthd.jwVer, summary);
  } else if (summary.kind == u".jws") {
    TJwsData figure;
    if (!figure.FileCheck(file)) return Fail(figure.LastFailure());
    if (!figure.FileIn(file)) return Fail(figure.LastFailure());
    SummarizeLists(figure, summary);
    CountAttributes(figure, figure.Enthd.jwVer, summary);
    for (const TEntJwwLayerGroup& g : figure.EntLgrp) summary.groups.push_back({g.aStrGLayName, g.adScale});
  } else if (summary.kind == u".jwc") {
    TJwcData dosDrawing;
    if (!dosDrawing.FileCheck(file)) return Fail(dosDrawing.LastFailure());
    if (!dosDrawing.FileIn(file)) return Fail(dosDrawing.LastFailure());
    // A temporary point count outside 0..100 is reported at the nearer bound, so 250 shows as 100.
    summary.entities = {{"line", dosDrawing.lineN},
                        {"arc", dosDrawing.arcN},
                        {"point", dosDrawing.tenN},
                        {"temporary point", std::clamp(dosDrawing.Enthd.vtenCount, 0, 100)},
                        {"text", dosDrawing.mojiN}};
    CountLayerBytes(dosDrawing, summary);
    for (const TEntJwcLayer& layer : dosDrawing.EntLay) summary.layerNames.push_back(layer.name);
    for (const TEntJwcLayerGroup& g : dosDrawing.EntLgrp) summary.groups.push_back({g.name, g.scale});
  } else if (summary.kind == u".jwk") {
    TJwkData dosFigure;
    if (!dosFigure.FileCheck(file)) return Fail(dosFigure.LastFailure());
    if (!dosFigure.FileIn(file)) return Fail(dosFigure.LastFailure());
    // A DOS figure gives neither layer names nor groups, only entity and layer-byte counts.
    summary.entities = {
        {"line", dosFigure.lineN}, {"arc", dosFigure.arcN}, {"point", dosFigure.tenN}, {"text", dosFigure.mojiN}};
    CountLayerBytes(dosFigure, summary);
  } else {
    // Any other extension is refused, as Folder when the caller found a folder at the path and
    // otherwise as NotAJwKind.
    return Say(why, folder ? SummaryFailure::Kind::Folder : SummaryFailure::Kind::NotAJwKind);
  }
  return true;
}

}  // namespace

bool SummarizeFile(const std::u16string& path, FileSummary& summary, SummaryFailure* why) {
  // One read serves the kind of a backup, the header and the whole model: on a slow
  // network drive every further pass over the file would cost as much again.
  const std::optional<std::u16string> kind = FileExtLower(path);
  // A name with no extension also skips the read, since an empty optional differs from .bak, and
  // Summarize then refuses it as InvalidName.
  const bool model = kind && (*kind == u".jww" || *kind == u".jws" || *kind == u".jwc" || *kind == u".jwk");
  if (!model && kind != u".bak") {  // says why unread
    return Summarize(path, ByteSpan(), FolderExistsAt(path), summary, why);
  }
  Bytes bytes;
  IoError io;
  // After a failed read the summary still names the kind of one of the four kinds. Only a .bak
  // that does not exist is NotFound; any other failure carries the IO reason.
  if (!ReadWholeFile(path, bytes, &io)) {
    summary = FileSummary{};
    if (model) summary.kind = *kind;
    if (!model && !FileExistsAt(path)) return Say(why, SummaryFailure::Kind::NotFound);
    return Say(why, SummaryFailure::Kind::Failure, FailureReason::OfIo(io));
  }
  return Summarize(path, ByteSpan(bytes), false, summary, why);
}

// name only gives the kind: nothing is read from disk and no folder is looked for.
bool SummarizeBytes(const std::u16string& name, ByteSpan data, FileSummary& summary, SummaryFailure* why) {
  return Summarize(name, data, false, summary, why);
}

}  // namespace stratomat
