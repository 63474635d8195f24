// The unit-count placement of a run: the number of modules from the
// module's modules-per-foot rating, one walk at the increment that count
// gives, an end module and the gaps evened out.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr float kInchesPerFoot = 12.0f;

}  // namespace

// gap and carried work both ways: they come in from the run before and go out as this run's
// increment and end margin. The result counts positions walked, so a module refused for overlap is
// still in it.
int CLEDRun::CreateModuleRun(float& gap, CGraphic* graphic, const CLEDModule& module, int /*index*/,
                             CLEDRuns* runs, float& carried, float gapValue) {
  DeleteModules();
  // The old modules are already gone here, while gap and carried stay as they came.
  if (TestFlag(LR_CONNECTOR)) return 0;
  const float scale = graphic && graphic->scale != 0 ? graphic->scale : 1.0f;
  const float Lm = module.Length;
  const float Wm = module.Width;
  const float hl = Lm / 2;
  const float hw = Wm / 2;
  const float Lr = GetLength();
  const bool noStart = TestFlag(LR_NO_MOD_START) && !TestFlag(LR_START_RUN);
  const bool noEnd = TestFlag(LR_NO_MOD_END) && !TestFlag(LR_END_RUN);
  if (noStart) gap = gapValue;

  // H and T are the distances of the first and last module centres from the path's ends. With Lm 2
  // and Wm 1, a plain end gives 1 - 0.5 = 0.5.
  float H = (Lm > carried ? gap - hl : hl) - hw;
  float T = (noEnd ? gap - hl : hl) - hw;
  if (TestFlag(LR_START_RUN)) H = hl - hw;
  if (TestFlag(LR_END_RUN)) T = hl - hw;

  // How many modules the run holds, and the increment between them.
  const float usable = Lr - (H - hl) - (T - hl);
  // A rating of 0 makes the pitch infinite, which the next line turns into 0 units.
  const float pitch = kInchesPerFoot / (module.Modules_Per_Foot * Globals.LEDPackingFactor);
  const float units = std::isfinite(pitch) && pitch != 0 ? usable / pitch : 0.0f;
  int n = static_cast<int>(units);
  // A part unit rounds up. With Lr 24, Lm 2, H and T 0.5 and a pitch of 6, usable is 25, units
  // 4.17 and n 5; the spare 15 over 4 gaps gives an increment of 5.75, so the fifth centre falls
  // at 23.5, which is Lr - T.
  if (units != static_cast<float>(n)) ++n;
  const float overshoot = units - static_cast<float>(n);
  float rem = usable - static_cast<float>(n) * Lm;
  // At least two, or the division by n - 1 below could be by zero.
  if (n < 2) n = 2;
  float unitSpace = rem / static_cast<float>(n - 1);
  float increment = Lm + unitSpace;

  const float most = module.Max_Center_To_Center;
  if (Globals.UseLEDMaxSpacing && most != 0 && most < increment) {
    TraceMsg("MaxSpacing: %.3f   unit_space: %.3f", most, unitSpace);
    // More modules bring the increment down towards the module's length;
    // a limit below it is never reached, so the count stops growing once
    // the modules would touch.
    while (most < increment && unitSpace > 0) {
      TraceMsg("Increment of %.2f is too large (max=%.3f) - decreasing", increment, most);
      TraceMsg("Increasing units per run to %d", n);
      rem = usable - static_cast<float>(n + 1) * Lm;
      unitSpace = rem / static_cast<float>(n);
      ++n;
      increment = Lm + unitSpace;
    }
  }
  TraceMsg("units overshoot = %.5f", overshoot);
  if (Lm > increment) increment = gap;
  // The walks below end only by moving past the run, so a step that is zero, negative or NaN must
  // stop here.
  if (!(increment > 0)) {
    TraceMsg("CreateModuleRun: increment %.4f is not above 0, no modules", increment);
    gap = increment;
    carried = T;
    return 0;
  }

  // How many positions the walk finds on the run.
  int c = 0;
  for (float position = H;; position += increment) {
    FPOINT p;
    double direction = 0;
    if (!GetPointAtDistance(p, direction, position, Lr, T, nullptr, nullptr, nullptr, true)) break;
    ++c;
  }

  CLEDModulePtrList placed;
  int p = 0;
  if (c > 0) {
    // A lone position goes to the middle of the run instead of H.
    for (float position = c == 1 ? Lr / 2 : H;; position += increment) {
      FPOINT point;
      double direction = 0;
      if (!GetPointAtDistance(point, direction, position, Lr, T, nullptr, nullptr, nullptr, true))
        break;
      CLEDModule candidate(module);
      candidate.Run = this;
      candidate.SetPlacement(point, scale, direction, position, nullptr);
      candidate.ApplyDefaultRotation(0.0);
      if (Globals.AllowLEDModuleOverlaps || !runs ||
          !runs->AnyModuleOverlaps(candidate, nullptr, nullptr))
        placed.push_back(&AddModuleCopy(candidate));
      if (++p > n) break;
    }
  }
  gap = increment;
  carried = T;
  // With all n positions walked the last one already serves as the end, so no end module is added.
  // A single position always goes on to get one.
  if (c != 1 && (p >= n || noEnd)) return p;

  // The end module, hl - hw before the path's end.
  {
    const float back = hl - hw;
    FPOINT point = RunPts.empty() ? FPOINT() : RunPts.back();
    double direction = 0;
    float walked = 0;
    // Walks back from the last point, segment by segment. With back 0.5 and a last segment of
    // 0.25, the point lies 0.25 before the end of the segment before it. A path shorter than back
    // leaves the point at its start.
    for (std::size_t i = RunPts.size(); i-- > 1;) {
      const FPOINT& a = RunPts[i - 1];
      const FPOINT& b = RunPts[i];
      const float g = static_cast<float>(a.DistanceTo(b));
      direction = a.AngleTo(b);
      point = a;
      if (walked + g >= back) {
        point = b + FPOLAR(direction, -(back - walked));
        break;
      }
      walked += g;
    }
    carried = 0;
    CLEDModule candidate(module);
    candidate.Run = this;
    candidate.SetPlacement(point, scale, direction, Lr - T, nullptr);
    candidate.ApplyDefaultRotation(0.0);
    const CLEDModule* lastAdded = placed.empty() ? nullptr : placed.back();
    if (Globals.AllowLEDModuleOverlaps || !runs ||
        !runs->AnyModuleOverlaps(candidate, lastAdded, nullptr))
      placed.push_back(&AddModuleCopy(candidate));
  }

  // Even out the modules between the first and the end module.
  const int N = static_cast<int>(placed.size());
  const auto remove = [&](CLEDModule* m) {
    if (const int at = IndexOfModule(m); at >= 0) (void)RemoveModuleAt(at);
  };
  const auto moveTo = [&](CLEDModule& m, float d) {
    FPOINT point;
    double direction = 0;
    // A distance with no point on the run leaves the module where it was.
    if (!GetPointAtDistance(point, direction, d, Lr, T, nullptr, nullptr, nullptr, true)) return;
    m.x = point.x;
    m.y = point.y;
    m.pos_on_run = d;
    m.forward_angle = direction;
    m.ApplyDefaultRotation(0.0);
    m.UpdateGeometry(scale);
  };
  if (N > 1) {
    float total = 0;
    for (int k = 1; k < N; ++k) {
      const float diff = placed[k]->pos_on_run - placed[k - 1]->pos_on_run;
      // A step backwards adds nothing to the total.
      if (diff > 0) total += diff;
    }
    CLEDModule& end = *placed.back();
    if (N == 2) {
      // Two modules: the first moves to half the straight distance from the path's start to a
      // point Wm - Lm / 2 ahead of the end module.
      const FPOINT ahead = FPOINT(end.x, end.y) + FPOLAR(end.forward_angle, Wm - Lm / 2);
      const float d = static_cast<float>(RunPts.front().DistanceTo(ahead)) / 2;
      moveTo(*placed.front(), d);
      if (placed.front()->Overlaps(end, 1.0f, 1.0f)) remove(placed.front());
    } else if (N == 3) {
      if (placed[1]->Overlaps(end, 1.0f, 1.0f)) remove(placed[1]);
    } else {
      // The first and last stay put and the others share the span: 0.5, 6, 11.5, 17 and 23.5
      // average 5.75, so the inner three move to 6.25, 12 and 17.75.
      const float avg = total / static_cast<float>(N - 1);
      TraceMsg("avg gap %.3f", avg);
      const float from = placed.front()->pos_on_run;
      for (int k = 1; k <= N - 2; ++k)
        moveTo(*placed[static_cast<std::size_t>(k)], from + static_cast<float>(k) * avg);
      CLEDModule* beforeEnd = placed[static_cast<std::size_t>(N - 2)];
      // Tested only after the move, since the move changes the distance to the end. Nothing reads
      // the pointer in placed after the removal.
      if (beforeEnd->Overlaps(end, 1.0f, 1.0f)) remove(beforeEnd);
    }
  }
  return p + 1;
}
