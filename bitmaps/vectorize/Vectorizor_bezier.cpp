// CVectorizor's Bezier mode: traced loops fitted with cubic curves.
#include <cmath>

#include "bitmaps/vectorize/PTFArray.h"
#include "bitmaps/vectorize/Vectorizor.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLogScope.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/dpoint.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Handle length of a curve made without a fit, as a share of its chord: a chord of 100 units gets
// handles of 33.
constexpr double kHandleShare = 0.33;

FPOINT Along(const FPOINT& from, double angle, double length) {
  return FPOINT(static_cast<float>(from.x + std::cos(angle) * length),
                static_cast<float>(from.y + std::sin(angle) * length));
}

}  // namespace

bool CVectorizor::NextCornerOrEnd(int start, int count, const std::vector<std::uint32_t>& kinds,
                                  int* end, bool* corner) const {
  if (start >= count) return false;
  *corner = false;
  *end = count - 1;
  if (!cornersChoice_) return true;
  // A corner at start + 1 is passed over, so a run that ends on a corner has at least three
  // points. A marked last point still sets corner.
  for (int i = start + 2; i <= count - 1; ++i) {
    if (kinds[static_cast<std::size_t>(i)] & PTF_CORNER) {
      *end = i;
      *corner = true;
      break;
    }
  }
  return true;
}

std::unique_ptr<VECLIST> CVectorizor::ConvertToBeziers(std::vector<PXLPT>& input) {
  CActivityLogScope scope("CVectorizor::ConvertToBeziers", nullptr);
  const int n = static_cast<int>(input.size());
  std::vector<DPOINT> points;
  std::vector<std::uint32_t> kinds;
  points.reserve(input.size());
  kinds.reserve(input.size());
  double top = -10000000, bottom = 10000000;
  for (const PXLPT& p : input) {
    points.push_back(DPOINT::FromDoubles(p.x, p.y));
    kinds.push_back(p.kind);
    top = std::max(top, static_cast<double>(p.y));
    bottom = std::min(bottom, static_cast<double>(p.y));
  }
  input.clear();
  auto result = std::make_unique<VECLIST>("VEC");
  if (n == 0) {
    AppMessageBox(TranslateText("Vectorize: Internal error in bezier conversion: no input points"),
                  nullptr, MB_ICONEXCLAMATION);
    return result;
  }
  result->AddNode(VEC(VT_START, static_cast<float>(points[0].x), static_cast<float>(points[0].y)));
  // Each loop is fitted within a share of its own height.
  const double tolerance = (top - bottom) * bezierTolerance_;
  // The fit is handed the squared tolerance: a loop 1000 units high at the default share of 0.002
  // gives 2, squared 4. A loop without height gets 0.
  const double tolerance2 = tolerance * tolerance;

  bool madeShort = false;
  int f = 0;
  for (;;) {
    int end = 0;
    bool corner = false;
    if (!NextCornerOrEnd(f, n, kinds, &end, &corner)) break;
    const int g = end - f + 1;
    // One point left means f stands on the last point and nothing remains to draw. Past this test
    // n is at least 2, which the lookup of points[pi - 1] below relies on.
    if (g <= 1) break;
    // A corner run of three or four points becomes one straight line, its inner points dropped.
    // The corner is also the first point of the next run.
    if (corner && g <= 4) {
      const DPOINT& c = points[static_cast<std::size_t>(end)];
      result->AddNode(VEC(VT_LINE, static_cast<float>(c.x), static_cast<float>(c.y)));
      f = end;
      continue;
    }
    DPOINT curve[4];
    const int k = FitBezierCurves(curve, points.data() + f, g, tolerance2);
    // The closing step after the loop still ends the outline.
    if (k == 0) break;
    VEC* last = result->GetLast();
    if (k >= 4) {
      VEC* before = last;
      VEC bez;
      bez.SetBezier(curve[1].ToFPOINT(), curve[2].ToFPOINT(), curve[3].ToFPOINT());
      VEC* added = result->AddNode(bez);
      // madeShort is not cleared again within the loop, so after one curve made without a fit,
      // each later fitted curve that follows a Bezier gets this adjustment. The new curve must
      // already be in the list for its start tangent to be read.
      if (!cornersChoice_ && madeShort && before && (before->flags & VT_BEZIER)) {
        // The curve before ends where the new one starts: its second
        // handle turns onto the new start tangent, so the two meet smoothly.
        const double angle = before->GetStartTangentOfNext(added);
        if (angle != VEC::kNoDirection) {
          const FPOINT join = before->end;
          const FPOINT cp2 = before->GetCP2();
          const double length = std::hypot(cp2.x - join.x, cp2.y - join.y);
          before->SetCP2(Along(join, angle + kPi, length));
        }
      }
      // A fit that reaches its corner continues from the point after it, without overlap.
      // Otherwise the next run begins one point before the last one covered: f = 0 and k = 10
      // cover points 0 to 9 and set f to 8. As k is at least 4 here, f still advances.
      f = (corner && k == g) ? f + k : f + k - 2;
      continue;
    }
    // No fit of four points or more: a curve of its own to point f + k - 1.
    const int pi = f + k - 1;
    // Measured from the end of the last element, because after an overlap points[f] can lie before
    // it.
    const FPOINT e = last->end;
    const FPOINT p = points[static_cast<std::size_t>(pi)].ToFPOINT();
    const double h = kHandleShare * std::hypot(p.x - e.x, p.y - e.y);
    if (h == 0) {
      // The overlap of the last fit already reached the point: no curve of
      // no length.
      f += k;
      continue;
    }
    VEC* prev = result->GetPrev(last);
    // Behind a start the curve leaves along its chord; behind another element it carries on that
    // element's end tangent, so the two meet without a kink.
    const double startDir = last->IsStart() || !prev ? e.AngleTo(p) : last->GetEndTangent(prev);
    const double endDir = pi < n - 1
                              ? p.AngleTo(points[static_cast<std::size_t>(pi + 1)].ToFPOINT())
                              : points[static_cast<std::size_t>(pi - 1)].ToFPOINT().AngleTo(p);
    VEC bez;
    bez.SetBezier(Along(e, startDir, h), Along(p, endDir + kPi, h), p);
    result->AddNode(bez);
    madeShort = true;
    f += k;
  }
  VEC* last = result->GetLast();
  const FPOINT first = points[0].ToFPOINT();
  // The comparison is exact, so even a tiny gap gets a closing line. With a single input point the
  // start element itself takes VT_END.
  if (last->end.x != first.x || last->end.y != first.y)
    result->AddNode(VEC(VT_LINE | VT_END, first.x, first.y));
  else
    last->flags |= VT_END;
  return result;
}
