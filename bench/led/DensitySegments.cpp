// The density segments of the freehand LED tool (CDensityDisplay::
// BuildSegments, the cut of CRudevUvedTool::CalcSegments: the letter's
// outline chorded, a 0.3 strip per slice welded out of it, the loops split
// into segments) on a 20-letter sign with three slices a letter, against
// Clipper's difference of the same letters, chorded the same way, and the
// same strips.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/LEDLetters.h"
#include "bench/ResultHash.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/density/DensityDisplay.h"

namespace {

constexpr int kLetters = 20;
constexpr double kClipperScale = 10000.0;

struct SignLetter {
  CGraphic graphic;
  std::vector<LINESEG> slices;
};

// The first 20 letters (A to T), each with three slices across it at a
// quarter, a half and three quarters of its height.
std::vector<std::unique_ptr<SignLetter>>& Sign() {
  static std::vector<std::unique_ptr<SignLetter>> sign = [] {
    std::vector<std::unique_ptr<SignLetter>> out;
    std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
    for (int i = 0; i < kLetters && i < static_cast<int>(letters.size()); ++i) {
      auto letter = std::make_unique<SignLetter>();
      letter->graphic.Vecs = letters[static_cast<std::size_t>(i)].vecs.release();
      FRECT bounds;
      letter->graphic.Vecs->GetLength(&bounds);
      for (double f : {0.25, 0.5, 0.75}) {
        const float y = static_cast<float>(bounds.bottom + (bounds.top - bounds.bottom) * f);
        LINESEG slice;
        slice.InitPoints(FPOINT(bounds.left - 0.5f, y), FPOINT(bounds.right + 0.5f, y));
        letter->slices.push_back(slice);
      }
      out.push_back(std::move(letter));
    }
    return out;
  }();
  return sign;
}

ClipperLib::Paths ToPaths(VECLIST& list) {
  ClipperLib::Paths paths;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) paths.emplace_back();
    if (paths.empty()) continue;
    paths.back().emplace_back(static_cast<ClipperLib::cInt>(std::lround(v->end.x * kClipperScale)),
                              static_cast<ClipperLib::cInt>(std::lround(v->end.y * kClipperScale)));
  }
  return paths;
}

void BM_CalcSegments(benchmark::State& state) {
  auto& sign = Sign();
  std::size_t segments = 0;
  for (auto _ : state) {
    segments = 0;
    for (auto& letter : sign) {
      CDensityDisplay display;
      display.m_pSource = &letter->graphic;
      display.m_Slices = letter->slices;
      display.BuildSegments();
      segments += display.m_Segments.size();
    }
  }
  state.counters["segments"] = static_cast<double>(segments);
  // Every segment of every letter, in order, hashed outside the timing.
  std::uint64_t hash = 0;
  for (auto& letter : sign) {
    CDensityDisplay display;
    display.m_pSource = &letter->graphic;
    display.m_Slices = letter->slices;
    display.BuildSegments();
    for (auto& segment : display.m_Segments) {
      const double h = segment ? HashVecList(*segment) : 0.0;
      hash = (hash * 1000003ULL) ^ static_cast<std::uint64_t>(h);
    }
  }
  state.counters["result_hash"] = static_cast<double>(hash & ((std::uint64_t{1} << 48) - 1));
}

// Clipper's pipeline for the same cut: the letter's outline copied and
// chorded as CalcSegments does (Clipper takes no curves), the strips made,
// both handed to Clipper and one difference per letter.
void BM_ClipperDifference(benchmark::State& state) {
  auto& sign = Sign();
  std::size_t pieces = 0;
  for (auto _ : state) {
    pieces = 0;
    for (auto& letter : sign) {
      std::unique_ptr<VECLIST> work(letter->graphic.Vecs->Clone());
      work->ChordCurves(0.0, 0, 0.0, 0.0, false);
      ClipperLib::Clipper clipper;
      clipper.AddPaths(ToPaths(*work), ClipperLib::ptSubject, true);
      for (const LINESEG& s : letter->slices) {
        std::unique_ptr<VECLIST> strip = MakeSliceStrip(s.start, s.end, CDensityDisplay::kSliceGap,
                                                        CDensityDisplay::kSliceOverhang);
        clipper.AddPaths(ToPaths(*strip), ClipperLib::ptClip, true);
      }
      ClipperLib::Paths result;
      clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
      pieces += result.size();
    }
  }
  state.counters["segments"] = static_cast<double>(pieces);
}

}  // namespace

BENCHMARK(BM_CalcSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperDifference)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
