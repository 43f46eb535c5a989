// A whole drawing in memory, as a conversion handles it: read, map every layer, write.
// The model and the stream side by side.
#include <benchmark/benchmark.h>

#include "app/model_converter.h"
#include "sample_model.h"

namespace stratomat {
namespace {

Bytes SampleBytes(std::size_t entities) {
  TJwwData drawing;
  bench::FillSampleDrawing(drawing, entities);
  MemorySink sink;
  if (!drawing.FileOut(sink, 600)) std::abort();
  return sink.bytes;
}

void BM_ReadDrawing(benchmark::State& state) {
  const Bytes input = SampleBytes(static_cast<std::size_t>(state.range(0)));
  TJwwData drawing;
  for (auto _ : state) {
    if (!drawing.FileInMemory(input.data(), input.size())) state.SkipWithError("not read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_ReadDrawing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

ConversionRules ReversedGroups() {
  ConversionRules rules;
  ResetConversionRules(rules);
  rules.mode = ByLayerGroup;
  for (int g = 0; g < 16; ++g) rules.groupRules[g] = {15 - g, -1};
  return rules;
}

// Read, count the moves, map and write, as the converter does; Drawing is the model
// (TJwwData) or the stream the converter uses (JwwDrawingStream).
template <class Drawing>
void BM_ConvertDrawing(benchmark::State& state) {
  const Bytes input = SampleBytes(static_cast<std::size_t>(state.range(0)));
  const ConversionRules rules = ReversedGroups();
  Drawing drawing;
  for (auto _ : state) {
    if (!drawing.FileInMemory(input.data(), input.size())) state.SkipWithError("not read");
    benchmark::DoNotOptimize(FlowOf(drawing, 600, rules));
    MapLayers(drawing, 600, rules);
    MemorySink sink;
    sink.bytes.reserve(input.size());
    if (!drawing.FileOut(sink, 600)) state.SkipWithError("not written");
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_ConvertDrawing<TJwwData>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDrawing<JwwDrawingStream>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stratomat
