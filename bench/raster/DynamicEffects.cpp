// 200 letters, each with three dynamic outline rings, a dynamic shadow and
// a dynamic contour, moved by one step: every dependant of every letter is
// rebuilt by the layout editor's effect regeneration (RegenEffects), as the
// dynamic effects tools rebuild them. The peer is the outline pass alone (VECLIST::OutlineVectors,
// as bench/Outline.cpp measures it) on the same letters at the same distances: the three rings, the
// shadow's spread and the contour. The rebuild should cost at most 2.5 times the bare outline pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bitmaps/blends/Blender.h"
#include "core/LibSettings.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/outline/OutlineShapes.h"

namespace {

using namespace outline_shapes;

constexpr int kLetters = 200;
// The letters are about 3 high, their effect size: each ring 0.03 wide,
// the shadow grown by 0.03, the contour 0.05 beyond the outer ring.
constexpr float kRingFraction = 0.01f;
constexpr float kShadowFraction = 0.01f;
constexpr float kContourOffset = 0.05f;

struct Layout {
  CLayoutEditor editor;
  std::vector<CGraphic*> letters;
  // The distances the rebuild offsets each letter by, in layout units.
  std::vector<double> distances;
  std::vector<std::unique_ptr<VECLIST>> lists;
};

Layout& Made() {
  static Layout* layout = [] {
    auto* l = new Layout;
    CLayoutEditor& e = l->editor;
    GetGlobalLayerList(true);
    e.CreateLists();
    e.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&e);
    CGraphicHost::SetCurrent(&e);
    g_LayoutEditor = &e;
    e.m_PageWidth = 70;
    e.m_PageHeight = 45;
    const std::vector<Letter>& shapes = Letters();
    for (int i = 0; i < kLetters; ++i) {
      CGraphic* g = e.EmplaceGraphic<CGraphic>();
      g->Create(nullptr, &e, false);
      g->SetName("letter");
      if (!g->Vecs) g->Vecs = new VECLIST("VEC");
      BuildLetter(shapes[i % shapes.size()], *g->Vecs);
      g->CalcBoundsFromVectors();
      g->Org = FPOINT(static_cast<float>((i % 20) * 3.5f), static_cast<float>((i / 20) * 4.5f));
      g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
      g->AssignNewLinkId();
      CBlender& b = *g->Blender;
      b.DynOutline.Options = 1;
      b.DynOutline.Width = kRingFraction;
      b.DynOutline2.Width = kRingFraction;
      b.DynOutline3.Width = kRingFraction;
      b.DynShadow.Options = 1;
      b.DynShadow.Width = kShadowFraction;
      b.DynContour.Options = 1;
      b.DynContour.Width = kContourOffset;
      RegenEffects(g);
      l->letters.push_back(g);
      auto list = std::make_unique<VECLIST>();
      list->CopyFrom(g->Vecs);
      l->lists.push_back(std::move(list));
    }
    const double size = l->letters.front()->GetEffectTextHeight();
    const double ring = kRingFraction * size;
    l->distances = {ring, 2 * ring, 3 * ring, kShadowFraction * size, 3 * ring + kContourOffset};
    return l;
  }();
  return *layout;
}

int Dependants(Layout& l) {
  int count = 0;
  void* position = nullptr;
  while (CGraphic* g = l.editor.GetNextGraphic(position))
    if (g->IsDynamicDependant()) ++count;
  return count;
}

// Argument 1: the rings offset as parallel jobs ("Globals.MTDyns", the
// default); 0: one after the other on this thread.
void BM_MoveLettersWithDynamicEffects(benchmark::State& state) {
  Layout& l = Made();
  const int savedJobs = Globals.MTDyns;
  Globals.MTDyns = static_cast<int>(state.range(0));
  // Three rings, a shadow and a contour for each letter.
  if (Dependants(l) != kLetters * 5) state.SkipWithError("the letters lack their dependants");
  float step = 0.1f;
  for (auto _ : state) {
    for (CGraphic* g : l.letters) {
      g->Org.x += step;
      g->FlagRegen(0, 0, 0, 0);
      RegenEffects(g);
    }
    step = -step;
  }
  state.counters["dependants"] = Dependants(l);
  Globals.MTDyns = savedJobs;
}

void BM_OutlineVectorsAlone(benchmark::State& state) {
  Layout& l = Made();
  std::size_t elements = 0;
  for (auto _ : state) {
    elements = 0;
    for (const auto& list : l.lists)
      for (double d : l.distances) {
        std::unique_ptr<VECLIST> out(
            list->OutlineVectors(d, 0, nullptr, 180, nullptr, 0, 0, nullptr, 0));
        elements += static_cast<std::size_t>(out->GetCount());
      }
    benchmark::DoNotOptimize(elements);
  }
  state.counters["result_elements"] = static_cast<double>(elements);
}

}  // namespace

BENCHMARK(BM_MoveLettersWithDynamicEffects)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineVectorsAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  SetRoundPointyThreshold(110);
  return RunPlatformBenchmarks(argc, argv);
}
