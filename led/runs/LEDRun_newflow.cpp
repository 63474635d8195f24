// The new-flow placement of a run without modules at its corners: one walk
// from the run's start, each position tuned so that the wire from the
// previous module fits.
#include <cmath>
#include <memory>
#include <utility>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"

namespace {

// A position is moved back or on by this share of the step while the wire
// to the previous module does not fit or hangs slack.
constexpr double kTuneStep = 0.006;
// Enough tuning steps to move a position back by a whole step (1 / 0.006
// is about 167). A position moves back no nearer than a module's length
// to the previous module; a wire that fits nowhere leaves the last
// position tried.
constexpr int kMostTuningSteps = 200;

}  // namespace

int CLEDRun::CreateModuleRun3_NoCorners(float& ideal, CGraphic* graphic, const CLEDModule& module,
                                        int /*index*/, CLEDRuns* runs, BYTE& /*endsWithModule*/,
                                        float /*gap*/, DWORD* /*nextRunFlags*/, bool /*isLast*/) {
  // A rebuild places the run afresh.
  DeleteModules();
  const float scale = graphic && graphic->scale != 0 ? graphic->scale : 1.0f;
  const float hw = module.Width / 2;
  const float Lm = module.Length;
  const float hl = Lm / 2;
  float S = CLEDModule::GetMaxSpacing(&module);
  if (module.user_cc_spacing != 0) S = module.user_cc_spacing;
  const double S99 = 0.99 * S;
  const bool noEnd = TestFlag(LR_NO_MOD_END) && !TestFlag(LR_END_RUN);
  const float Lr = GetLength();
  const float H = hl - hw;
  const float T = noEnd ? ideal - hl - hw : hl - hw;
  // A step of nothing would never leave its position.
  if (S <= 0) {
    TraceMsg("CreateModuleRun3_NoCorners: spacing %.4f is not above 0, no modules", S);
    return 0;
  }

  int walked = 0;
  double pos = H;
  CLEDModule* last = nullptr;
  RunWalkState walk;
  while (true) {
    bool flip = false;
    bool decreased = false;
    bool ok = false;
    std::unique_ptr<CLEDModule> candidate;
    for (int step = 0;; ++step) {
      const RunWalkState before = walk;
      FPOINT point;
      double direction = 0;
      double turn = 0;
      DWORD nodeFlags = 0;
      ok = GetPointAtDistance(point, direction, static_cast<float>(pos), Lr, T, &walk, &turn,
                              &nodeFlags, true);
      if (walk.Connector || !ok) break;
      candidate = std::make_unique<CLEDModule>(module);
      candidate->Run = this;
      if (walked == 0) candidate->flags |= LED_MOD_START;
      if (flip && (nodeFlags & VT_LED_ROTATE) && turn != 0) turn = -turn;
      if (walk.PreviousConnector) point = walk.Point;
      candidate->SetPlacement(point, scale, direction, static_cast<float>(pos), &turn);
      candidate->ApplyDefaultRotation(0.0);
      flip = !flip;
      if (walk.PreviousConnector || !last || step >= kMostTuningSteps) break;
      const double allowed = (S99 - candidate->Length) / scale;
      LEDWIRE wire;
      const double length =
          wire.CalcModuleWire(last, candidate.get(), allowed, 1.05f, 0.95f, false);
      const double straight =
          last->GetWireExitPoint(true).DistanceTo(candidate->GetWireEntryPoint(true));
      const double ratio = length > 0 ? straight / length : 1.0;
      if (wire.IsFailed()) {
        // Nearer than a module's length to the previous module there is
        // no wire to fit: the candidate stands where it is.
        if (candidate->GetCenter().DistanceTo(last->GetCenter()) - S99 * kTuneStep < Lm) break;
        walk = before;
        pos -= S99 * kTuneStep;
        decreased = true;
        continue;
      }
      if (!decreased && ratio < 0.8) {
        walk = before;
        pos += S99 * kTuneStep;
        continue;
      }
      break;
    }
    // Past the run's end the walk is over, whatever the last segment was.
    if (!ok) break;
    if (walk.Connector || !candidate) {
      last = nullptr;
      pos += S;
      continue;
    }
    CLEDModule& added = AppendModule(std::move(candidate));
    last = &added;
    const LONG most = runs ? runs->MaxModulesPerRun : 0;
    if (most != 0 && CountTrailingModules() >= most)
      added.flags |= LED_END_OF_MAX;
    else
      added.flags &= ~LED_END_OF_MAX;
    ++walked;
    pos += S99;
  }

  // A module at the run's very end, when one is asked for.
  if ((Globals.AlwaysLEDAtEndofRun || TestFlag(LR_END_MODULE_NODE)) && GetPointCount() > 2) {
    const FPOINT& from = RunPts[RunPts.size() - 2];
    const FPOINT& to = RunPts.back();
    const double direction = from.AngleTo(to);
    const FPOINT point = to + FPOLAR(direction, -(hl - hw));
    CLEDModule end(module);
    end.Run = this;
    if (walked == 0) end.flags |= LED_MOD_START;
    end.SetPlacement(point, scale, direction, static_cast<float>(pos), nullptr);
    end.ApplyDefaultRotation(0.0);
    if (!runs || !runs->AnyModuleOverlaps(end, nullptr, nullptr)) AddModuleCopy(end);
  }
  return walked;
}
