#include "effects/StrokeWidth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/BottomProgress.h"
#include "services/settings/GlobalSettings.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "geometry/curves/lineseg.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/savec/SavecList.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"

namespace {

// Inset passes: at most 50, the first step 0.095 of the fill ratio times
// the height, the step shrinking by 0.45 after each of the first two.
constexpr int kMaxPasses = 50;
constexpr double kFirstStep = 0.095;
constexpr double kStepShrink = 0.45;
// A pass result smaller than this share of the letter both ways is nothing.
constexpr float kVanishing = 0.05f;
constexpr int kProgressSteps = 8;
// The option words of the inset (the newer weld with "Globals.NewOptWeld").
// Both free their input (kOutlineDestroyInput).
constexpr std::uint64_t kInsetOptions = 0x40100400;
constexpr std::uint64_t kInsetOptionsNewWeld = 0xC8100400;
// Probes: pieces 0.02 of the letter's larger side, probes 0.82 of it, and
// the widest turn between a probed piece and the piece it hits.
constexpr double kPieceShare = 0.02;
constexpr double kProbeShare = 0.82;
constexpr double kProbeParallel = 0.13962634;

struct ListDeleter {
  void operator()(VECLIST* list) const { VECLIST::Destroy(list); }
};
using OwnedList = std::unique_ptr<VECLIST, ListDeleter>;

bool Vanishes(const FRECT& r, float height, float width) {
  return r.Height() < kVanishing * height && r.Width() < kVanishing * width;
}

double NearHalfTurn(double turn) {
  return std::fabs(std::fabs(turn) - std::numbers::pi) <= 1.0 ? (turn > 0 ? 1 : -1) : 0;
}

double Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

FPOINT Midpoint(const SAVEC& s) {
  FPOINT a, b;
  s.StartPoint(a);
  s.EndPoint(b);
  return FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2);
}

std::vector<SAVEC> LineSegments(CGraphic* graphic) {
  std::vector<SAVEC> segments;
  if (graphic && graphic->Vecs) graphic->Vecs->ToSAVECVector(&segments);
  std::vector<SAVEC> drawn;
  for (const SAVEC& s : segments)
    if (s.HasKind()) drawn.push_back(s);
  return drawn;
}

// The inspection mode shows a pass's outline (or the final circle) as a
// part of the layout with the measured graphic's attributes.
void AddInspectionPart(CEditorLink* editor, const CGraphic& model, VECLIST* vectors) {
  if (!editor || !vectors) return;
  CGraphic shown(model, 0);
  VECLIST::Destroy(shown.Vecs);
  shown.Vecs = vectors->Clone();
  if (CGraphic* part = editor->AddPart(shown, false, false, 0)) {
    part->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    part->CalcBoundsFromVectors();
    part->Update(0, 0);
  }
  editor->RedrawLayout(0);
}

}  // namespace

bool IsParallelQuad(CGraphic* graphic) {
  const std::vector<SAVEC> s = LineSegments(graphic);
  if (s.size() != 4) return false;
  for (const SAVEC& each : s)
    if (!each.IsLine()) return false;
  const double a = NearHalfTurn(s[0].JoinAngle(s[2]));
  const double b = NearHalfTurn(s[1].JoinAngle(s[3]));
  return a != 0 && a == b;
}

