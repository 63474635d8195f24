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

#include "bench/BenchMain.h"
#include "bench/SampleLayoutView.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

constexpr int kSize = 400;

using bench::Sample;
using bench::Shape;
using bench::Shapes;
using bench::TheSample;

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
