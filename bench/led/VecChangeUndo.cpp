// Undo of a vector change on one loop of 10,000 lines, every element
// selected (a Shift-click round the whole loop): the action's positions of
// the selection taken and the selection rebuilt in one walk each, with the
// list copy, the list handed back and the bounds recomputed, against the
// positions alone looked up one by one (LIST::GetIndex for each selected
// element and LIST::GetAt for each position, quadratic in the list's
// length). The goal: the whole undo below the one-by-one lookups.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchMain.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr int kElements = 10000;

struct Fixture {
  CLayoutEditor* editor = new CLayoutEditor;
  CGraphic* part = nullptr;
  SELVEC* pick = nullptr;
  Fixture() {
    CLayoutEditor& e = *editor;
    e.CreateLists();
    CPartEditor::SetCurrent(&e);
    CGraphicHost::SetCurrent(&e);
    REALWNDSETUP setup;
    setup.world.InitLBRT(0, 0, 100, 80);
    setup.device = RECT{0, 0, 1000, 800};
    e.Setup(setup);
    part = e.EmplaceGraphic<CGraphic>();
    part->Create(nullptr, &e, false);
    part->Vecs = new VECLIST("VEC");
    part->Vecs->AddVec(VEC(VT_START, 50, 40));
    for (int i = 1; i < kElements; ++i) {
      const double a = 6.283185307179586 * i / kElements;
      part->Vecs->AddVec(VEC(VT_LINE, 50 + 30 * static_cast<float>(std::cos(a)),
                             40 + 30 * static_cast<float>(std::sin(a))));
    }
    part->Vecs->AddVec(VEC(VT_LINE | VT_END, 50, 40));
    part->CalcBoundsFromVectors();
    part->Type |= EO_PART;
    ActivateVecEditTool(&e, part);
    LIST* all = NewElementList();
    for (VEC* v = part->Vecs->GetFirst(); v; v = part->Vecs->GetNext(v)) AppendElement(all, v);
    pick = CreateSelectionSELVEC(&e, part, all, part->Vecs->GetFirst());
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void UndoWithWholeLoopSelected(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    CVecChangeAction action(f.part, f.pick, "Move Vecs");
    action.Undo();
    CVecEditTool* tool = GetVecEditTool(f.editor);
    benchmark::DoNotOptimize(tool ? tool->m_pPick : nullptr);
    // The next round starts from the same pick on the list now current.
    if (tool && tool->m_pPick) {
      f.pick = tool->m_pPick;
    }
  }
}
BENCHMARK(UndoWithWholeLoopSelected)->Unit(benchmark::kMillisecond);

void PositionsOneByOne(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    long long sum = 0;
    LIST* selection = f.pick->selection;
    for (void* item = selection->GetFirst(); item; item = selection->GetNext(item))
      sum += f.part->Vecs->GetIndex(ElementAt(selection, item));
    for (int i = 0; i < kElements; ++i) sum += f.part->Vecs->GetAt(i) != nullptr;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(PositionsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
