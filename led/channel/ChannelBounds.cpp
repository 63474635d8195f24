// The inside of a channel letter as Clipper polygons, and the module test.
#include "led/channel/ChannelBounds.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Layout units (inches) to Clipper's integers: a hundred-thousandth.
constexpr double kUnits = 1e5;
// Chords of arcs (radians) and of curves (count) for the outline.
constexpr float kArcChordAngle = 0.017453292f;
constexpr int kCurveChords = 32;
// A polygon sticking out by no more than this area (square layout units)
// is inside: the flattened curves and float corners are that exact.
constexpr double kOutsideArea = 1e-6;
// A loop whose ends are farther apart than this (layout units) is open.
constexpr double kClosedGap = 1e-3;

ClipperLib::IntPoint ToClipper(const FPOINT& p) {
  return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kUnits)),
                              static_cast<ClipperLib::cInt>(std::llround(p.y * kUnits)));
}

// The two placed bodies share some of their area: their sides cross, or one
// lies within the other.
bool BodiesOverlap(const CLEDModule& a, const CLEDModule& b) {
  return a.Overlaps(b, 1, 1) || a.ContainsPoint(b.x, b.y, 1, 1) || b.ContainsPoint(a.x, a.y, 1, 1);
}

// Of modules that overlap, one stays: the one on the run with more modules
// (a row along a wall keeps its modules over the lone module of a sliver
// loop beside it), on runs of the same count the one in the earlier run,
// and in one run the earlier module. Answers how many went.
int LeaveOutOverlappingModules(CGraphic& letter) {
  CLEDRuns& runs = *letter.LEDParams.Runs;
  std::vector<CLEDRun*> order;
  for (int r = 0; r < runs.GetCount(); ++r) order.push_back(runs.GetAt(r));
  std::stable_sort(order.begin(), order.end(), [](const CLEDRun* a, const CLEDRun* b) {
    return a->GetModuleCount() > b->GetModuleCount();
  });
  std::vector<const CLEDModule*> kept;
  int left = 0;
  for (CLEDRun* run : order) {
    for (int i = 0; i < run->GetModuleCount();) {
      const CLEDModule* m = run->GetModule(i);
      const auto over = std::find_if(kept.begin(), kept.end(), [&](const CLEDModule* k) {
        return BodiesOverlap(*k, *m);
      });
      if (over == kept.end()) {
        kept.push_back(m);
        ++i;
        continue;
      }
      const FPOINT at = CBaseGraphic::GetLayoutPoint(&letter, m->GetCenter());
      const FPOINT other = CBaseGraphic::GetLayoutPoint(&letter, (*over)->GetCenter());
      TraceMsg("%s: module at %.3f,%.3f left out: it overlaps the module at %.3f,%.3f",
               CBaseGraphic::GetNameSafe(&letter), at.x, at.y, other.x, other.y);
      (void)run->RemoveModuleAt(i);
      ++left;
    }
  }
  return left;
}

}  // namespace

struct CChannelBounds::Region {
  ClipperLib::Paths loops;
};

CChannelBounds::CChannelBounds(CGraphic* channel) : region_(std::make_unique<Region>()) {
  if (!channel || !channel->Vecs) return;
  VECLIST layout("VEC");
  channel->CopyNormalizedVectors(layout, false);
  VECLIST* lines = layout.ConvertToLines(kArcChordAngle, kCurveChords, nullptr, true, false);
  if (!lines) return;
  std::vector<FPOINT> loop;
  bool tube = false;
  const auto close = [&] {
    if (loop.size() >= 3 && !tube && loop.front().DistanceTo(loop.back()) <= kClosedGap) {
      ClipperLib::Path path;
      path.reserve(loop.size());
      for (const FPOINT& p : loop) path.push_back(ToClipper(p));
      region_->loops.push_back(std::move(path));
    }
    loop.clear();
  };
  for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v)) {
    if (v->IsNewPart()) continue;
    if (v->flags & VT_START) {
      close();
      tube = (v->flags & VT_NEONTUBE) != 0;
    }
    loop.push_back(v->end);
    if (v->flags & VT_END) close();
  }
  close();
  VECLIST::Destroy(lines);
}

CChannelBounds::~CChannelBounds() = default;

bool CChannelBounds::IsEmpty() const { return region_->loops.empty(); }

bool CChannelBounds::Contains(const FPOINT* polygon, int count) const {
  if (IsEmpty() || !polygon || count < 3) return false;
  ClipperLib::Path subject;
  subject.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) subject.push_back(ToClipper(polygon[i]));
  ClipperLib::Clipper clipper;
  clipper.AddPath(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(region_->loops, ClipperLib::ptClip, true);
  ClipperLib::Paths outside;
  if (!clipper.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero,
                       ClipperLib::pftEvenOdd))
    return false;
  double area = 0;
  for (const ClipperLib::Path& p : outside) area += std::fabs(ClipperLib::Area(p));
  return area / (kUnits * kUnits) <= kOutsideArea;
}

bool CChannelBounds::ContainsModule(const CLEDModule& module, const CGraphic* letter,
                                    float clearance) const {
  const float scale = letter && letter->scale != 0 ? letter->scale : 1.0f;
  FPOINT corners[4];
  CLEDModule::BuildCorners(module.GetCenter(), module.GetAngle(),
                           (module.Length + 2 * clearance) / scale,
                           (module.Width + 2 * clearance) / scale, corners);
  for (FPOINT& c : corners) c = CBaseGraphic::GetLayoutPoint(letter, c);
  return Contains(corners, 4);
}

float ChannelClearance(const CLEDModule& module) { return 0.1f * module.Width; }

int LeaveOutModulesThatDoNotFit(CGraphic* letter, float clearance) {
  if (!letter || !letter->LEDParams.Runs || !letter->SourceID.IsSet()) return 0;
  CGraphic* channel = letter->GetSourceGraphic();
  if (!channel || !CBaseGraphic::HasPF4Flags(channel, PF4_LED_CHANNEL)) return 0;
  const CChannelBounds bounds(channel);
  if (bounds.IsEmpty()) return 0;
  int left = 0;
  CLEDRuns& runs = *letter->LEDParams.Runs;
  for (int r = 0; r < runs.GetCount(); ++r) {
    CLEDRun* run = runs.GetAt(r);
    for (int i = 0; i < run->GetModuleCount();) {
      const CLEDModule* m = run->GetModule(i);
      if (bounds.ContainsModule(*m, letter, clearance < 0 ? ChannelClearance(*m) : clearance)) {
        ++i;
        continue;
      }
      const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, m->GetCenter());
      TraceMsg("%s: module at %.3f,%.3f left out: it does not fit inside its channel",
               CBaseGraphic::GetNameSafe(letter), at.x, at.y);
      (void)run->RemoveModuleAt(i);
      ++left;
    }
  }
  if (!Globals.AllowLEDModuleOverlaps) left += LeaveOutOverlappingModules(*letter);
  return left;
}
