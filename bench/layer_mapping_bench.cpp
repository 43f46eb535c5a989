// The layer mapping of a whole drawing held in memory: where every layer's content goes,
// then every attribute mapped, as a conversion does both.
#include <benchmark/benchmark.h>

#include "app/jw_layer_moves.h"
#include "sample_model.h"

namespace stratomat {
namespace {

ConversionRules SwapGroupsRules() {
  ConversionRules rules;
  ResetConversionRules(rules);
  rules.mode = ByGroupAndLayer;
  for (int i = 0; i < 256; ++i) rules.pairRules[i] = {15 - i / 16, i % 16};
  return rules;
}

void BM_FlowOf(benchmark::State& state) {
  TJwwData drawing;
  bench::FillSampleDrawing(drawing, static_cast<std::size_t>(state.range(0)));
  const ConversionRules rules = SwapGroupsRules();
  for (auto _ : state) {
    LayerFlow flow = FlowOf(drawing, 600, rules);
    benchmark::DoNotOptimize(flow);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlowOf)->Arg(100000);

void BM_MapEveryAttribute(benchmark::State& state) {
  TJwwData drawing;
  bench::FillSampleDrawing(drawing, static_cast<std::size_t>(state.range(0)));
  const ConversionRules rules = SwapGroupsRules();
  for (auto _ : state) {
    ForEachMappedAttribute(drawing, 600, [&](TEntJwwAttr& att) { MapLayerWords(rules, att.nLayer, att.nGLayer); });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MapEveryAttribute)->Arg(100000);

}  // namespace
}  // namespace stratomat
