// A source with 200 graphics made from it (outlines of its dynamic effect),
// moved with the mouse mover: the press, one drag step and the release,
// which carry and regenerate every dependant, against regenerating the same
// 200 graphics directly. The move should cost at most 1.3 times the plain
// regeneration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/BenchMain.h"
#include "editor/PartEditor.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "tools/Mover.h"

namespace {

constexpr int kDependants = 200;

// The editor's window, through which graphics repaint.
class Host : public CGraphicHost {
 public:
  explicit Host(const CRealWnd* window) : window_(window) {}
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return window_; }

 private:
  const CRealWnd* window_;
};

struct Layout {
  CPartEditor editor;
  Host host{&editor};
  CDIBRenderSurface surface;
  CGraphic* source = nullptr;
  std::vector<CGraphic*> dependants;
};

CGraphic* Ring(Layout& l, const char* name, float x, float y, float side) {
  CGraphic* g = l.editor.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, nullptr, false);
  g->Editor = &l.host;
  g->SetName(name);
  // A ring of 64 segments: enough vectors that regenerating them costs.
  g->AddRectLoop(0, side, side, 0);
  g->AddRectLoop(side * 0.1f, side * 0.9f, side * 0.9f, side * 0.1f);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(x, y);
  return g;
}

Layout& Made() {
  static Layout* layout = [] {
    auto* l = new Layout;
    CPartEditor& e = l->editor;
    e.CreateLists();
    CPartEditor::SetCurrent(&e);
    CGraphicHost::SetCurrent(&l->host);
    l->surface.Create(400, 200, 0, "bench");
    REALWNDSETUP setup;
    setup.dc = l->surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 400, 200};
    e.Setup(setup);
    l->source = Ring(*l, "source", 5, 5, 2);
    l->source->AssignNewLinkId();
    for (int i = 0; i < kDependants; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "outline %d", i);
      CGraphic* d = Ring(*l, name, 5 - 0.001f * i, 5 - 0.001f * i, 2 + 0.002f * i);
      d->SourceID = l->source->LinkID;
      d->Flags5 |= PF5_DYNOUTLINE_DEP;
      l->dependants.push_back(d);
    }
    return l;
  }();
  return *layout;
}

// The source's centre in window pixels, moved by dx.
LPARAM Pixel(const CPartEditor& e, const CGraphic& g, int dx) {
  const FRECT r = g.GetRotatedBounds();
  const RECT p = e.RealToWindowRect(r);
  return MAKELPARAM(static_cast<WORD>((p.left + p.right) / 2 + dx),
                    static_cast<WORD>((p.top + p.bottom) / 2));
}

// One move of the source by dx pixels.
void Move(Layout& l, int dx) {
  MOVER mover;
  mover.Create(&l.editor, l.source, MK_LBUTTON, l.source->GetCenterPoint());
  const LPARAM to = Pixel(l.editor, *l.source, dx);
  mover.Drag(MK_LBUTTON, to);
  mover.End(0, to);
}

void BM_MoveSourceWithDependants(benchmark::State& state) {
  Layout& l = Made();
  // The dependants go with the source.
  const float source = l.source->Org.x, last = l.dependants.back()->Org.x;
  Move(l, 4);
  const float moved = l.source->Org.x - source;
  if (moved <= 0 || l.dependants.back()->Org.x - last != moved)
    state.SkipWithError("the dependants did not follow the source");
  int direction = -1;
  for (auto _ : state) {
    Move(l, 4 * direction);
    direction = -direction;
  }
  state.counters["dependants"] = kDependants;
}

void BM_RegenerateDependantsDirectly(benchmark::State& state) {
  Layout& l = Made();
  for (auto _ : state) {
    l.source->Regenerate(0, false, false);
    for (CGraphic* d : l.dependants) d->Regenerate(0, false, false);
  }
  state.counters["dependants"] = kDependants;
}

}  // namespace

BENCHMARK(BM_MoveSourceWithDependants)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegenerateDependantsDirectly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
