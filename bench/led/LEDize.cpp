// LED runs and modules for 100 letter outlines of DejaVu Sans (A-Z, a-z,
// 0-9 and 38 punctuation marks, 6 inches high): each letter's vector list
// cut into chords, broken into runs and filled with a 2 x 0.5 module whose
// centres stand at most 3 apart, against AGG flattening the same outlines
// with conv_curve as the least any build must do to walk them; and the
// whole LEDize command on a layout of the 100 letters, selected, through
// the layout editor's LED command dispatcher (undo step, loop order,
// letter starts, runs, modules and the LED data graphics). CreateLED also
// runs with each of the other placements: the unit count and the new flow
// with and without modules at corners.
#include <benchmark/benchmark.h>

#include <agg2/agg_conv_curve.h>
#include <agg2/agg_path_storage.h>

#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"

namespace {

using bench_led::FixtureModule;
using bench_led::Letter;
using bench_led::LoadLetters;

// CreateLED on the 100 letters with the placement the flags and
// "Globals.AltLED" choose; the unit-count placement rates the module at 4
// per foot (a 3-inch pitch, as its maximum spacing).
void RunCreateLED(benchmark::State& state, DWORD pf4, int altLED) {
  std::vector<Letter> letters = LoadLetters();
  if (letters.size() < 100) {
    state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
    return;
  }
  letters.resize(100);
  Globals.DrawLEDModulesOnDemand = 0;
  const int savedAltLED = Globals.AltLED;
  Globals.AltLED = altLED;
  CLEDModule module = FixtureModule();
  module.Modules_Per_Foot = 4;
  std::vector<std::unique_ptr<CGraphic>> graphics;
  for (Letter& letter : letters) {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->Vecs->CopyFrom(letter.vecs.get());
    g->SetFlag(3, PF3_LED, true);
    g->AddPF4Flags(pf4);
    g->AssignLEDModule(&module);
    g->LEDParams.Flags = LEDF_FULLAUTO;
    graphics.push_back(std::move(g));
  }
  long modules = 0;
  for (auto _ : state) {
    modules = bench_led::CreateLEDAll(graphics);
    benchmark::DoNotOptimize(modules);
  }
  Globals.AltLED = savedAltLED;
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_CreateLED(benchmark::State& state) { RunCreateLED(state, 0, 1); }
void BM_CreateLEDUnitCount(benchmark::State& state) { RunCreateLED(state, 0, 0); }
void BM_CreateLEDNewFlowCorners(benchmark::State& state) {
  RunCreateLED(state, PF4_USE_NEW_FLOW | PF4_PLACE_MODULES_AT_CORNERS, 1);
}
void BM_CreateLEDNewFlowNoCorners(benchmark::State& state) {
  RunCreateLED(state, PF4_USE_NEW_FLOW, 1);
}

void BM_LEDizeCommand(benchmark::State& state) {
  std::vector<Letter> letters = LoadLetters();
  if (letters.size() < 100) {
    state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
    return;
  }
  letters.resize(100);
  Globals.DrawLEDModulesOnDemand = 0;
  auto frame = std::make_unique<CFrameWnd>();
  if (!frame->LoadFrame(0, "Bench")) {
    state.SkipWithError("no frame window");
    return;
  }
  MoveWindow(frame->GetSafeHwnd(), 0, 0, 800, 500, TRUE);
  auto* view = new CLayoutView();
  view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
  frame->SetActiveView(view);
  frame->RecalcLayout();
  view->OnInitialUpdate();
  CLayoutEditor& editor = view->GetEditor();
  const CLEDModule module = FixtureModule();
  float x = 0;
  for (Letter& letter : letters) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Vecs->CopyFrom(letter.vecs.get());
    g.SetFlag(3, PF3_LED, true);
    g.AssignLEDModule(&module);
    g.LEDParams.Flags = LEDF_FULLAUTO;
    g.RecalcBoundsDefault();
    CGraphic* added = editor.AddPart(g, false, false, 0);
    if (added) added->Translate(x, 0, 0);
    x += 7;
  }
  editor.GroupAll(false, true, true);
  long modules = 0;
  for (auto _ : state) {
    editor.OnLEDCommandGuarded(IDM_LEDIZE, 0, nullptr);
    state.PauseTiming();
    modules = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      modules += g->LEDParams.Runs ? g->LEDParams.Runs->GetModuleCount() : 0;
    // The undo steps of earlier rounds are not part of the command.
    if (CActionHistory* history = CActionHistory::GetCurrent()) history->Clear();
    state.ResumeTiming();
  }
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * 100);
  frame.reset();
}

void BM_AggConvCurveFloor(benchmark::State& state) {
  std::vector<Letter> letters = LoadLetters();
  if (letters.size() < 100) {
    state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
    return;
  }
  letters.resize(100);
  for (auto _ : state) {
    long vertices = 0;
    for (Letter& letter : letters) {
      agg::conv_curve<agg::path_storage> curve(letter.path);
      curve.rewind(0);
      double x, y;
      while (!agg::is_stop(curve.vertex(&x, &y))) ++vertices;
    }
    benchmark::DoNotOptimize(vertices);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_CreateLED)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLEDUnitCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLEDNewFlowCorners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLEDNewFlowNoCorners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LEDizeCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggConvCurveFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
