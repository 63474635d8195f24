// The export of a layout to EPS (the walk, the drawing of each graphic and
// the writer) against Cairo's PostScript surface in EPS mode filling and
// stroking the same paths.
#include <benchmark/benchmark.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "editor/LayoutEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

// Also the number of items per iteration that both benchmarks report.
constexpr int kLetters = 2000;
constexpr float kPage = 40;  // inches

std::string OutputPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// A letter-like graphic of about 0.8 inch at (x, y): an outer loop of
// lines, an arc and a Bezier, and a square hole; filled and stroked.
void AddLetter(CGraphic& g, float x, float y, std::mt19937& random) {
  std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
  g.AddVector(VEC(VT_START, x, y), true, true, true);
  g.AddVector(VEC(VT_LINE, x + 0.6f + jitter(random), y), true, true, true);
  VEC arc;
  arc.SetArcFrom3Points(FPOINT(x + 0.6f, y), FPOINT(x + 0.8f, y + 0.2f), FPOINT(x + 0.6f, y + 0.4f),
                        VT_ARC);
  g.AddVector(arc, true, true, true);
  VEC curve;
  // Only the two control points and the end are given; the curve starts where the arc ended.
  curve.SetBezier(FPOINT(x + 0.5f, y + 0.6f + jitter(random)), FPOINT(x + 0.2f, y + 0.8f),
                  FPOINT(x, y + 0.8f));
  g.AddVector(curve, true, true, true);
  g.AddVector(VEC(VT_LINE | VT_END, x, y), true, true, true);
  // This loop goes up first and so runs clockwise, against the outer loop's counterclockwise.
  // Under Cairo's default winding rule the two cancel to 0 inside it, which leaves the hole open;
  // turning either loop round would fill it.
  g.AddVector(VEC(VT_START, x + 0.2f, y + 0.2f), true, true, true);
  g.AddVector(VEC(VT_LINE, x + 0.2f, y + 0.5f), true, true, true);
  g.AddVector(VEC(VT_LINE, x + 0.4f, y + 0.5f), true, true, true);
  g.AddVector(VEC(VT_LINE, x + 0.4f, y + 0.2f), true, true, true);
  g.AddVector(VEC(VT_LINE | VT_END, x + 0.2f, y + 0.2f), true, true, true);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(0, 0);
  // As a COLORREF, with red in the low byte, this is 204, 102, 51, the 0.8, 0.4, 0.2 that the
  // Cairo side sets.
  g.FillColor = CColor6(nullptr, nullptr, 0x3366CC);
  g.Stroke.Color = CColor6(nullptr, nullptr, 0x000000);
  // 0.01 inch is 0.72 point, the line width given to Cairo.
  g.Stroke.Width = 0.01f;
}

// The layout editor with its letters, made once.
CLayoutEditor& Layout() {
  // The first call builds the editor and later calls return the same one. It is not deleted here,
  // and both benchmarks reach it before their timed loops.
  static CLayoutEditor* editor = [] {
    auto* e = new CLayoutEditor;
    e->CreateLists();
    e->SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(e);
    CGraphicHost::SetCurrent(e);
    g_LayoutEditor = e;
    e->m_PageWidth = kPage;
    e->m_PageHeight = kPage;
    CLayer* layer = GetGlobalLayerList(false)->GetAt(0);
    // The flags are replaced as a whole, not added to. The letters are put on this layer below.
    layer->Flags = LF_VIEW | LF_EDIT | LF_PRINT | LF_EXPORT;
    // The fixed seed gives the same jitter, and so the same outlines, in every run.
    std::mt19937 random(20261217);
    for (int i = 0; i < kLetters; ++i) {
      CGraphic* g = e->EmplaceGraphic<CGraphic>();
      g->Create(nullptr, e, false);
      g->LayerID = layer->GetId();
      // The column is the remainder and the row the whole quotient: letter 45 is in column 1, row
      // 1, at (1.4, 1.35).
      AddLetter(*g, 0.5f + static_cast<float>(i % 44) * 0.9f,
                0.5f + static_cast<float>(i / 44) * 0.85f, random);
    }
    return e;
  }();
  return *editor;
}

// The letters' outlines in points (y up), arcs as Beziers, for Cairo.
struct Op {
  int kind;  // 0 move, 1 line, 2 curve, 3 close
  // Moves and lines use the first pair, a curve all three pairs with its end last, and a close
  // none.
  double p[6];
};

const std::vector<std::vector<Op>>& CairoPaths() {
  static const std::vector<std::vector<Op>> paths = [] {
    std::vector<std::vector<Op>> all;
    void* position = nullptr;
    while (CGraphic* g = Layout().GetNextGraphic(position)) {
      VECLIST list("VEC");
      g->CopyNormalizedVectors(list, false);
      // Op has no arc kind, so arcs must become curves before the loop below sorts the elements.
      list.ArcsToBeziers(VECLIST::kLinesKeep);
      std::vector<Op> ops;
      for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
        // Inches become points at 72 to the inch.
        if (v->IsStart())
          ops.push_back({0, {v->end.x * 72.0, v->end.y * 72.0}});
        else if (v->IsBezier())
          ops.push_back({2,
                         {v->GetCP1().x * 72.0, v->GetCP1().y * 72.0, v->GetCP2().x * 72.0,
                          v->GetCP2().y * 72.0, v->end.x * 72.0, v->end.y * 72.0}});
        else if (v->IsLine())
          ops.push_back({1, {v->end.x * 72.0, v->end.y * 72.0}});
        // Not part of the chain above: the last line of a loop carries VT_END as well and must
        // give both a line and a close.
        if (v->IsEnd()) ops.push_back({3, {}});
      }
      all.push_back(ops);
    }
    return all;
  }();
  return paths;
}

void ExportLayoutToEps(benchmark::State& state) {
  CLayoutEditor& editor = Layout();
  const std::string path = OutputPath("bench-export-layout.eps");
  for (auto _ : state) {
    CPartEditor::ExportRequest request;
    // Any result but 1 counts as a failed export and marks the benchmark as failed.
    if (editor.ExportWithDriver(path.c_str(), request) != 1) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * kLetters);
}
BENCHMARK(ExportLayoutToEps)->Unit(benchmark::kMillisecond);

void CairoEpsLetters(benchmark::State& state) {
  const auto& paths = CairoPaths();
  const std::string path = OutputPath("bench-export-cairo.eps");
  const double page = kPage * 72.0;
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), page, page);
    // Cairo wants EPS mode chosen before anything is drawn on the surface.
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, 0.72);
    for (const auto& ops : paths) {
      cairo_new_path(cr);
      for (const Op& op : ops) {
        // Cairo's y runs down from the top, the stored one up: on the 2880-point page, 36 becomes
        // 2844.
        const auto y = [page](double v) { return page - v; };
        if (op.kind == 0)
          cairo_move_to(cr, op.p[0], y(op.p[1]));
        else if (op.kind == 1)
          cairo_line_to(cr, op.p[0], y(op.p[1]));
        else if (op.kind == 2)
          cairo_curve_to(cr, op.p[0], y(op.p[1]), op.p[2], y(op.p[3]), op.p[4], y(op.p[5]));
        else
          cairo_close_path(cr);
      }
      cairo_set_source_rgb(cr, 0.8, 0.4, 0.2);
      // Keeps the path for the stroke that follows; a plain fill would clear it and leave nothing
      // to stroke.
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out what is left of the document, so the file's completion falls within the
    // measured time. The context goes first, as it holds a reference to the surface.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  state.SetItemsProcessed(state.iterations() * kLetters);
}
BENCHMARK(CairoEpsLetters)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
