// The 400-pixel thumbnail of the sample XML layout, painted by the layout
// editor into a bitmap (PaintToBitmap through the raster engine), against
// QPainter filling the same outlines, flattened to polygons once, in
// their fill colours into a QImage of the same size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "bench/BenchMain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"

namespace {

constexpr int kSize = 400;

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

void BM_LayoutThumbnail(benchmark::State& state) {
  Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  CLayoutEditor& editor = sample.view->GetEditor();
  int width = 0;
  for (auto _ : state) {
    const ImageBitmap picture = editor.PaintToBitmap(kSize, false, nullptr);
    width = picture.Width();
    benchmark::DoNotOptimize(width);
  }
  state.counters["width"] = width;
}

void BM_LayoutThumbnailQPainter(benchmark::State& state) {
  Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  FRECT extent;
  const std::vector<Shape> shapes = Shapes(sample.view->GetEditor(), extent);
  const double scale = kSize / std::max<double>(extent.Width(), extent.Height());
  const int w = static_cast<int>(extent.Width() * scale);
  const int h = static_cast<int>(extent.Height() * scale);
  for (auto _ : state) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Layout units with y up onto pixels with y down.
    painter.translate(-extent.left * scale, extent.top * scale);
    painter.scale(scale, -scale);
    for (const Shape& shape : shapes) painter.fillPath(shape.path, shape.color);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_LayoutThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutThumbnailQPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
