/*
 * Turns the placed modules of a letter into open Bezier paths. CalcBezierPathFromModules walks
 * consecutive modules and picks the shape of each link from the change of heading between them.
 * ConvertRunToCenterPath calls it per run in corner mode and writes the records into the graphic's
 * vector list. The modules are read through pointers taken from the runs, so the runs may be
 * deleted only after that loop.
 */
#include "led/markings/CenterPath.h"

#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr const char* kSource = "LEDCommands";
constexpr unsigned kTextConvertToCenteredRun = 50175;
constexpr double kCornerLow = 1.2217304765555554;   // 70 degrees
constexpr double kCornerHigh = 1.7453292522222221;  // 100 degrees

// A negative distance goes backwards: from (10, 0) at angle 0, a distance of -3 gives (7, 0).
FPOINT Along(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

double Wrap(double angle) { return AddAnglesUnbounded(angle, 0); }

}  // namespace

int CalcBezierPathFromModules(std::vector<BEZ>& segments, const std::vector<CLEDModule*>& modules,
                              double& rotation, bool cornerMode, std::vector<BEZ>* corners) {
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.AddEntry(4, "CalcBezierPathFromModules", __LINE__, "");
  for (std::size_t i = 1; i < modules.size(); ++i) {
    const CLEDModule* prev = modules[i - 1];
    const CLEDModule* cur = modules[i];
    if (cur->rotation_angle != rotation) rotation = kMixedModuleRotations;
    const double f = prev->forward_angle;
    const double h = Wrap(cur->forward_angle + kPi);  // cur's backward direction
    const FPOINT a = prev->GetCenter();
    const FPOINT b = cur->GetCenter();
    const double d = a.DistanceTo(b);
    // h plus half a turn is cur's forward direction again, so turn is the unsigned change of
    // heading: prev at 0 and cur at 90 degrees give about 1.57, between the two corner limits.
    const double turn = std::fabs(AngleDifference(Wrap(h + kPi), Wrap(f)));
    if (!cornerMode || turn < kCornerLow) {
      segments.emplace_back(a, Along(a, f, d / 3), Along(b, h, d / 3), b);
      continue;
    }
    if (turn > kCornerLow && turn < kCornerHigh) {
      const FPOINT p = prev->GetWireExitPoint(false);
      const FPOINT q = cur->GetWireEntryPoint(false);
      FPOINT x;
      if (IntersectInfiniteLines(p, Along(p, f, 1), q, Along(q, h, 1), x)) {
        // The handles sit at 0.3 of each leg: with p at (0, 0), f = 0 and x at (10, 0), the first
        // Bezier has them at (3, 0) and (7, 0).
        const double px = p.DistanceTo(x);
        const double xq = x.DistanceTo(q);
        // The second Bezier leaves the corner along cur's direction and
        // arrives at the entry from behind it, so the path turns smoothly
        // instead of looping back over itself.
        segments.emplace_back(p, Along(p, f, 0.3 * px), Along(x, f, -0.3 * px), x);
        segments.emplace_back(x, Along(x, h - kPi, 0.3 * xq), Along(q, h, 0.3 * xq), q);
        if (corners) corners->insert(corners->end(), segments.end() - 2, segments.end());
        continue;
      }
      segments.emplace_back(a, Along(a, f, d / 3), Along(b, h, d / 3), b);
      continue;
    }
    // Reached in corner mode for a turn of kCornerHigh or more, and for one exactly equal to
    // kCornerLow, since both corner tests are strict.
    BEZ straight;
    straight.InitFromLine(a, b, 1.0 / 3.0);
    segments.push_back(straight);
    if (corners) corners->push_back(straight);
  }
  return static_cast<int>(segments.size());
}

bool ConvertRunToCenterPath(CGraphic* graphic, bool withUndo) {
  if (!graphic) return false;
  CLEDRuns* runs = graphic->LEDParams.Runs;
  if (!runs || runs->GetModuleCount() <= 0) return false;
  // Built before the first change, so that the recorded copy still has the runs and the old
  // vectors; Commit follows when all changes are done.
  COVDeepAction* action = nullptr;
  if (withUndo)
    action = new COVDeepAction(GetResString(kTextConvertToCenteredRun), graphic, false, 0, __LINE__,
                               kSource);
  if (!graphic->Vecs) graphic->Vecs = new VECLIST();
  for (int r = 0; r < runs->GetCount(); ++r) {
    const CLEDRun* run = runs->GetAt(r);
    if (!run || run->GetModuleCount() == 0) continue;
    std::vector<CLEDModule*> modules;
    for (int i = 0; i < run->GetModuleCount(); ++i) modules.push_back(run->GetModule(i));
    std::vector<BEZ> segments;
    double rotation = modules.front()->rotation_angle;
    // A run of one module has no pair and so gives no path, yet it is deleted below with the rest.
    if (CalcBezierPathFromModules(segments, modules, rotation, true) <= 0) continue;
    graphic->AddVector(VEC(VT_START, segments.front().p0.x, segments.front().p0.y), false, false,
                       true);
    // A Bezier element is given no start point and continues from the element before it, so only
    // the first record's p0 is written, as the VT_START.
    for (const BEZ& s : segments) {
      VEC element;
      element.SetBezier(s.p1, s.p2, s.p3);
      graphic->AddVector(element, false, false, true);
    }
    if (VEC* last = graphic->Vecs->GetLast()) last->flags |= VT_END;
  }
  runs->DeleteAll();
  graphic->ClearPF3Flags(PF3_LED);
  graphic->RegenAndUpdate(0);
  if (action) action->Commit();
  return true;
}