float FindStrokeWidth3(CGraphic* graphic, bool showSteps, CBottomProgress* progress) {
  if (!graphic || !graphic->Vecs) return 0.0f;
  CFuncTrace trace("FindStrokeWidth3", CBaseGraphic::GetNameSafe(graphic));
  std::unique_ptr<CGraphic> copy;
  CGraphic* work = graphic;
  if (!showSteps) {
    copy = std::make_unique<CGraphic>(*graphic, 0);
    work = copy.get();
  }
  const float scale = work->scale != 0 ? work->scale : 1.0f;

  if (IsParallelQuad(work)) {
    const std::vector<SAVEC> s = LineSegments(work);
    const double first = Distance(Midpoint(s[0]), Midpoint(s[2]));
    const double second = Distance(Midpoint(s[1]), Midpoint(s[3]));
    return static_cast<float>((first < second ? first : second) * scale);
  }

  const FRECT bounds = work->Vecs->GetBounds();
  const float hb = bounds.Height();
  const float wb = bounds.Width();
  if (hb <= 0 || wb <= 0) return 0.0f;
  const double area = std::fabs(work->Vecs->CalcRunGapArea(1.0, 1.0));
  const double fill = area / (static_cast<double>(wb) * hb);
  TraceMsg("RUNGAP: FindStrokeWidth2(%s): Area = %.3f sq, normalized = %.3f",
           CBaseGraphic::GetNameSafe(work), area * scale * scale, fill);
  // Without area there is no stroke to inset: no measure.
  if (!(area > 0)) return 0.0f;

  int advanced = 0;
  const auto advance = [&] {
    ++advanced;
    if (progress) progress->Advance(1);
  };
  advance();
  work->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  advance();

  OwnedList list(work->Vecs->Clone());
  list->ChordCurves(5, 20, 0, 0, false);
  double factor = kFirstStep * fill;
  double total = 0.0;
  double last = 0.0;
  // The step of the pass that left nothing, once one did.
  double ending = 0.0;
  const std::uint64_t options = Globals.NewOptWeld ? kInsetOptionsNewWeld : kInsetOptions;
  CEditorLink* inspector = showSteps ? CEditorLink::GetCurrent() : nullptr;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    const double step = factor * hb;
    total += step;
    OwnedList result(VECLIST::NewResultList());
    LIST* groups = list->SplitIntoParts();
    for (int i = 0; i < groups->GetCount(); ++i) {
      // The option word frees the group.
      VECLIST* group = *static_cast<VECLIST**>(groups->GetAt(i));
      OwnedList inset(group->OutlineVectors(-step, options, nullptr, 0, nullptr, 1, 0, nullptr, 0));
      if (!inset || inset->GetCount() == 0) continue;
      if (Vanishes(inset->GetBounds(), hb, wb)) continue;
      for (VEC* v = inset->GetFirst(); v; v = inset->GetNext(v)) result->AddVec(*v);
    }
    LIST::Destroy(groups);
    if (pass < kProgressSteps) advance();
    if (result->GetCount() == 0 || Vanishes(result->GetBounds(), hb, wb)) {
      ending = step;
      break;
    }
    last = step;
    list.reset(result.release());
    list->ReorderLoops(nullptr, 0, nullptr, nullptr);
    if (showSteps) AddInspectionPart(inspector, *work, list.get());
    if (pass <= 2) factor *= kStepShrink;
  }
  while (advanced < kProgressSteps) advance();
  // The half width is the depth of the last inset that left something:
  // the passes' steps less the one that left nothing. Less the last step
  // that left something instead, as the steps shrink over the first passes,
  // a letter whose inset vanished on the second or third pass (a "B" at
  // the second, the stroke at least twice the first step) would measure a
  // fraction of that; the two agree once the steps are equal. When the
  // first pass left nothing its step is the bound.
  const double depth = last > 0 && ending > 0 ? total - ending : total - last;
  if (showSteps && inspector) {
    // A circle of the half width at the graphic's lower-left corner.
    CGraphic circle;
    circle.Create(nullptr, nullptr, false);
    const auto radius = static_cast<float>(depth);
    circle.AddCircleLoop(radius, radius, radius);
    circle.Vecs->Offset(bounds.left, bounds.bottom);
    AddInspectionPart(inspector, *work, circle.Vecs);
  }
  return static_cast<float>(2.0 * depth * scale);
}

float FindStrokeWidth2(CGraphic* graphic, bool showSteps, CBottomProgress* progress) {
  if (!graphic || !graphic->Vecs) return 0.0f;
  CFuncTrace trace("FindStrokeWidth2", CBaseGraphic::GetNameSafe(graphic));
  std::vector<std::unique_ptr<CGraphic>> letters;
  CGraphic::BreakIntoLetters(graphic, false, nullptr, &letters, "CGraphic", nullptr, 0);
  // No letters is no measure (0), which the LED callers read as "none".
  if (letters.empty()) return 0.0f;
  double sum = 0;
  for (std::unique_ptr<CGraphic>& letter : letters)
    sum += FindStrokeWidth3(letter.get(), showSteps, progress);
  return static_cast<float>(sum / static_cast<double>(letters.size()));
}
