// A print pass of the sample XML layout at 300 dots per inch: the page of a
// letter printer, fitted, rendered in the default ten strips into the
// pass's strip bitmaps through the raster engine and copied out (the job's
// own pages), against QPainter filling the same outlines, flattened to
// polygons once, into a QImage of the same page size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/PixelHash.h"
#include "bench/SampleLayoutView.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPass.h"
#include "editor/print/PrintSizes.h"
#include "editor/print/PrinterInfo.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

constexpr int kDpi = 300;

using bench::Sample;
using bench::Shape;
using bench::Shapes;
using bench::TheSample;

// A letter page at 300 dots per inch with quarter-inch margins, the job's
// area the sample's page fitted on it.
void SetUpPage(CLayoutEditor& editor) {
  CPrinterInfo& printer = PrinterRecord();
  printer.ResolutionX = printer.ResolutionY = kDpi;
  printer.PaperWidth = 2550;
  printer.PaperHeight = 3300;
  printer.OffsetX = printer.OffsetY = 75;
  printer.PrintableWidth = 2400;
  printer.PrintableHeight = 3150;
  PrintJob().SetArea(editor, false);
  PrintOptions().ScaleType = kPrintFitToPage;
  ComputePrintoutSize(PrintJob(), PrintOptions(), printer);
}

void BM_PrintStrips(benchmark::State& state) {
  Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  CLayoutEditor& editor = sample.view->GetEditor();
  SetUpPage(editor);
  const int setting = Globals.PrintStrips;
  Globals.PrintStrips = static_cast<int>(state.range(0));
  std::size_t strips = 0;
  std::string hash;
  for (auto _ : state) {
    CPrintPass pass(editor);
    const CPrintedPass printed = pass.PrintWorkSpace(nullptr, true, 1.0);
    strips = printed.pages.empty() ? 0 : printed.pages.front().strips.size();
    benchmark::DoNotOptimize(strips);
  }
  // The printed pixels, every strip's rows in page order, of one more pass.
  {
    CPrintPass pass(editor);
    const CPrintedPass printed = pass.PrintWorkSpace(nullptr, true, 1.0);
    std::vector<std::uint8_t> page;
    if (!printed.pages.empty())
      for (const CPrintedStrip& strip : printed.pages.front().strips) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(strip.pixels);
        page.insert(page.end(), bytes,
                    bytes + static_cast<std::size_t>(strip.Width()) * strip.Height() * 4);
      }
    hash = PixelHash(page.data(), page.size());
  }
  state.counters["strips"] = static_cast<double>(strips);
  state.SetLabel(hash);
  Globals.PrintStrips = setting;
}

void BM_PrintStripsQPainter(benchmark::State& state) {
  Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  CLayoutEditor& editor = sample.view->GetEditor();
  SetUpPage(editor);
  FRECT extent;
  const std::vector<Shape> shapes = Shapes(editor, extent);
  const CPrinterInfo& printer = PrinterRecord();
  const FRECT world =
      PrintPageWorld(PrintJob(), PrintOptions(), printer.OffsetX, printer.OffsetY, 1.0, true);
  const double scale = PrintJob().PrintableWidth / world.Width();
  for (auto _ : state) {
    QImage image(static_cast<int>(PrintJob().PrintableWidth),
                 static_cast<int>(PrintJob().PrintableHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(-world.left * scale, world.top * scale);
    painter.scale(scale, -scale);
    for (const Shape& shape : shapes) painter.fillPath(shape.path, shape.color);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_PrintStrips)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintStripsQPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
