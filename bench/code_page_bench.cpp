// Code page 932 conversion of the short texts a drawing holds, one text per call as
// the readers and writers convert them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "util/code_page.h"

namespace stratomat {
namespace {

// Typical entity texts and names: kanji and kana, full-width digits, half-width
// katakana and ASCII mixed.
std::vector<std::u16string> JapaneseTexts() {
  return {u"１階平面図",   u"縮尺 S=1/100",        u"図面名：事務所ビル新築工事", u"ｺﾝｸﾘｰﾄ t=150", u"寸法線・引出線",
          u"壁芯 W=2,400", u"仕上げ：ﾋﾞﾆﾙｸﾛｽ貼り", u"レイヤグループ名Ａ",         u"№１２　ＵＰ"};
}

// The same texts with a character each that code page 932 cannot hold.
std::vector<std::u16string> TextsWithUnencodable() {
  std::vector<std::u16string> texts = JapaneseTexts();
  for (std::u16string& t : texts) t += u"€";
  return texts;
}

std::vector<Bytes> Encoded(const std::vector<std::u16string>& texts) {
  std::vector<Bytes> out;
  for (const std::u16string& t : texts) out.push_back(TextToAnsiBytes(t));
  return out;
}

void CountBytes(benchmark::State& state, const std::vector<Bytes>& encoded) {
  std::size_t bytes = 0;
  for (const Bytes& b : encoded) bytes += b.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_EncodeJapanese(benchmark::State& state) {
  const std::vector<std::u16string> texts = JapaneseTexts();
  for (auto _ : state) {
    for (const std::u16string& t : texts) benchmark::DoNotOptimize(TextToAnsiBytes(t));
  }
  CountBytes(state, Encoded(texts));
}
BENCHMARK(BM_EncodeJapanese);

void BM_EncodeWithUnencodable(benchmark::State& state) {
  const std::vector<std::u16string> texts = TextsWithUnencodable();
  for (auto _ : state) {
    for (const std::u16string& t : texts) benchmark::DoNotOptimize(TextToAnsiBytes(t));
  }
  CountBytes(state, Encoded(texts));
}
BENCHMARK(BM_EncodeWithUnencodable);

void BM_DecodeJapanese(benchmark::State& state) {
  const std::vector<Bytes> encoded = Encoded(JapaneseTexts());
  for (auto _ : state) {
    for (const Bytes& b : encoded) benchmark::DoNotOptimize(AnsiBytesToText(b));
  }
  CountBytes(state, encoded);
}
BENCHMARK(BM_DecodeJapanese);

void BM_DecodeWithInvalid(benchmark::State& state) {
  std::vector<Bytes> encoded = Encoded(JapaneseTexts());
  for (Bytes& b : encoded) b.insert(b.begin(), 0xA0);  // never a character
  for (auto _ : state) {
    for (const Bytes& b : encoded) benchmark::DoNotOptimize(AnsiBytesToText(b));
  }
  CountBytes(state, encoded);
}
BENCHMARK(BM_DecodeWithInvalid);

void BM_ByteLengthJapanese(benchmark::State& state) {
  const std::vector<std::u16string> texts = JapaneseTexts();
  for (auto _ : state) {
    for (const std::u16string& t : texts) benchmark::DoNotOptimize(AnsiByteLength(t));
  }
  CountBytes(state, Encoded(texts));
}
BENCHMARK(BM_ByteLengthJapanese);

}  // namespace
}  // namespace stratomat
