// The DXF reader (CDXFFilter::ReadDXFFile: pairs, entities, loops) over a
// drawing of 20,000 entities (LINEs continuing each other, ARCs and
// light-weight polylines of five vertices with a bulge), against a plain
// group-code/value tokenizer over the same bytes that converts every code
// and every value that reads as a number.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "bench/BenchMain.h"
#include "exchange/dxf/DXFFilter.h"
#include "geometry/veclist.h"

namespace {

// Drawing builds the DXF text once in memory, and both cases read that same string, so no disk
// access is timed. PlainTokenizer gives a floor: the cost of splitting lines and converting
// numbers with no entities built. ReadDXFFile runs the full import over it, and both report the
// text's size per iteration, so the gap between their rates is the cost of the reader's further
// work.
constexpr int kEntities = 20000;

const std::string& Drawing() {
  static const std::string text = [] {
    std::string t = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    // The longest entity, a polyline, takes about 200 characters with coordinates up to 299.5. A
    // longer template must still fit, as snprintf would cut it short.
    char buffer[400];
    for (int i = 0; i < kEntities; ++i) {
      // A grid 200 entities wide at a 1.5 pitch: i = 201 gives x = 1.5, y = 1.5.
      const double x = (i % 200) * 1.5, y = (i / 200) * 1.5;
      switch (i % 3) {
        case 0:
          std::snprintf(buffer, sizeof buffer,
                        "  0\r\nLINE\r\n  8\r\nLINES\r\n 10\r\n%.4f\r\n 20\r\n%.4f\r\n 30\r\n0.0\r\n"
                        " 11\r\n%.4f\r\n 21\r\n%.4f\r\n 31\r\n0.0\r\n",
                        x, y, x + 1, y);
          break;
        case 1:
          std::snprintf(buffer, sizeof buffer,
                        "  0\r\nARC\r\n  8\r\n0\r\n 10\r\n%.4f\r\n 20\r\n%.4f\r\n 30\r\n0.0\r\n"
                        " 40\r\n0.5\r\n 50\r\n0.0\r\n 51\r\n90.0\r\n",
                        x, y);
          break;
        default:
          // Group 90 must match the five vertices written, and 70 = 1 closes the outline. The
          // bulge (42) follows the second vertex, so it bends the side from there to the third;
          // 0.5 means an arc of about 106 degrees.
          std::snprintf(buffer, sizeof buffer,
                        "  0\r\nLWPOLYLINE\r\n  8\r\n0\r\n 90\r\n5\r\n 70\r\n1\r\n"
                        " 10\r\n%.4f\r\n 20\r\n%.4f\r\n 10\r\n%.4f\r\n 20\r\n%.4f\r\n 42\r\n0.5\r\n"
                        " 10\r\n%.4f\r\n 20\r\n%.4f\r\n 10\r\n%.4f\r\n 20\r\n%.4f\r\n"
                        " 10\r\n%.4f\r\n 20\r\n%.4f\r\n",
                        x, y, x + 1, y, x + 1, y + 1, x + 0.5, y + 1.2, x, y + 1);
          break;
      }
      t += buffer;
    }
    t += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return t;
  }();
  return text;
}

// The pairs of the text with their codes and numeric values converted.
double Tokenize(const std::string& text) {
  double sum = 0;
  std::size_t pos = 0;
  // DXF lines alternate between code and value, beginning with a code, so one flag flipped per
  // line is enough.
  bool code = true;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a newline runs to the end of the text; pos then passes the size and ends
    // the loop.
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    if (stop > pos && text[stop - 1] == '\r') --stop;
    // Codes are padded, as in "  0", and from_chars doesn't skip leading blanks.
    std::size_t first = pos;
    while (first < stop && text[first] == ' ') ++first;
    double value = 0;
    if (code) {
      int c = 0;
      std::from_chars(text.data() + first, text.data() + stop, c);
      // Adding everything up gives the conversions a result that DoNotOptimize can keep alive.
      sum += c;
    } else if (std::from_chars(text.data() + first, text.data() + stop, value).ec == std::errc()) {
      sum += value;
    }
    code = !code;
    pos = end + 1;
  }
  return sum;
}

void PlainTokenizer(benchmark::State& state) {
  const std::string& text = Drawing();
  for (auto _ : state) benchmark::DoNotOptimize(Tokenize(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PlainTokenizer)->Unit(benchmark::kMillisecond);

void ReadDXFFile(benchmark::State& state) {
  const std::string& text = Drawing();
  for (auto _ : state) {
    // A fresh filter and list each time, so no pass adds to the vectors of the last; building and
    // freeing them is timed too.
    CDXFFilter filter;
    VECLIST list("VEC");
    filter.ReadDXFFile(text, list, false);
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadDXFFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
