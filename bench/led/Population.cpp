// The round, symmetrical and grid populations of the freehand LED tool on
// the 100 letters of the LED benchmarks (DejaVu Sans, scaled to 18 inches
// so that a ring fits their strokes; module 2 x 0.5 at most 3 apart): each
// letter's inline ring at a clearance of 0.5 (two runs), laid with runs of
// modules (the round strategy ring by ring, the symmetrical one stroke by
// stroke), or its grid of horizontal rows one module per point, the undo
// step written to disk, against the single-row placement of
// CGraphic::CreateLED on the same letters as their peer (the default
// placement, as in the LEDize benchmark). One core.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchTempPath.h"
#include "bench/LEDLetters.h"
#include "bench/SignBar.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/FaceMaterial.h"
#include "led/LEDData.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"
#include "services/settings/GlobalSettings.h"

namespace {

using bench_led::FixtureModule;
using bench_led::Letter;
using bench_led::LoadLetters;
using bench_led::SignBar;

constexpr int kLetters = 100;
constexpr double kLetterScale = 3.0;
constexpr float kClearance = 0.5f;
constexpr float kRunGap = 1.0f;
constexpr int kRuns = 2;
// The grid's columns, a little closer than the module's largest spacing.
constexpr float kGridSpacing = 2.7f;

// The bar of the grid: its spacing sets the grid's columns.
class GridBar : public SignBar {
 public:
  GridBar() : SignBar(kClearance, kRunGap, kRuns) {}
  float GetSpacing() override { return kGridSpacing; }
};

// The letters made LED letters of the module, 18 inches high.
std::vector<std::unique_ptr<CGraphic>> MakeLetters(bool* ok) {
  std::vector<Letter> letters = LoadLetters();
  *ok = letters.size() >= kLetters;
  std::vector<std::unique_ptr<CGraphic>> graphics;
  if (!*ok) return graphics;
  const CLEDModule module = FixtureModule();
  for (int i = 0; i < kLetters; ++i) {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->Vecs->CopyFrom(letters[static_cast<std::size_t>(i)].vecs.get());
    g->Vecs->Scale(kLetterScale);
    g->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    g->RecalcBoundsDefault();
    g->SetFlag(3, PF3_LED, true);
    g->AssignLEDModule(&module);
    g->LEDParams.Flags = LEDF_FULLAUTO;
    if (!g->LEDParams.Runs) g->LEDParams.Runs = new CLEDRuns();
    graphics.push_back(std::move(g));
  }
  return graphics;
}

using Letters = std::vector<std::unique_ptr<CGraphic>>;

// Every case's start: the letters, or the case skipped when the font gave
// too few; modules drawn as they are placed.
bool StartLetters(benchmark::State& state, Letters& letters) {
  bool ok = false;
  letters = MakeLetters(&ok);
  if (!ok) {
    state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
    return false;
  }
  Globals.DrawLEDModulesOnDemand = 0;
  return true;
}

// The tool of every case: the bench module, no status texts.
void UseBenchTool(CRudevUvedTool& tool) {
  tool.m_Module = FixtureModule();
  tool.m_NoStatusText = 1;
}

// Times the population of every letter (populate(i) fills letter i, the
// tool already on it), counts the modules placed and ends with the bar and
// the letter taken off the tool.
template <class Populate>
void TimeLetters(benchmark::State& state, CRudevUvedTool& tool,
                 std::vector<std::unique_ptr<CGraphic>>& letters, Populate populate) {
  long modules = 0;
  for (auto _ : state) {
    modules = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      tool.m_pLetter = letters[i].get();
      populate(i);
      modules += letters[i]->LEDParams.Runs->GetModuleCount();
    }
    benchmark::DoNotOptimize(modules);
  }
  tool.m_pLetter = nullptr;
  SetFreehandLEDBar(nullptr);
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * kLetters);
}

