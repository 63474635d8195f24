// What the cutting tools' tests share: a main frame with a layout view and
// the bar of the tool under test, parts made from letter fixtures or the
// shape notation, and the area of a graphic's outline measured by Clipper
// on its flattened loops (the independent oracle of the cuts).
#pragma once

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/ShapePart.h"

namespace cutting_test {

constexpr double kClipperScale = 1e6;

inline void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The loops of the list flattened finely, in Clipper's integers.
inline ClipperLib::Paths ToPaths(VECLIST& list) {
  ClipperLib::Paths paths;
  std::vector<FPOINT> points;
  FPOINT previous;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      paths.emplace_back();
      previous = v->end;
      paths.back().push_back(ClipperLib::IntPoint(std::llround(v->end.x * kClipperScale),
                                                  std::llround(v->end.y * kClipperScale)));
      continue;
    }
    if (paths.empty() || !(v->flags & (VT_LINE | VT_ARC | VT_BEZIER))) continue;
    v->ToPoints(previous, 0.002, 200, points);
    for (const FPOINT& p : points)
      paths.back().push_back(ClipperLib::IntPoint(std::llround(p.x * kClipperScale),
                                                  std::llround(p.y * kClipperScale)));
    previous = v->end;
  }
  return paths;
}

// The area the paths cover under the non-zero rule (holes of the opposite
// direction taken away).
inline double CoveredArea(const ClipperLib::Paths& paths) {
  ClipperLib::Clipper c;
  c.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double a = 0;
  for (const ClipperLib::Path& p : out) a += ClipperLib::Area(p);
  return std::fabs(a) / (kClipperScale * kClipperScale);
}

// A graphic's outline on the layout, in Clipper's integers.
inline ClipperLib::Paths LayoutPaths(CGraphic* g) {
  VECLIST list("VEC");
  g->CopyNormalizedVectors(list, false);
  return ToPaths(list);
}

inline double LayoutArea(CGraphic* g) { return CoveredArea(LayoutPaths(g)); }

// The paths grown by the distance with round corners (Clipper's offset).
inline ClipperLib::Paths Grown(const ClipperLib::Paths& paths, double distance) {
  ClipperLib::Paths unioned;
  {
    ClipperLib::Clipper c;
    c.AddPaths(paths, ClipperLib::ptSubject, true);
    c.Execute(ClipperLib::ctUnion, unioned, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  if (distance == 0) return unioned;
  ClipperLib::ClipperOffset o;
  o.ArcTolerance = 0.0005 * kClipperScale;
  o.AddPaths(unioned, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  o.Execute(out, distance * kClipperScale);
  return out;
}

// The area of a less b.
inline double DifferenceArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  ClipperLib::Clipper c;
  c.AddPaths(a, ClipperLib::ptSubject, true);
  c.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const ClipperLib::Path& p : out) area += ClipperLib::Area(p);
  return std::fabs(area) / (kClipperScale * kClipperScale);
}

// A part of the editor from a vector list (copied), origin (0, 0).
inline CGraphic* AddListPart(CPartEditor& editor, const char* name, VECLIST& list) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName(name);
  g.SetVectors(&list, false, true, false);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(0, 0);
  CGraphic* part = editor.AddPart(g, false, false, 0);
  part->Type |= EO_PART;
  return part;
}

inline std::string Rect(float l, float b, float r, float t) {
  char text[160];
  std::snprintf(text, sizeof text, "S %g,%g L %g,%g L %g,%g L %g,%g L %g,%g E", l, b, r, b, r, t, l,
                t, l, b);
  return text;
}

// The number of present graphics of the editor.
inline int CountGraphics(CPartEditor& editor) {
  int n = 0;
  void* position = nullptr;
  while (editor.GetNextGraphic(position)) ++n;
  return n;
}

// A main frame with the layout view and the tool's bar; the settings in a
// store of the test's own; message boxes answered and counted.
template <class Bar>
class CuttingToolTest : public ::testing::Test {
 protected:
  virtual UINT BarCreationId() const = 0;
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, BarCreationId()));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    history_ = Editor().m_pHistory;
    ASSERT_NE(history_, nullptr);
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  void Select(CBaseGraphic* g) { Editor().SelectGraphic(g, false, false, 0, 0, 0, false, true); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  Bar* bar_ = nullptr;
  CActionHistory* history_ = nullptr;
};

}  // namespace cutting_test
