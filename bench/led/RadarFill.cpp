// The radar LED placement on a 10-letter word ("SIGNMAKERS" in DejaVu
// Sans, 6 inches high, a 0.6 x 0.3 module whose centres stand at most 1.5
// apart, which fits across the strokes): each letter's processor
// initialised (source nodes, turned into the letter) and
// PlaceAllModules run through it, against the default placement of the
// same letters (CreateLED in full-automatic mode, whose runs are filled by
// CreateModuleRun2).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "services/settings/GlobalSettings.h"

namespace {

using bench_led::Letter;

CLEDModule WordModule() {
  CLEDModule m = bench_led::FixtureModule();
  m.Length = 0.6f;
  m.Width = 0.3f;
  m.Max_Center_To_Center = 1.5f;
  return m;
}

constexpr const char* kWord = "SIGNMAKERS";

// A hash of the placed modules' centres, angles and run starts, so that a
// change to the placement's speed shows its result bit for bit as it was
// (kept to the 48 bits a counter's double holds exactly).
void HashModules(std::uint64_t& h, const std::vector<CLEDModule>& modules) {
  auto add = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
  };
  for (const CLEDModule& m : modules) {
    const FPOINT centre = m.GetCenter();
    const double angle = m.GetAngle();
    const bool start = m.IsRunStart();
    add(&centre, sizeof centre);
    add(&angle, sizeof angle);
    add(&start, sizeof start);
  }
}
// The radar tool's nearest-node count, and the step inside the outline.
constexpr int kNearestNodes = 150;
constexpr float kSpacing = 0.2f;

std::vector<std::unique_ptr<CGraphic>> WordLetters() {
  std::vector<Letter> letters = bench_led::LoadLetters();
  std::vector<std::unique_ptr<CGraphic>> word;
  if (letters.size() < 26) return word;
  const CLEDModule module = WordModule();
  for (const char* c = kWord; *c; ++c) {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->Vecs->CopyFrom(letters[static_cast<std::size_t>(*c - 'A')].vecs.get());
    g->RecalcBoundsDefault();
    g->SetFlag(3, PF3_LED, true);
    g->AssignLEDModule(&module);
    g->LEDParams.Flags = LEDF_FULLAUTO;
    word.push_back(std::move(g));
  }
  return word;
}

void BM_RadarPlaceAllModules(benchmark::State& state) {
  std::vector<std::unique_ptr<CGraphic>> word = WordLetters();
  if (word.size() != 10) {
    state.SkipWithError("DejaVu Sans gave no capitals");
    return;
  }
  const CLEDModule module = WordModule();
  long modules = 0;
  std::uint64_t hash = 0;
  for (auto _ : state) {
    modules = 0;
    hash = 1469598103934665603ULL;
    for (auto& letter : word) {
      CRadarLEDProcessor radar;
      radar.m_pEditor = nullptr;
      radar.m_ScanLimit = kNearestNodes;
      radar.Init(letter.get(), &module, kSpacing, false);
      radar.OrientNodesInward();
      modules += radar.PlaceAllModules();
      benchmark::DoNotOptimize(radar.m_PlacedModules.data());
      HashModules(hash, radar.m_PlacedModules);
    }
  }
  state.counters["modules"] = static_cast<double>(modules);
  state.counters["hash"] = static_cast<double>(hash & ((std::uint64_t{1} << 48) - 1));
  state.SetItemsProcessed(state.iterations() * 10);
}

void BM_DefaultPlacement(benchmark::State& state) {
  std::vector<std::unique_ptr<CGraphic>> word = WordLetters();
  if (word.size() != 10) {
    state.SkipWithError("DejaVu Sans gave no capitals");
    return;
  }
  Globals.DrawLEDModulesOnDemand = 0;
  const int savedAltLED = Globals.AltLED;
  Globals.AltLED = 1;
  long modules = 0;
  for (auto _ : state) {
    modules = bench_led::CreateLEDAll(word);
    benchmark::DoNotOptimize(modules);
  }
  Globals.AltLED = savedAltLED;
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * 10);
}

}  // namespace

BENCHMARK(BM_RadarPlaceAllModules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultPlacement)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