void BM_PopulateRound(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  // Each letter's guide nodes, made once.
  std::vector<CMagNodeArray> nodes;
  for (auto& letter : letters) {
    tool.m_pLetter = letter.get();
    tool.m_NodeResolution = 0;
    tool.CreateInlines(kRuns, false);
    nodes.push_back(tool.OrigClearanceInline);
  }
  TimeLetters(state, tool, letters, [&](std::size_t i) {
    tool.ClearanceInline = nodes[i];
    tool.OrigClearanceInline = nodes[i];
    tool.m_GuideSmoothings = 0;
    tool.PopulateLetter_Round(MagNode(), 1,
                              CRudevUvedTool::kPopFiltering | CRudevUvedTool::kPopDepthChecked);
  });
}

// Each letter's guide nodes (inline rings, or grid points in grid mode),
// made once outside the timing.
struct Prepared {
  std::vector<CMagNodeArray> nodes;
  std::vector<std::vector<FPOINT>> grids;
};

Prepared Prepare(CRudevUvedTool& tool, std::vector<std::unique_ptr<CGraphic>>& letters) {
  Prepared out;
  for (auto& letter : letters) {
    tool.m_pLetter = letter.get();
    tool.m_NodeResolution = 0;
    tool.ParallelLines.clear();
    tool.TakeLetterOutline();
    tool.CreateInlines(kRuns, false);
    out.nodes.push_back(tool.OrigClearanceInline);
    out.grids.push_back(tool.m_GridPoints);
  }
  return out;
}

void BM_PopulateSymmetrical(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  const Prepared prepared = Prepare(tool, letters);
  TimeLetters(state, tool, letters, [&](std::size_t i) {
    tool.TakeLetterOutline();
    tool.ClearanceInline = prepared.nodes[i];
    tool.OrigClearanceInline = prepared.nodes[i];
    tool.DeleteAllModules(false, false, nullptr);
    tool.PopulateLetter_Symmetrical(
        0.7853981635, CRudevUvedTool::kPopFiltering | CRudevUvedTool::kPopDepthChecked, 1, false);
  });
}

void BM_PopulateGrid(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  GridBar bar;
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  // Horizontal rows in grid mode.
  tool.m_GuideLine.InitPoints(FPOINT(0, 0), FPOINT(1, 0));
  tool.m_ParallelMode = 1;
  tool.m_GridMode = 1;
  const Prepared prepared = Prepare(tool, letters);
  TimeLetters(state, tool, letters, [&](std::size_t i) {
    tool.m_GridPoints = prepared.grids[i];
    tool.m_GuideSmoothings = 1;
    tool.PopulateLetter_Grid(MagNode(), 1, 0);
  });
}

void BM_SingleRowPeer(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  const int savedAltLED = Globals.AltLED;
  Globals.AltLED = 1;
  long modules = 0;
  for (auto _ : state) {
    modules = bench_led::CreateLEDAll(letters);
    benchmark::DoNotOptimize(modules);
  }
  Globals.AltLED = savedAltLED;
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * kLetters);
}

// The radar processor and outline of every letter, made once outside the
// timing as the tool makes them when it takes a letter.
std::vector<std::unique_ptr<CRadarLEDProcessor>> PrepareRadars(CRudevUvedTool& tool,
                                                               Letters& letters) {
  std::vector<std::unique_ptr<CRadarLEDProcessor>> radars;
  for (auto& letter : letters) {
    auto radar = std::make_unique<CRadarLEDProcessor>(letter.get());
    radar->Init(letter.get(), &tool.m_Module, 0.0f, false);
    radars.push_back(std::move(radar));
  }
  return radars;
}

// The tool takes a letter's prepared radar nodes (its pool is left as it is).
void TakeRadar(CRudevUvedTool& tool, const CRadarLEDProcessor& radar) {
  tool.m_Radar.m_SourceNodes = radar.m_SourceNodes;
  tool.m_Radar.m_WorkNodes = radar.m_WorkNodes;
}

// The next-generation centre path of every letter: the stroke centre
// across each outline node, chained by nearest neighbours into guide
// nodes.
void BM_NGCenterPath(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  tool.m_StrokeWidth = 2.0f;
  auto radars = PrepareRadars(tool, letters);
  long nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      tool.m_pLetter = letters[i].get();
      TakeRadar(tool, *radars[i]);
      tool.m_Radar.m_CandidatePool.clear();
      tool.TakeLetterOutline();
      tool.pNGPlaceState.reset();
      tool.pNGPopDB = nullptr;
      tool.BuildNGCenterPath();
      nodes += static_cast<long>(tool.OrigClearanceInline.size());
    }
    benchmark::DoNotOptimize(nodes);
  }
  tool.m_pLetter = nullptr;
  SetFreehandLEDBar(nullptr);
  state.counters["nodes"] = static_cast<double>(nodes);
  state.SetItemsProcessed(state.iterations() * kLetters);
}

