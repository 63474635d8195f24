// The sample XML layout of data/ open in a view of a window, as the program
// has it with the raster engine chosen, and its graphics' outlines as
// QPainter fills them: the subject and the peer of the benchmarks that draw
// a whole layout.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/TestPaths.h"

namespace bench {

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
    const std::string path = DefaultDataFolder() + "/layouts/Sample.lm";
    opened = view->GetEditor().OpenFile(path.c_str(), 0) == 1;
  }
  CSimpleSettingsStore store;
  std::unique_ptr<CFrameWnd> frame;
  CLayoutView* view = nullptr;
  bool opened = false;
};

inline Sample& TheSample() {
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
inline std::vector<Shape> Shapes(CLayoutEditor& editor, FRECT& extent) {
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

}  // namespace bench
