// The drawing reader and writer on any bytes, and the streamed conversion beside them:
// whatever the model does with the bytes, the stream must do the same. Both write their
// lists through the one list writer; what differs is how they read, visit and map.
#include "app/jw_layer_moves.h"
#include "jw_format_target.h"
#include "jww/drawing_stream.h"
#include "jww/jww_data.h"

namespace stratomat::fuzz {
namespace {

// Moves every layer one group on, so that mapping and the flow are exercised too.
ConversionRules GroupShift() {
  ConversionRules rules;
  rules.mode = ByLayerGroup;
  for (int g = 0; g < 16; ++g) rules.groupRules[static_cast<std::size_t>(g)] = {(g + 1) % 16, -1};
  return rules;
}

template <class Drawing>
bool ConvertInMemory(Drawing& drawing, TJwwData& settings, const std::uint8_t* data, std::size_t size, Bytes& out,
                     std::vector<LayerMove>& moves) {
  settings.BindImageExp = settings.BindImageExr = true;  // the images go through, as in a conversion
  if (!drawing.FileInMemory(data, size)) return false;
  const ConversionRules rules = GroupShift();
  std::optional<LayerFlow> flow = FlowOf(drawing, settings.Enthd.jwVer, rules);
  if (!flow) Finding("a drawing that was read could not be read again");
  moves = flow->Moves();
  MapLayers(drawing, settings.Enthd.jwVer, rules);
  settings.SetFileOutOption(settings.MojiEncode ? kOutUnicode : 0);
  MemorySink sink;
  if (!drawing.FileOut(sink, settings.Enthd.jwVer)) Finding("a drawing that was read could not be written");
  out = std::move(sink.bytes);
  return true;
}

void CheckStreamMatchesModel(const std::uint8_t* data, std::size_t size) {
  TJwwData model;
  JwwDrawingStream stream;
  Bytes by_model, by_stream;
  std::vector<LayerMove> model_moves, stream_moves;
  const bool model_read = ConvertInMemory(model, model, data, size, by_model, model_moves);
  const bool stream_read = ConvertInMemory(stream, stream.Drawing, data, size, by_stream, stream_moves);
  if (model_read != stream_read) Finding("the stream and the model disagree on reading");
  if (!model_read) {
    if (model.LastFailure().offset != stream.LastFailure().offset ||
        model.LastFailure().text != stream.LastFailure().text) {
      Finding("the stream and the model fail differently");
    }
    return;
  }
  if (by_model != by_stream) Finding("the stream writes other bytes than the model");
  if (model_moves != stream_moves) Finding("the stream counts other moves than the model");
}

}  // namespace
}  // namespace stratomat::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stratomat::fuzz::CheckJwFormat<stratomat::TJwwData>(data, size);
  stratomat::fuzz::CheckStreamMatchesModel(data, size);
  return 0;
}