// The radar placement of every letter, walked as the tool's repeated step
// walks a letter a user started it on: each letter taken by a tool of its
// own as the program takes it (its own outline, bounds, radar and
// clearance nodes), a run started with one module placed where the
// letter's first centre node stands and turned along the stroke there, as
// a module dropped on a stroke is, then stepped until the walk ends (at
// most 400 steps a letter). The letters are walked together.
void BM_NGRadarPlacement(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  tool.m_StrokeWidth = 2.0f;
  auto radars = PrepareRadars(tool, letters);
  // Where the user puts the first module: the letter's first centre node
  // (its bounds' centre where the centre path has none).
  std::vector<FPOINT> clicks;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    tool.m_pLetter = letters[i].get();
    TakeRadar(tool, *radars[i]);
    tool.m_Radar.m_CandidatePool.clear();
    tool.TakeLetterOutline();
    tool.BuildNGCenterPath();
    const FRECT bounds = letters[i]->GetRotatedBounds();
    FPOINT at((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    if (!tool.OrigClearanceInline.empty())
      at = FPOINT(tool.OrigClearanceInline[0].x, tool.OrigClearanceInline[0].y);
    clicks.push_back(at);
  }
  tool.m_pLetter = nullptr;
  // Each letter's tool takes it as the program does, and its start module
  // is set on the stroke's centre along the stroke (kept outside the
  // timing, so that each timed walk starts from the same run).
  std::vector<std::unique_ptr<CRudevUvedTool>> tools;
  std::vector<CLEDModule> starts;
  // Each tool's radar nodes as it took them, given back before each walk.
  std::vector<std::pair<decltype(tool.m_Radar.m_SourceNodes), decltype(tool.m_Radar.m_WorkNodes)>>
      taken;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    CGraphic* letter = letters[i].get();
    auto own = std::make_unique<CRudevUvedTool>();
    UseBenchTool(*own);
    own->m_StrokeWidth = 2.0f;
    CLEDRun& first = letter->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    first.Graphic = letter;
    CLEDModule start = FixtureModule();
    start.x = clicks[i].x;
    start.y = clicks[i].y;
    start.flags |= LED_MOD_START;
    first.AddModuleCopy(start);
    own->SetNewChannel(letter, false, false, 0, false, true, false, 0);
    UseBenchTool(*own);
    own->m_StrokeWidth = 2.0f;
    own->m_CursorPoint = clicks[i];
    if (own->FindCenterPathPoint(true, nullptr, true, 20000, false, 2.0943951026666667, 30.0)) {
      start.x = own->m_SnapPoint.x;
      start.y = own->m_SnapPoint.y;
      start.SetAngle(own->m_StrokeAngle);
    }
    start.UpdateGeometry(1.0f);
    starts.push_back(start);
    taken.emplace_back(own->m_Radar.m_SourceNodes, own->m_Radar.m_WorkNodes);
    tools.push_back(std::move(own));
  }
  std::vector<CRudevUvedTool::NGLetterWalk> walks(letters.size());
  long modules = 0;
  for (auto _ : state) {
    modules = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      CGraphic* letter = letters[i].get();
      CRudevUvedTool& own = *tools[i];
      own.m_Radar.m_SourceNodes = taken[i].first;
      own.m_Radar.m_WorkNodes = taken[i].second;
      own.m_Radar.m_CandidatePool.clear();
      own.pNGPlaceState.reset();
      own.pNGPopDB = nullptr;
      letter->LEDParams.Runs->DeleteAll();
      CLEDRun& run = letter->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
      run.Graphic = letter;
      own.m_pCurRun = &run;
      own.m_pCurModule = &run.AddModuleCopy(starts[i]);
      own.m_Module = FixtureModule();
      walks[i].tool = &own;
      walks[i].restart = true;
      walks[i].maxSteps = 400;
    }
    CRudevUvedTool::NGWalkLetters(walks);
    for (auto& letter : letters) modules += letter->LEDParams.Runs->GetModuleCount();
    benchmark::DoNotOptimize(modules);
  }
  for (auto& own : tools) {
    own->m_pCurRun = nullptr;
    own->m_pCurModule = nullptr;
    own->m_pLetter = nullptr;
  }
  tool.m_pCurRun = nullptr;
  tool.m_pCurModule = nullptr;
  tool.m_pLetter = nullptr;
  SetFreehandLEDBar(nullptr);
  // The placed modules' centres, angles and run starts, letter by letter,
  // so that a change to the walk's speed shows its placements unchanged
  // (kept to the 48 bits a counter's double holds exactly).
  std::uint64_t hash = 1469598103934665603ULL;
  const auto add = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
  };
  for (auto& letter : letters)
    for (const CLEDModule* m : CGraphic::BuildModuleListOfGraphic(letter.get())) {
      if (!m) continue;
      const FPOINT centre = m->GetCenter();
      const double angle = m->GetAngle();
      const bool start = m->IsRunStart();
      add(&centre, sizeof centre);
      add(&angle, sizeof angle);
      add(&start, sizeof start);
    }
  state.counters["modules"] = static_cast<double>(modules);
  state.counters["hash"] = static_cast<double>(hash & ((std::uint64_t{1} << 48) - 1));
  state.SetItemsProcessed(state.iterations() * kLetters);
}

