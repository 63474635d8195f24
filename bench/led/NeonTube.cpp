// The neon tube builder against Clipper's ClipperOffset on the same centre
// lines: the tubes of a 20-letter word (each letter a few strokes of lines
// and arcs, 3 inches high), each centre line made into its closed tube
// outline with round bends and round ends, a tube 12 mm wide. Clipper is
// given the same centre lines flattened to points (arcs at one degree per
// chord), open paths with round joins and round ends, and its timing
// includes the conversion to its integer points and back to float points.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>
#include <cmath>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonTubeOutline.h"

namespace {

constexpr int kLetters = 20;
constexpr double kPitch = 2.5;
constexpr float kDiameter = 12.0f;  // millimetres
constexpr double kScale = 1e6;      // Clipper's integer units per inch
constexpr double kArcTolerance = 0.0005;

struct Stroke {
  std::vector<VEC> elements;  // a start, then lines and arcs
};

VEC Start(float x, float y) { return VEC(VT_START, x, y); }
VEC Line(float x, float y) { return VEC(VT_LINE, x, y); }
VEC Arc(float x, float y, float cx, float cy, double sweep) {
  VEC v;
  v.SetArc(FPOINT(x, y), FPOINT(cx, cy), sweep, VT_ARC);
  return v;
}

// The strokes of one letter at x: a cycle of five shapes (an "L", an open
// "O", an "M", an "S" of two arcs and a "U").
std::vector<Stroke> LetterStrokes(int index, float x) {
  constexpr double pi = 3.14159265358979;
  switch (index % 5) {
    case 0:
      return {{{Start(x, 3), Line(x, 0), Line(x + 1.5f, 0)}}};
    case 1:
      return {{{Start(x + 1.7f, 1.5f), Arc(x + 1.6f, 1.0f, x + 0.9f, 1.5f, 2 * pi - 0.6)}}};
    case 2:
      return {{{Start(x, 0), Line(x, 3), Line(x + 0.9f, 1.2f), Line(x + 1.8f, 3), Line(x + 1.8f, 0)}}};
    case 3:
      return {{{Start(x + 1.6f, 2.6f), Arc(x + 0.8f, 1.5f, x + 0.8f, 2.25f, pi),
                Arc(x + 0.0f, 0.4f, x + 0.8f, 0.75f, -pi)}}};
    default:
      return {{{Start(x, 3), Line(x, 1), Arc(x + 1.6f, 1, x + 0.8f, 1, pi), Line(x + 1.6f, 3)}}};
  }
}

struct Word {
  CGraphic graphic;  // every stroke of the word, one loop each
  std::vector<VEC*> starts;
  ClipperLib::Paths paths;  // the same strokes flattened
};

Word& TheWord() {
  static Word* word = [] {
    auto* w = new Word;
    w->graphic.Create(nullptr, nullptr, false);
    w->graphic.NeonParams.nNeonTubeDiameter = kDiameter;
    w->graphic.Flags2 |= PF2_NEONCENTERLINE;
    VECLIST list;
    for (int i = 0; i < kLetters; ++i) {
      for (Stroke& s : LetterStrokes(i, static_cast<float>(i * kPitch))) {
        s.elements.back().flags |= VT_END;
        ClipperLib::Path path;
        FPOINT at;
        for (const VEC& v : s.elements) {
          list.AddVec(v);
          std::vector<FPOINT> points;
          if (v.IsStart())
            points.push_back(v.end);
          else
            v.ToPoints(at, 3.14159265358979 / 180, 16, points);
          for (const FPOINT& p : points)
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                              static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
          at = v.end;
        }
        w->paths.push_back(std::move(path));
      }
    }
    w->graphic.SetVectors(&list, false, true, false);
    for (VEC* v = w->graphic.Vecs->GetFirst(); v; v = w->graphic.Vecs->GetNext(v))
      if (v->IsStart()) w->starts.push_back(v);
    return w;
  }();
  return *word;
}

void BM_NeonTubeOutlines(benchmark::State& state) {
  Word& word = TheWord();
  NeonOutputLists lists{};
  std::size_t elements = 0;
  for (auto _ : state) {
    VECLIST out;
    for (VEC* start : word.starts) BuildNeonTubeOutline(word.graphic, start, &out, lists);
    elements = static_cast<std::size_t>(out.GetCount());
    benchmark::DoNotOptimize(elements);
  }
  state.counters["centre_lines"] = static_cast<double>(word.starts.size());
  state.counters["result_elements"] = static_cast<double>(elements);
}

void BM_ClipperOffsetRound(benchmark::State& state) {
  Word& word = TheWord();
  const double q = kDiameter / 2 / 25.4;
  std::size_t points = 0;
  for (auto _ : state) {
    points = 0;
    for (const ClipperLib::Path& path : word.paths) {
      ClipperLib::ClipperOffset offset(2.0, kArcTolerance * kScale);
      offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenRound);
      ClipperLib::Paths out;
      offset.Execute(out, q * kScale);
      std::vector<FPOINT> result;
      for (const ClipperLib::Path& p : out)
        for (const ClipperLib::IntPoint& ip : p)
          result.emplace_back(static_cast<float>(ip.X / kScale), static_cast<float>(ip.Y / kScale));
      points += result.size();
      benchmark::DoNotOptimize(result.data());
    }
  }
  state.counters["result_points"] = static_cast<double>(points);
}

}  // namespace

BENCHMARK(BM_NeonTubeOutlines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipperOffsetRound)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
