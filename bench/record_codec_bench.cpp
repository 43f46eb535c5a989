// The record codec alone: the entity records of a drawing written into memory and read
// back, kind by kind, without the lists around them.
#include <benchmark/benchmark.h>

#include <vector>

#include "jww/archive.h"
#include "jww/record_codec.h"
#include "sample_model.h"

namespace stratomat {
namespace {

// Writing and reading both use version 600, so the bytes read back are laid out as they were
// written.
constexpr int kVersion = 600;

// The function-local static builds the 20000-entity drawing once, on first use, outside any timed
// loop, and every benchmark shares its records.
const TJwwData& Drawing() {
  static const TJwwData drawing = [] {
    TJwwData d;
    bench::FillSampleDrawing(d, 20000);
    return d;
  }();
  return drawing;
}

// The inner scope ends the writer chain before sink.bytes is returned. Flush pushes the bytes
// still buffered in ByteWriter into the sink. Block numbers come from the shared drawing's
// definitions, as in WriteRecords.
template <class T>
Bytes Encoded(const std::vector<T>& records) {
  MemorySink sink;
  {
    ByteWriter bytes(sink);
    JwwArchiveWriter archive(bytes, false);
    BlockNumbers numbers(Drawing().EntBlockDef);
    RecordWriter writer(archive, kVersion, 0, numbers);
    for (const T& r : records) writer.Write(r);
    bytes.Flush();
  }
  return sink.bytes;
}

// Points are read with an extra argument of 1.0; every other kind is read with the record alone.
template <class T>
void ReadOne(RecordReader& reader, T& record) {
  if constexpr (std::is_same_v<T, TEntJwwTen>) {
    reader.Read(record, 1.0);
  } else {
    reader.Read(record);
  }
}

template <class T>
void WriteRecords(benchmark::State& state, const std::vector<T>& records) {
  // The size is measured once, outside the loop, both to reserve the sink and to report bytes
  // processed.
  const std::size_t size = Encoded(records).size();
  BlockNumbers numbers(Drawing().EntBlockDef);
  // Each iteration builds a fresh sink and writer chain, so their setup is timed. The reserve
  // keeps vector regrowth out of the figure.
  for (auto _ : state) {
    MemorySink sink;
    sink.bytes.reserve(size);
    ByteWriter bytes(sink);
    JwwArchiveWriter archive(bytes, false);
    RecordWriter writer(archive, kVersion, 0, numbers);
    for (const T& r : records) writer.Write(r);
    bytes.Flush();
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

template <class T>
void ReadRecords(benchmark::State& state, const std::vector<T>& records) {
  const Bytes encoded = Encoded(records);
  for (auto _ : state) {
    ByteReader bytes(encoded);
    // Starts false on every iteration, so each pass reads the same stream from a fresh state.
    bool wide = false;
    JwwArchiveReader archive(bytes, wide);
    RecordReader reader(archive, kVersion);
    // One record object is reused, and each read overwrites it.
    T record;
    // The stream has no count around the records, so the number of reads is taken from the source
    // vector.
    for (std::size_t i = 0; i < records.size(); ++i) {
      ReadOne(reader, record);
      benchmark::DoNotOptimize(record);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}

void BM_WriteLines(benchmark::State& state) { WriteRecords(state, Drawing().EntLine); }
void BM_ReadLines(benchmark::State& state) { ReadRecords(state, Drawing().EntLine); }
void BM_WriteTexts(benchmark::State& state) { WriteRecords(state, Drawing().EntMoji); }
void BM_ReadTexts(benchmark::State& state) { ReadRecords(state, Drawing().EntMoji); }
void BM_WriteDimensions(benchmark::State& state) { WriteRecords(state, Drawing().EntSunpo); }
void BM_ReadDimensions(benchmark::State& state) { ReadRecords(state, Drawing().EntSunpo); }
BENCHMARK(BM_WriteLines);
BENCHMARK(BM_ReadLines);
BENCHMARK(BM_WriteTexts);
BENCHMARK(BM_ReadTexts);
BENCHMARK(BM_WriteDimensions);
BENCHMARK(BM_ReadDimensions);

}  // namespace
}  // namespace stratomat