// The single-line population of every letter: one run per stroke of the
// stroke detector's centre lines (found once outside the timing) at the
// module's own density, run ends meeting at corners lengthened, the undo
// step written.
void BM_PopulateSingleLine(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  tool.m_Module.Modules_Per_Foot = 4.0f;
  tool.m_StrokeWidth = 2.0f;
  auto radars = PrepareRadars(tool, letters);
  std::vector<CMagNodeArray> nodes;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    tool.m_pLetter = letters[i].get();
    TakeRadar(tool, *radars[i]);
    tool.TakeLetterOutline();
    tool.DetectStrokes(30.0);
    nodes.push_back(tool.ClearanceInline);
  }
  TimeLetters(state, tool, letters, [&](std::size_t i) {
    TakeRadar(tool, *radars[i]);
    tool.TakeLetterOutline();
    tool.ClearanceInline = nodes[i];
    tool.OrigClearanceInline = nodes[i];
    auto* action = new CRudevUvedTool::CReplaceModulesActionPF_DiskBased(&tool, tool.m_pLetter,
                                                                         "Single Run Pop", 0);
    tool.SingleLinePop(0, true, 0);
    action->Commit();
  });
}

// A data folder of the benchmark's own (the cache's library files go
// there) whose PT ratio table holds the bench module, 50 to 200 mm.
void UseBenchDataFolder() {
  const std::filesystem::path folder = bench::TempPath("lumaform-bench-population");
  std::filesystem::create_directories(folder / "NA");
  std::ofstream(folder / "NA" / "PTRatios.csv")
      << "Module,B-2\nMin,depth,50,1.2\nMid,depth,125,1.4\nMax,depth,200,1.6\n";
  setenv("LUMAFORM_DATA", folder.c_str(), 1);
}

// The bar of the target search: it keeps the values the search sets, its
// spacing gives the population's spacing factor, and a letter's luminance
// is its module count x 100 over its area in square inches (a face of
// transmission 0.5 chosen).
class TargetBar : public SignBar {
 public:
  TargetBar() : SignBar(kClearance, kRunGap, kRuns) { face_.SetPlex("", "F", "", 0.125f, 0.5f); }
  float GetSpacingAdjustFactor() override { return spacing_ / kMaxSpacing; }
  float GetClearance() override { return clearance_; }
  void SetClearance(float v) override { clearance_ = v; }
  float GetRunGap() override { return runGap_; }
  void SetRunGap(float v) override { runGap_ = v; }
  int GetRuns() override { return runs_; }
  void SetRuns(int v) override { runs_ = v; }
  float GetSpacing() override { return spacing_; }
  void SetSpacing(float v) override { spacing_ = v; }
  const FaceMaterial* GetSelectedFace() override { return &face_; }
  float GetTargetCDM2() override { return target; }
  float CalcLuminance(CGraphic* letter, bool) override {
    const CLEDRuns* runs = letter->LEDParams.Runs;
    return runs ? runs->GetModuleCount() * 100.0f * face_.trans / letter->GetArea(false) : 0.0f;
  }
  void Reset() {
    clearance_ = kClearance;
    runGap_ = kRunGap;
    runs_ = kRuns;
    spacing_ = kMaxSpacing;
  }
  float target = 0;

