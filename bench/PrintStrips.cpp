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

// The sample layout open in a view of a window, as the program has it.
struct Sample {
  Sample() {
    CurrentSettingsStore = &store;
    frame = std::make_unique<CFrameWnd>();
    frame->LoadFrame(0, "Host");
    MoveWindow(frame->GetSafeHwnd(), 0, 0, 1280, 800, TRUE);
    view = new CLayoutView();
    view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
    frame->SetActiveView(view);
    frame->RecalcLayout();
    view->OnInitialUpdate();
    // The raster engine, as the program registers and chooses it.
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
    SelectDrawingEngine(kRasterDrawingMode, true);
    const std::string path = std::string(LUMAFORM_DEFAULT_DATA) + "/layouts/Sample.lm";
    opened = view->GetEditor().OpenFile(path.c_str(), 0) == 1;
  }
  CSimpleSettingsStore store;
  std::unique_ptr<CFrameWnd> frame;
  CLayoutView* view = nullptr;
  bool opened = false;
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

// One graphic's outline as QPainter fills it.
struct Shape {
  QPainterPath path;
  QColor color;
};

// The graphics' outlines in layout units, flattened at one degree, and the
// extent the thumbnail shows.
std::vector<Shape> Shapes(CLayoutEditor& editor, FRECT& extent) {
  std::vector<Shape> shapes;
  extent = editor.GetGraphicsExtent(false, 0.01f);
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    VECLIST normal("VEC");
    g->CopyNormalizedVectors(normal, false);
    VECLIST* arcs = normal.HasBeziers() ? normal.BeziersToArcs(false, false, 0) : nullptr;
    VECLIST& list = arcs ? *arcs : normal;
    Shape shape;
    FPOINT previous;
    std::vector<FPOINT> points;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
      if (v->flags & VT_START) {
        shape.path.moveTo(v->end.x, v->end.y);
      } else if (v->flags & (VT_LINE | VT_ARC)) {
        points.clear();
        v->ToPoints(previous, 0.0174533, 0, points);
        for (const FPOINT& p : points) shape.path.lineTo(p.x, p.y);
      }
      previous = v->end;
    }
    if (arcs) VECLIST::Destroy(arcs);
    const COLORREF c = g->FillColor.ToCOLORREF();
    shape.color = QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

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
  for (auto _ : state) {
    CPrintPass pass(editor);
    const CPrintedPass printed = pass.PrintWorkSpace(nullptr, true, 1.0);
    strips = printed.pages.empty() ? 0 : printed.pages.front().strips.size();
    benchmark::DoNotOptimize(strips);
  }
  state.counters["strips"] = static_cast<double>(strips);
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
  const FRECT world = PrintPageWorld(PrintJob(), PrintOptions(), printer.OffsetX, printer.OffsetY,
                                     1.0, true);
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
