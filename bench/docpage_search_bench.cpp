// DOCPAGE's search over the largest document it keeps: 99999 display lines of 72
// characters. The worst case of a search is one that finds nothing, since every line is
// looked at; the text does not matter to its time.
//
// Target: under 10 ms a search.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/document/document.h"
#include "viewer/document_search.h"
#include "viewer/text_pattern.h"

namespace {

using temprix::Document;
using temprix::SearchDirection;
using temprix::TextPattern;

const Document& LargestDocument() {
  static const Document document = [] {
    std::string text;
    char number[16];
    for (std::size_t i = 1; i <= Document::kMaxLines; ++i) {
      std::snprintf(number, sizeof number, "Line %05zu ", i);
      text += number + std::string(61, 'x') + "\r\n";
    }
    temprix::TextModeReader reader = temprix::TextModeReader::Of(text);
    Document loaded;
    loaded.Load(reader);
    return loaded;
  }();
  return document;
}

void Search(benchmark::State& state, const std::string& text, SearchDirection direction) {
  const Document& document = LargestDocument();
  const std::size_t from = direction == SearchDirection::Forward ? 0 : document.LineCount();
  for (auto _ : state) {
    TextPattern pattern(text);  // made anew for each search, as the viewer does
    benchmark::DoNotOptimize(temprix::FindLine(document, pattern, from, direction));
  }
}

void BM_Search_notFound_forward(benchmark::State& state) {
  Search(state, "zebra", SearchDirection::Forward);
}
void BM_Search_notFound_backward(benchmark::State& state) {
  Search(state, "ZEBRA", SearchDirection::Backward);
}
// Forty characters that match almost to the end at every place of every line: the case that
// makes a plain compare-at-each-place search slow.
void BM_Search_notFound_nearMisses(benchmark::State& state) {
  Search(state, std::string(39, 'x') + "y", SearchDirection::Forward);
}
// The last line of the document holds the text.
void BM_Search_lastLine(benchmark::State& state) {
  Search(state, "line 99999", SearchDirection::Forward);
}

BENCHMARK(BM_Search_notFound_forward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_notFound_backward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_notFound_nearMisses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_lastLine)->Unit(benchmark::kMillisecond);

}  // namespace