 private:
  static constexpr float kMaxSpacing = 3.0f;
  FaceMaterial face_;
  float clearance_ = kClearance, runGap_ = kRunGap, spacing_ = kMaxSpacing;
  int runs_ = kRuns;
};

// The target luminance search of the first letters (the argument: every
// trial is a whole population, so the hundred letters take most of an
// hour): each letter first populated at the module's largest spacing
// (outside the timing), then searched for 1.25 times that luminance; the
// trials per letter are counted.
void BM_PopulateTargetLuminance(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  UseBenchDataFolder();
  TargetBar bar;
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  const Prepared prepared = Prepare(tool, letters);
  const std::size_t count = std::min(letters.size(), static_cast<std::size_t>(state.range(0)));
  long trials = 0, modules = 0;
  double reached = 0;
  for (auto _ : state) {
    trials = modules = 0;
    reached = 0;
    for (std::size_t i = 0; i < count; ++i) {
      state.PauseTiming();
      tool.m_pLetter = letters[i].get();
      tool.TakeLetterOutline();
      bar.Reset();
      tool.ClearanceInline = prepared.nodes[i];
      tool.OrigClearanceInline = prepared.nodes[i];
      tool.m_GuideSmoothings = 0;
      tool.m_AutoFindCount = 1;  // the first population searches nothing
      tool.DeleteAllModules(false, false, nullptr);
      tool.PopulateLetter_Round(MagNode(), 1, CRudevUvedTool::kPopDepthChecked);
      bar.target = bar.CalcLuminance(letters[i].get(), false) * 1.25f;
      state.ResumeTiming();
      tool.m_AutoFindCount = 0;
      tool.AutoFindCMD2();
      trials += tool.m_AutoFindTrials;
      modules += letters[i]->LEDParams.Runs->GetModuleCount();
      if (bar.target > 0) reached += bar.CalcLuminance(letters[i].get(), false) / bar.target;
    }
    benchmark::DoNotOptimize(modules);
  }
  tool.m_pLetter = nullptr;
  SetFreehandLEDBar(nullptr);
  state.counters["trials_per_letter"] = static_cast<double>(trials) / static_cast<double>(count);
  state.counters["reached"] = reached / static_cast<double>(count);
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

// The cached repopulation: every letter's round population stored in the
// layout cache (outside the timing), then each letter emptied and given
// its cached runs; the first population is BM_PopulateRound.
void BM_PopulateCached(benchmark::State& state) {
  Letters letters;
  if (!StartLetters(state, letters)) return;
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  UseBenchTool(tool);
  const Prepared prepared = Prepare(tool, letters);
  UseBenchDataFolder();
  CLEDLayoutCache cache;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    tool.m_pLetter = letters[i].get();
    tool.ClearanceInline = prepared.nodes[i];
    tool.OrigClearanceInline = prepared.nodes[i];
    tool.m_GuideSmoothings = 0;
    tool.PopulateLetter_Round(MagNode(), 1, CRudevUvedTool::kPopDepthChecked);
    cache.StoreLetter(letters[i].get(), false);
  }
  TimeLetters(state, tool, letters, [&](std::size_t i) {
    letters[i]->LEDParams.Runs->DeleteAll();
    cache.ApplyCachedPopulation(letters[i].get());
  });
}

}  // namespace

BENCHMARK(BM_PopulateRound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateSymmetrical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleRowPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NGCenterPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NGRadarPlacement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateSingleLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateTargetLuminance)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PopulateCached)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
