// Laying a 40-letter line of the default native font HELVM.FNT along a
// path of 10 elements (a start, then Beziers, arcs and lines) with the
// text-on-path effect, against the least that placement takes: the same
// path flattened once up front, and per letter one plain
// VECLIST::PointAtDistance call and the move and turn of its elements.
// Each iteration of both starts from the straight letters (a copy of the
// vector list), so that both place the same letters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/DefaultFontManager.h"
#include "effects/kinds/TextOnPathEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

constexpr const char* kLine = "OPEN LATE EVERY DAY FOR SIGNS AND LIGHTS";  // 40 characters
constexpr double kPi = 3.14159265358979323846;

CFontManager& Manager() { return DefaultFontManager("textonpath"); }

struct Setup {
  CGraphic text;
  std::vector<VEC> straight;
  CTextOnPathEffect effect;

  Setup() {
    CTextEngine& engine = CTextEngine::Instance();
    engine.SetFontManager(&Manager());
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, kLine);
    def.FlagBits = PF_NEWSPACING;
    engine.CreateText(&text, def, nullptr, 1);
    for (VEC* v = text.Vecs->GetFirst(); v; v = text.Vecs->GetNext(v)) straight.push_back(*v);
    // Nine segments over the text's width: Bezier, arc, line, three times.
    const float w = text.Actual.right - text.Actual.left;
    const float step = w / 9;
    effect.Path[0] = VEC(VT_START, 0, 0);
    for (int i = 1; i <= 9; ++i) {
      const FPOINT from((i - 1) * step, 0), to(i * step, 0);
      VEC& e = effect.Path[i];
      if (i % 3 == 1) {
        e.SetBezier(FPOINT(from.x + step / 3, step / 2), FPOINT(from.x + 2 * step / 3, -step / 2),
                    to);
      } else if (i % 3 == 2) {
        e.SetArcFrom3Points(from, FPOINT((from.x + to.x) / 2, step / 3), to, VT_ARC);
      } else {
        e = VEC(VT_LINE, to.x, to.y);
      }
    }
    effect.Path[9].flags |= VT_END;
    effect.PathCount = 10;
    effect.CurveComp = 0.5f;
    effect.SetEnabled(true);
  }
  ~Setup() { CTextEngine::Instance().SetFontManager(nullptr); }
  void Restore() {
    text.Vecs->RemoveAll();
    for (const VEC& v : straight) text.Vecs->AddVec(v);
  }
};

void BM_TextOnPathApply(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.Restore();
    benchmark::DoNotOptimize(s.effect.Apply(&s.text, 0));
  }
  state.SetItemsProcessed(state.iterations() * 40);
}

void BM_PlainPointAtDistance(benchmark::State& state) {
  Setup s;
  // The path flattened once, as the effect flattens it on every apply.
  VECLIST path;
  for (int i = 0; i < s.effect.PathCount; ++i) path.AddVec(s.effect.Path[i]);
  std::unique_ptr<VECLIST> chords(path.BeziersToArcs(false, false, 0));
  chords->ConvertToLines(kPi / 600, 32, nullptr, true, true);
  const double ratio = chords->GetLength() / (s.text.Actual.right - s.text.Actual.left);
  for (auto _ : state) {
    s.Restore();
    double drift = 0;
    VECLIST& vecs = *s.text.Vecs;
    for (VEC* v = vecs.GetFirst(); v;) {
      if (!v->IsNewPart()) {
        v = vecs.GetNext(v);
        continue;
      }
      const FPOINT q(static_cast<float>(v->end.x + v->GetWidth() / 2), v->end.y + v->aux.x);
      const double requested = std::fabs(q.x) * ratio + drift;
      double used = requested, angle = 0;
      FPOINT p = q;
      chords->PointAtDistance(&angle, &p, &used, 0.5);
      drift += used - requested;
      VEC* e = vecs.GetNext(v);
      for (; e && !e->IsNewPart(); e = vecs.GetNext(e)) {
        e->Offset(FPOINT(p.x - q.x, p.y - q.y), false);
        e->Rotate(angle, p);
      }
      v = e;
    }
    benchmark::DoNotOptimize(vecs.GetFirst());
  }
  state.SetItemsProcessed(state.iterations() * 40);
}

BENCHMARK(BM_TextOnPathApply);
BENCHMARK(BM_PlainPointAtDistance);

}  // namespace

BENCHMARK_MAIN();
