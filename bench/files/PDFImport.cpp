// Importing a PDF of 5,000 filled and stroked paths through the kit and the
// import driver into a layout, against Poppler's own interpretation of the
// same page with an output device that does nothing: the import's share is
// the driver's work on top of Poppler's parse.
#include <benchmark/benchmark.h>

#include <OutputDev.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "bench/BenchMain.h"
#include "bench/BenchTempPath.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIKit.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// 5,000 closed paths of a move, four lines and two curves on a 40 x 40 inch
// page, every third one stroked, in six colours; fixed seed.
const std::string& PagePath() {
  static const std::string path = [] {
    std::mt19937 random(20261228);
    std::uniform_real_distribution<double> at(0, 2800);
    std::string content;
    char line[256];
    for (int i = 0; i < 5000; ++i) {
      std::snprintf(line, sizeof line, "%.3f %.3f %.3f rg %.3f %.3f %.3f RG ", (i % 3) / 2.0,
                    (i % 2) * 1.0, (i % 6) / 5.0, (i % 2) * 1.0, (i % 5) / 4.0, 0.5);
      content += line;
      const double x = at(random), y = at(random);
      std::snprintf(line, sizeof line,
                    "%.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f %.2f %.2f %.2f %.2f c "
                    "%.2f %.2f l %.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f l h %s\n",
                    x, y, x + 20, y, x + 30, y + 10, x + 35, y + 20, x + 30, y + 30, x + 20,
                    y + 35, x + 10, y + 35, x, y + 30, x - 5, y + 20, x, y + 10, x, y + 2,
                    i % 3 == 0 ? "B" : "f");
      content += line;
    }
    const std::string file =
        bench::TempPath("lumaform-bench-pdfimport.pdf");
    mini_pdf::Write(file, mini_pdf::Build(content, 2880, 2880));
    return file;
  }();
  return path;
}

// An output device that asks for every call and does nothing with them.
class NullOutputDev : public OutputDev {
 public:
  bool upsideDown() override { return false; }
  bool useDrawChar() override { return false; }
  bool interpretType3Chars() override { return false; }
  void stroke(GfxState* state) override { benchmark::DoNotOptimize(state); }
  void fill(GfxState* state) override { benchmark::DoNotOptimize(state); }
};

void PopplerParseNullDevice(benchmark::State& state) {
  CPDFIKit kit;  // sets Poppler's globals up
  for (auto _ : state) {
    PDFDoc doc(std::make_unique<GooString>(PagePath()));
    NullOutputDev out;
    doc.displayPage(&out, 1, 10000, 10000, 0, false, true, false);
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(PopplerParseNullDevice)->Unit(benchmark::kMillisecond);

// Imports the page into the editor; the number of graphics added.
int ImportPage(CMemoryLayoutEditor& editor) {
  CPDFIKit kit;
  kit.Open(PagePath());
  auto driver = std::make_unique<CPDFIDriver>(&editor.GetEditorLink(), false, false);
  kit.entry = &PDFIDriverCall;
  kit.user = driver.get();
  driver->kit = &kit;
  kit.Run();
  return driver->graphicsAdded;
}

// What the import made, written by the layout writer: FNV-1a (32 bits, so
// that a counter holds it exactly) over the text from the "graphics"
// element on, with the clock part of every id ("low") left out; the ids'
// serial part ("high") counts the ids the program made before.
std::uint32_t ImportedLayoutHash() {
  CMemoryLayoutEditor editor;
  ImportPage(editor);
  const std::string path = bench::TempPath("lumaform-bench-pdfimport.lm");
  CLayoutFile7XML out(&editor);
  out.Open(path, DBFILE::create, &editor);
  std::string error;
  out.AltSaveLayoutData(path, "", error);
  std::ifstream file(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  std::size_t at = text.find("<graphics");
  if (at == std::string::npos) at = 0;
  static const std::string kClock = "low=\"";
  std::uint32_t hash = 2166136261u;
  while (at < text.size()) {
    if (text.compare(at, kClock.size(), kClock) == 0) {
      at = text.find('"', at + kClock.size());
      if (at == std::string::npos) break;
      ++at;
      continue;
    }
    hash = (hash ^ static_cast<unsigned char>(text[at++])) * 16777619u;
  }
  return hash;
}

void ImportThroughKitAndDriver(benchmark::State& state) {
  // Made once: the ids' serial part counts on over the repetitions.
  static const std::uint32_t hash = ImportedLayoutHash();
  state.counters["layout-hash"] = static_cast<double>(hash);
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<CMemoryLayoutEditor>();
    state.ResumeTiming();
    CPDFIKit kit;
    kit.Open(PagePath());
    auto driver = std::make_unique<CPDFIDriver>(&editor->GetEditorLink(), false, false);
    kit.entry = &PDFIDriverCall;
    kit.user = driver.get();
    driver->kit = &kit;
    kit.Run();
    benchmark::DoNotOptimize(driver->graphicsAdded);
    // A path filled and stroked ("B") gives two graphics.
    const bool all = driver->graphicsAdded == 5000 + 1667;
    // Taking the layout down again is not the import's work.
    state.PauseTiming();
    driver.reset();
    editor.reset();
    state.ResumeTiming();
    if (!all) state.SkipWithError("not every path was imported");
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(ImportThroughKitAndDriver)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
