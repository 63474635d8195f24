// Runs of modules from the freehand LED tool's guide nodes and drawn
// points: the chain of one guide path cut at sharp turns and gaps into
// parts, each part resampled finely and filled with modules by the run
// placement of led/runs (CLEDRun::CreateModuleRun2, or CreateModuleRun3
// with corners). Node positions and run points are the letter's own units;
// module lengths are layout units, turned into the letter's by its scale.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FormatText.h"
#include "core/logs/DeveloperLog.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/channel/ChannelBounds.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "core/AppMessageBox.h"

namespace {

// A chain turns too sharply for one run above this (45 degrees).
constexpr double kMaxChainTurn = 0.7853981633974483;
// The resampling step of a run's path: this share of the module length.
constexpr float kResampleShare = 0.03f;
constexpr float kStepShare = 0.003f;
// The chords of the face's curves when modules are tested against it.
constexpr double kFaceChordDegrees = 6.0;
constexpr int kFaceCurveChords = 20;
// A chain whose ends lie no farther apart than this many spacings, along
// a line on the letter's face, is a ring ...
constexpr double kRingGapSpacings = 2.0;
// ... and whose length is this many times that gap or more (the ends of a
// straight stroke lie apart by its length).
constexpr double kRingLengthPerGap = 6.0;
// A closed ring's run is laid this share above its even spacing.
constexpr double kRingSpacingMargin = 1e-4;

bool SameNode(const MagNode& a, const MagNode& b) {
  return a.x == b.x && a.y == b.y && a.flags == b.flags && a.n == b.n && a.a == b.a &&
         a.inlineOrd == b.inlineOrd && a.loopOrd == b.loopOrd && a.index == b.index &&
         a.strokeOrd == b.strokeOrd;
}

double Distance(const FPOINT& a, const FPOINT& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Guide nodes are smoothed before they are laid, which rounds a corner off
// over several nodes so that no single node turns sharply there. The turn
// at a point is therefore taken between the chords that reach this many
// node steps back and ahead of it: a corner rounded off by the smoothing
// still turns by nearly its full angle across that span, while a curve of
// a bowl or a ring turns by only a little.
constexpr float kCornerSpanSteps = 8.0f;

// Which points of a polyline turn by more than maxTurn between the chord
// from the point span back and the chord to the point span ahead (shorter
// at the ends). The chords' ends move along with the point, over the
// running length of the line.
std::vector<char> CornerPoints(const std::vector<FPOINT>& points, double span, double maxTurn) {
  const std::size_t n = points.size();
  std::vector<char> corners(n, 0);
  if (n < 3) return corners;
  std::vector<double> along(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
  const double cosMax = std::cos(maxTurn);
  std::size_t back = 0, ahead = 0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // The last point at least span behind, the first at least span ahead.
    while (back + 1 < i && along[i] - along[back + 1] >= span) ++back;
    if (ahead < i) ahead = i;
    while (ahead + 1 < n && along[ahead] - along[i] < span) ++ahead;
    const double ux = static_cast<double>(points[i].x) - points[back].x;
    const double uy = static_cast<double>(points[i].y) - points[back].y;
    const double vx = static_cast<double>(points[ahead].x) - points[i].x;
    const double vy = static_cast<double>(points[ahead].y) - points[i].y;
    const double lengths = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
    corners[i] = lengths > 0 && ux * vx + uy * vy < cosMax * lengths;
  }
  return corners;
}

// The spacing factor a run is laid at: the bar's, but not below the
// module's smallest.
float LaidSpacingFactor(float barFactor, const CLEDModule& module) {
  return std::max(barFactor, SmallestSpacingFactor(module, CRudevUvedTool::kMinSpacingFactor));
}

// The outline of the face a letter's modules light, its curves chorded
// once so that each point's test walks straight lines.
bool FaceOutline(CGraphic* face, VECLIST& vectors) {
  face->CopyNormalizedVectors(vectors, false);
  if (!vectors.GetFirst()) return false;
  vectors.ChordCurves(kFaceChordDegrees, kFaceCurveChords, 0, 0, false);
  return true;
}

// The straight line between two points of the letter (its own units) lies
// on the face: its points at every tenth of its length are inside.
bool LineOnFace(CGraphic* face, const CGraphic* letter, const FPOINT& a, const FPOINT& b) {
  VECLIST vectors("VEC");
  if (!face || !FaceOutline(face, vectors)) return false;
  const VECARRAY outline(vectors);
  for (int k = 0; k <= 10; ++k) {
    const float t = static_cast<float>(k) / 10;
    const FPOINT p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, p);
    if (!outline.IsPointInside(at.x, at.y, false)) return false;
  }
  return true;
}

void PopLog(const std::string& text) { WriteDeveloperLog("pop.log", text.c_str(), "at", false); }

// A module whose body leaves the channel is tried this many steps of a
// tenth of half its spacing along its run either way, ...
constexpr int kShiftSteps = 5;
// ... this many steps either way across it, up to half its width, ...
constexpr int kPushSteps = 8;
// ... and turned by these (radians: 5 and 10 degrees either way).
constexpr double kTurns[] = {0.0, -0.0872664626, 0.0872664626, -0.174532925, 0.174532925};
// Along a run, where modules are left out, a string is cut where two
// stand farther apart than this many spacings, ...
constexpr double kCutSpacings = 1.5;
// ... and a module walked into the gap keeps this many spacings from the
// next one that fits where it was laid.
constexpr double kBeforeNextSpacings = 0.75;

// A run's path with its running lengths (letter units).
struct RunPath {
  explicit RunPath(const std::vector<FPOINT>& points) : points(points), along(points.size(), 0.0) {
    for (std::size_t i = 1; i < points.size(); ++i)
      along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
  }
  double Length() const { return along.empty() ? 0.0 : along.back(); }
  // The point at the distance along the path, clamped to its ends.
  // The point at the distance along the path; before its start and past
  // its end on the line of its first or last piece.
  FPOINT At(double at) const {
    const std::size_t n = points.size();
    if (n > 1 && (at < 0 || at > Length())) {
      const bool before = at < 0;
      const FPOINT& end = before ? points.front() : points.back();
      const FPOINT& next = before ? points[1] : points[n - 2];
      const double piece = Distance(end, next);
      const double beyond = before ? -at : at - Length();
      if (!(piece > 0)) return end;
      return FPOINT(static_cast<float>(end.x + (end.x - next.x) * beyond / piece),
                    static_cast<float>(end.y + (end.y - next.y) * beyond / piece));
    }
    if (at <= 0) return points.front();
    if (at >= Length()) return points.back();
    const auto next = std::upper_bound(along.begin(), along.end(), at);
    const std::size_t i = static_cast<std::size_t>(next - along.begin());
    const double piece = along[i] - along[i - 1];
    const double t = piece > 0 ? (at - along[i - 1]) / piece : 0;
    return FPOINT(static_cast<float>(points[i - 1].x + (points[i].x - points[i - 1].x) * t),
                  static_cast<float>(points[i - 1].y + (points[i].y - points[i - 1].y) * t));
  }
  // How far along the path its point nearest to p lies.
  double Project(const FPOINT& p) const {
    double best = 1e300, at = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const double dx = static_cast<double>(points[i].x) - points[i - 1].x;
      const double dy = static_cast<double>(points[i].y) - points[i - 1].y;
      const double piece = dx * dx + dy * dy;
      double t = piece > 0 ? ((p.x - points[i - 1].x) * dx + (p.y - points[i - 1].y) * dy) / piece : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double d = std::hypot(points[i - 1].x + dx * t - p.x, points[i - 1].y + dy * t - p.y);
      if (d < best) {
        best = d;
        at = along[i - 1] + t * (along[i] - along[i - 1]);
      }
    }
    return at;
  }
  const std::vector<FPOINT>& points;
  std::vector<double> along;
};

// The run's modules stand where their bodies lie inside the channel, their
// sides touching the walls at most by the channel clearance, as LED
// Channel lays its modules. The modules that do so stay as they are; the
// others are left out, and the stretch of the run where they stood is
// walked: a module goes at each first place, a spacing at least past the
// one before, where its body (on the chord of the run its ends stand on,
// moved across by up to half its width) fits clear of the others. The run
// is cut where two of its modules stand farther apart than one and a half
// spacings, the parts after a cut going to runs of their own. Answers how
// many fewer modules the run's stretch holds.
// A run whose modules do not all fit, as it was laid: which of them fit,
// where along its path each stood, the path, and its first module.
struct RunFit {
  CLEDRun* run = nullptr;
  int n = 0;
  std::vector<char> fits;
  std::vector<double> places;
  std::vector<FPOINT> points;
  std::unique_ptr<CLEDModule> model;
};

// The run's modules whose bodies do not fit are taken out, so that they
// hold no place that another run's module walked in could take; false
// (nothing changed) where all fit.
bool LeaveOutUnfit(const CChannelBounds& bounds, const CGraphic* letter, CLEDRun& run,
                   RunFit& fit) {
  const int n = run.GetModuleCount();
  if (n == 0) return false;
  const float touch = -ChannelClearance(*run.GetModule(0));
  std::vector<char> fits(static_cast<std::size_t>(n), 0);
  bool all = true;
  for (int i = 0; i < n; ++i) {
    fits[static_cast<std::size_t>(i)] = bounds.ContainsModule(*run.GetModule(i), letter, touch);
    all = all && fits[static_cast<std::size_t>(i)];
  }
  if (all) return false;
  fit.run = &run;
  fit.n = n;
  fit.model = std::make_unique<CLEDModule>(*run.GetModule(0));
  fit.points = run.RunPts;
  const RunPath path(fit.points);
  fit.places.assign(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i)
    if (fit.points.size() > 1) fit.places[static_cast<std::size_t>(i)] = path.Project(run.GetModule(i)->GetCenter());
  for (int i = n - 1; i >= 0; --i)
    if (!fits[static_cast<std::size_t>(i)]) (void)run.RemoveModuleAt(i);
  fit.fits = std::move(fits);
  return true;
}

int FitRunIntoChannel(const CChannelBounds& bounds, CGraphic* letter, CLEDRuns& runs,
                      RunFit& fit, double spacing) {
  CLEDRun& run = *fit.run;
  const int n = fit.n;
  const std::vector<char>& fits = fit.fits;
  const std::vector<double>& places = fit.places;
  const std::vector<FPOINT>& points = fit.points;
  const CLEDModule& model = *fit.model;
  const float touch = -ChannelClearance(model);
  const RunPath path(points);
  if (points.size() < 2 || !(path.Length() > 0)) return n - run.GetModuleCount();

  const float scale = letter->scale != 0 ? letter->scale : 1.0f;
  const double reach = std::max(0.0f, model.Length - model.Width) / 2 / scale;
  const double halfWidth = model.Width / 2 / scale;
  // The run's spacing: the one it was laid at, or its modules' closest
  // along the path where they stand closer.
  double step = spacing;
  for (int i = 1; i < n; ++i) {
    const double d = places[static_cast<std::size_t>(i)] - places[static_cast<std::size_t>(i - 1)];
    if (d > 0 && (step == 0 || d < step)) step = d;
  }
  if (!(step > 0)) step = model.GetScaledMaxCenterToCenter() / scale;
  if (!(step > 0)) return n - run.GetModuleCount();
  const double fine = step / (2 * kShiftSteps);
  // The module centred at the distance along the path, on the chord its
  // ends stand on, moved across the chord; false where no such place fits.
  const auto placeAt = [&](double at, CLEDModule& found) {
    const FPOINT a = path.At(at - reach), b = path.At(at + reach);
    const double length = Distance(a, b);
    const double heading = length > 0 ? std::atan2(b.y - a.y, b.x - a.x) : model.GetAngle();
    const double nx = length > 0 ? -(b.y - a.y) / length : 0, ny = length > 0 ? (b.x - a.x) / length : 0;
    const FPOINT middle = length > 0 ? FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2) : path.At(at);
    for (int p = 0; p <= 2 * kPushSteps; ++p)
      for (const double turn : kTurns) {
      const double offset = (p + 1) / 2 * (p % 2 ? 1 : -1) * halfWidth / kPushSteps;
      CLEDModule tried(model);
      tried.x = static_cast<float>(middle.x + nx * offset);
      tried.y = static_cast<float>(middle.y + ny * offset);
      tried.forward_angle = AddAngles(heading + turn, -model.rotation_angle);
      tried.UpdateGeometry(scale);
      if (!bounds.ContainsModule(tried, letter, touch) || runs.AnyModuleOverlaps(tried, nullptr, nullptr))
        continue;
      found.Assign(tried);
      found.x = tried.x;
      found.y = tried.y;
      found.forward_angle = tried.forward_angle;
      found.rotation_angle = tried.rotation_angle;
      found.UpdateGeometry(scale);
      return true;
    }
    return false;
  };
  // Each stretch of modules left out, walked between the modules either
  // side of it that stay (the path's ends past the first and the last).
  std::vector<double> laid;  // where the run's modules stand now, in order
  int index = 0;             // the run's module after the stretch
  for (int i = 0; i < n;) {
    if (fits[static_cast<std::size_t>(i)]) {
      laid.push_back(places[static_cast<std::size_t>(i)]);
      ++index;
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && !fits[static_cast<std::size_t>(j + 1)]) ++j;
    const double from = i > 0 ? places[static_cast<std::size_t>(i - 1)] + step
                              : places[0] - step / 2;
    const double to = j + 1 < n ? places[static_cast<std::size_t>(j + 1)] - kBeforeNextSpacings * step
                                : places[static_cast<std::size_t>(j)] + step / 2;
    // Where along the stretch a module fits (the first way found at each
    // fine step); then, of the walks begun within a spacing of the first of
    // those places, the one that lays most.
    std::vector<double> ats;
    std::vector<std::unique_ptr<CLEDModule>> found;
    for (double at = from; at <= to; at += fine / 4) {
      auto m = std::make_unique<CLEDModule>();
      if (!placeAt(at, *m)) continue;
      ats.push_back(at);
      found.push_back(std::move(m));
    }
    std::vector<std::size_t> best;
    for (std::size_t first = 0; first < ats.size() && ats[first] < ats[0] + step; ++first) {
      std::vector<std::size_t> walk{first};
      for (std::size_t k = first + 1; k < ats.size(); ++k) {
        const CLEDModule& before = *found[walk.back()];
        if (ats[k] - ats[walk.back()] >= step * (1 - 1e-6) && !found[k]->Overlaps(before, 1, 1) &&
            !before.Overlaps(*found[k], 1, 1))
          walk.push_back(k);
      }
      if (walk.size() > best.size()) best = std::move(walk);
    }
    for (const std::size_t k : best) {
      CLEDModule& m = *found[k];
      m.flags &= ~LED_MOD_START;
      if (index < run.GetModuleCount())
        (void)run.InsertModuleCopy(index, m);
      else
        (void)run.AddModuleCopy(m);
      laid.push_back(ats[k]);
      ++index;
    }
    i = j + 1;
  }
  const int left = n - run.GetModuleCount();
  // A ring whose modules now stand too far apart somewhere opens at its
  // widest gap: its modules begin after it, its path runs round from there
  // to its module before the gap.
  const double seam = points.size() > 2 ? Distance(points.front(), points.back()) : step;
  const double round = path.Length() + seam;
  if (seam < step && path.Length() > 3 * step && laid.size() > 1 &&
      static_cast<int>(laid.size()) == run.GetModuleCount()) {
    std::size_t widest = 0;  // the module after the widest gap
    double gap = round - laid.back() + laid.front();
    for (std::size_t k = 1; k < laid.size(); ++k)
      if (laid[k] - laid[k - 1] > gap) {
        gap = laid[k] - laid[k - 1];
        widest = k;
      }
    if (gap > kCutSpacings * step) {
      const double start = widest == 0 ? 0.0 : std::max(0.0, laid[widest] - reach);
      const double end = widest == 0 ? std::min(path.Length(), laid.back() + reach)
                                     : std::min(path.Length(), laid[widest - 1] + reach);
      std::vector<FPOINT> open{path.At(start)};
      for (std::size_t i = 0; i < points.size(); ++i)
        if (path.along[i] > start && (widest == 0 ? path.along[i] < end : true)) open.push_back(points[i]);
      if (widest > 0)
        for (std::size_t i = 0; i < points.size() && path.along[i] < end; ++i) open.push_back(points[i]);
      open.push_back(path.At(end));
      run.RunPts = open;
      run.PTFlags.assign(open.size(), 0);
      run.PTFlags[0] = VT_START;
      if (widest > 0) {
        // The modules before the gap go after the others, as the path does.
        for (std::size_t k = 0; k < widest; ++k) {
          const CLEDModule moved(*run.GetModule(0));
          (void)run.RemoveModuleAt(0);
          run.AddModuleCopy(moved).flags &= ~LED_MOD_START;
        }
        std::vector<double> turned;
        for (std::size_t k = widest; k < laid.size(); ++k) turned.push_back(laid[k] - start);
        for (std::size_t k = 0; k < widest; ++k) turned.push_back(laid[k] + round - start);
        laid = std::move(turned);
      }
    }
  }
  // The run cut where its modules stand too far apart.
  for (int k = static_cast<int>(laid.size()) - 1; k >= 1; --k) {
    if (laid[static_cast<std::size_t>(k)] - laid[static_cast<std::size_t>(k - 1)] <= kCutSpacings * step)
      continue;
    std::unique_ptr<CLEDRun> part = run.SplitOffFrom(k);
    if (part) runs.AddRun(std::move(part));
  }
  return left;
}

}  // namespace

float CRudevUvedTool::GetStepLength() const {
  if (m_StepLength != 0) return m_StepLength;
  if (!m_pLetter) return 0;
  const FRECT bounds = m_pLetter->GetRotatedBounds();
  return kStepShare * std::max(std::fabs(bounds.Width()), std::fabs(bounds.Height()));
}

bool CRudevUvedTool::ExtractNodeChain(const CMagNodeArray& nodes, CMagNodeArray& out,
                                      const MagNode& startNode) {
  out.clear();
  std::size_t at = nodes.size();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (SameNode(nodes[i], startNode)) {
      at = i;
      break;
    }
  if (at == nodes.size()) return false;
  std::size_t first = at;
  while (first > 0 && !(nodes[first].flags & VT_START)) --first;
  std::size_t end = at + 1;
  while (end < nodes.size() && !(nodes[end].flags & VT_START)) ++end;
  out.assign(nodes.begin() + static_cast<std::ptrdiff_t>(first),
             nodes.begin() + static_cast<std::ptrdiff_t>(end));
  return !out.empty();
}

void CRudevUvedTool::RotateChainToNearest(CMagNodeArray& chain, const FPOINT& point) {
  double best = 10000000.0;
  std::size_t k = 0;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const double d = Distance(FPOINT(chain[i].x, chain[i].y), point);
    if (d < best) {
      best = d;
      k = i;
    }
  }
  if (k > 0) std::rotate(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(k), chain.end());
}

double CRudevUvedTool::PolylineLength(const std::vector<FPOINT>& points) {
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
  return total;
}

void CRudevUvedTool::ResamplePolyline(std::vector<FPOINT>& out, const std::vector<FPOINT>& points,
                                      float step, float trimStart, float trimEnd) {
  out.clear();
  const std::size_t n = points.size();
  if (n == 0) return;
  out.reserve(n);
  std::size_t first = 1, last = n - 1;
  if (trimStart != 0) {
    double sum = 0;
    for (std::size_t i = 1; i < n; ++i) {
      const double d = Distance(points[i - 1], points[i]);
      sum += d * d;
      if (sum > static_cast<double>(trimStart) * trimStart) {
        first = i;
        break;
      }
    }
  }
  if (trimEnd != 0) {
    double sum = 0;
    for (std::size_t i = n - 1; i >= 1; --i) {
      const double d = Distance(points[i - 1], points[i]);
      sum += d * d;
      if (sum > static_cast<double>(trimEnd) * trimEnd) {
        last = i;
        break;
      }
    }
  }
  for (std::size_t i = first; i <= last && i < n; ++i) {
    const FPOINT& a = points[i - 1];
    const FPOINT& b = points[i];
    if (a == b) continue;
    const double length = Distance(a, b);
    if (step <= 0 || length <= step) {
      out.push_back(a);
      continue;
    }
    const int h = static_cast<int>(length / step) + 1;
    const double d = length / h;
    for (int k = 1; d * k < length; ++k) {
      const double t = d * k / length;
      out.emplace_back(static_cast<float>(a.x + (b.x - a.x) * t),
                       static_cast<float>(a.y + (b.y - a.y) * t));
    }
  }
  if (!out.empty() && !(out.back() == points.back())) out.push_back(points.back());
}

void CRudevUvedTool::AddModulesFromMouseDroppings2(const CMagNodeArray& nodes,
                                                   const MagNode& startNode, bool showMessage,
                                                   int kind, bool rotateToCursor) {
  if (nodes.size() > 1)
    PopLog(FormatTemp("\nPopulateSingleRun(): %f,%f to %f,%f", nodes.front().x, nodes.front().y,
                      nodes.back().x, nodes.back().y));
  m_CenterPoints.clear();
  // The chain is cut and its end left empty at the spacing the run is laid
  // at, the bar's, not at the module's largest.
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (bar) m_Module.spacing_adjust = bar->GetSpacingAdjustFactor();
  const auto ToLetter = [this](float layout) {
    return m_pLetter ? m_pLetter->LayoutToLocalDistance(layout) : layout;
  };
  const float maxSpacing = ToLetter(m_Module.GetMaxSpacing());

  // A closed ring's modules stand evenly all round it, at the ring's
  // length over the most modules the laid spacing lets it hold, so that its
  // last module closes on its first at that spacing too. The run's ends
  // hold its modules' head and tail gaps (half a length less half a width
  // each), so only what that leaves of the closing spacing stays empty:
  // the answer, by which the ring's end is cut back or its seam bridged.
  const auto LayRingEvenly = [&](double ring) {
    CLEDModule laid(m_Module);
    laid.spacing_adjust = LaidSpacingFactor(m_Module.spacing_adjust, m_Module);
    const double laidSpacing = ToLetter(laid.GetMaxSpacing());
    const double count = laidSpacing > 0 ? std::max(1.0, std::floor(ring / laidSpacing)) : 1.0;
    const double spacing = ring / count;
    const float perLayout = ToLetter(1.0f);
    const float largest = m_Module.GetMaxCenterToCenter();
    // A hair above the even spacing, so that the fill's last step stops
    // short of the end module rather than landing beside it.
    if (perLayout > 0 && largest > 0)
      m_RingSpacingFactor =
          static_cast<float>(spacing / perLayout / largest * (1.0 + kRingSpacingMargin));
    return std::max(0.0, spacing - ToLetter(m_Module.Length - m_Module.Width));
  };

  CMagNodeArray chain;
  if (m_pLetter && ExtractNodeChain(nodes, chain, startNode)) {
    if (rotateToCursor && m_ParallelMode == 0 && m_InlineCount > 1) {
      FPOINT cursor;
      m_pLetter->LayoutToLocalInto(m_CursorPoint, cursor);
      RotateChainToNearest(chain, cursor);
    }
    // A chain whose ends lie apart (a centre line or an open stroke) is
    // laid to its end: its ends already stop short of the walls, and
    // leaving its last half spacing empty would leave that end of the
    // stroke dark. A closed ring keeps room to close on its first module
    // below.
    std::size_t drop = 0;
    const double seam = chain.size() > 2 ? Distance(FPOINT(chain.front().x, chain.front().y),
                                                    FPOINT(chain.back().x, chain.back().y))
                                         : maxSpacing;
    // How far the chain goes on over its seam, towards its first node.
    double bridge = 0;
    // A ring whose ends stop apart by more than a spacing but whose gap
    // lies on the letter's face (a centre line round a narrow "0") is
    // closed across the gap, so that no part of the ring is left dark; a
    // gap across an opening (a "C") leaves the chain open.
    const auto chainLength = [&] {
      double length = 0;
      for (std::size_t i = 1; i < chain.size(); ++i)
        length += Distance(FPOINT(chain[i - 1].x, chain[i - 1].y), FPOINT(chain[i].x, chain[i].y));
      return length;
    };
    const bool closesOnFace =
        seam >= maxSpacing && chain.size() > 2 && seam < kRingGapSpacings * maxSpacing &&
        chainLength() > kRingLengthPerGap * seam &&
        LineOnFace(m_pSourceGraphic ? m_pSourceGraphic : m_pLetter, m_pLetter,
                   FPOINT(chain.back().x, chain.back().y), FPOINT(chain.front().x, chain.front().y));
    if (seam < maxSpacing || closesOnFace) {
      // A closed ring, laid evenly all round: the chain's end is cut back
      // by what its closing spacing leaves empty, or, where the seam
      // between its ends is wider, carried on across the seam.
      // The chain's end either stops short of its first node (a gap) or has
      // run on past it (an overlap), as the first node lies ahead of or
      // behind the end's direction of travel.
      const MagNode& end = chain.back();
      const MagNode& beforeEnd = chain[chain.size() - 2];
      const bool overlaps = (chain.front().x - end.x) * (end.x - beforeEnd.x) +
                                (chain.front().y - end.y) * (end.y - beforeEnd.y) <
                            0;
      double empty = LayRingEvenly(chainLength() + (overlaps ? -seam : seam));
      drop = 0;
      if (!overlaps && seam > empty) {
        bridge = seam - empty;
      } else {
        // What lies past the first node goes too.
        if (overlaps) empty += seam;
        double left = overlaps ? 0 : seam;
        while (drop + 2 < chain.size() && left < empty) {
          const MagNode& a = chain[chain.size() - 1 - drop];
          const MagNode& b = chain[chain.size() - 2 - drop];
          left += Distance(FPOINT(a.x, a.y), FPOINT(b.x, b.y));
          ++drop;
        }
      }
    }
    for (std::size_t i = 0; i + drop < chain.size(); ++i)
      m_CenterPoints.emplace_back(chain[i].x, chain[i].y);
    if (bridge > 0) {
      const FPOINT end(chain.back().x, chain.back().y);
      const FPOINT first(chain.front().x, chain.front().y);
      const double t = bridge / seam;
      m_CenterPoints.emplace_back(static_cast<float>(end.x + (first.x - end.x) * t),
                                  static_cast<float>(end.y + (first.y - end.y) * t));
    }
  }

  if (!m_CenterPoints.empty()) {
    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    if (!runs) {
      runs = new CLEDRuns();
      m_pLetter->LEDParams.Runs = runs;
    }
    PopLog(FormatTemp("pSelectedRun %p  IsPreviewConnectedToSelected %d",
                      static_cast<void*>(m_pCurRun), m_PreviewConnectedToSelected));
    // Each part of the chain gets a run of its own; the first may continue
    // the selected run when the preview is connected to it.
    bool useSelected = m_pCurRun && m_PreviewConnectedToSelected && runs->ContainsRun(m_pCurRun);
    PopLog(useSelected ? "using existing run" : "AddNewRun");
    const auto layPart = [&](const char* label) {
      if (m_CenterPoints.empty()) return;
      PopLog(FormatTemp("AddModulesFromMouseDroppings2(): %s, %f,%f -> %f,%f", label,
                        m_CenterPoints.front().x, m_CenterPoints.front().y,
                        m_CenterPoints.back().x, m_CenterPoints.back().y));
      CLEDRun* made = nullptr;
      if (!useSelected) {
        auto run = std::make_unique<CLEDRun>();
        run->Graphic = m_pLetter;
        made = &runs->AddRun(std::move(run));
        m_pCurRun = made;
        m_pCurModule = nullptr;
      }
      useSelected = false;
      CreateRunFromPoints(true, m_CurrentStroke, 0, 0, 1, kind);
      // A part too short for a module leaves no empty run behind.
      if (made && made->GetModuleCount() == 0) {
        if (m_pCurRun == made) m_pCurRun = nullptr;
        runs->DeleteRun(made);
      }
    };

    if (kind == 1) {
      // The chain is cut where it turns by more than 45 degrees (across the
      // corner span, so that a corner the smoothing rounded off still cuts
      // it) and where two nodes lie farther apart than the largest spacing.
      // The points of a corner stay empty, so that no module of either part
      // stands across it and out of the stroke past its outer edge.
      const std::vector<FPOINT> points = m_CenterPoints;
      const std::vector<char> corners =
          CornerPoints(points, kCornerSpanSteps * GetStepLength(), kMaxChainTurn);
      // A ring cut at a corner or a gap is laid as parts, each a run of its
      // own from end to end: the ring's closing spacing, which spreads one
      // run evenly all round, does not fit them, and would leave a part too
      // short for the fill it needs between its end modules.
      bool cut = false;
      for (std::size_t i = 1; m_ParallelMode == 0 && i < points.size() && !cut; ++i)
        cut = corners[i] || Distance(points[i - 1], points[i]) > maxSpacing;
      if (cut) m_RingSpacingFactor = 0;
      // A part whose own ends meet (the ring of a "Q", cut from the tail
      // its chain starts with) closes on itself as a whole ring does: laid
      // evenly all round, its end cut back so that its last module closes
      // on its first.
      const auto closeRingPart = [&](std::vector<FPOINT>& part) {
        if (!cut || part.size() < 3) return;
        const double seam = Distance(part.front(), part.back());
        const double length = PolylineLength(part);
        if (!(seam < maxSpacing) || length < kRingLengthPerGap * std::max(seam, double(maxSpacing) / 2))
          return;
        const double empty = LayRingEvenly(length + seam);
        for (double left = seam; part.size() > 2 && left < empty; part.pop_back())
          left += Distance(part[part.size() - 2], part.back());
      };
      const auto layCut = [&](std::vector<FPOINT>& part) {
        closeRingPart(part);
        m_CenterPoints = part;
        if (part.size() > 1 && PolylineLength(part) >= 0.5 * maxSpacing) layPart("SPECIAL");
        if (cut) m_RingSpacingFactor = 0;
        part.clear();
      };
      std::vector<FPOINT> part{points.front()};
      for (std::size_t i = 1; i < points.size(); ++i) {
        if (m_ParallelMode != 0) {
          part.push_back(points[i]);
          continue;
        }
        if (Distance(points[i - 1], points[i]) > maxSpacing) layCut(part);
        if (corners[i]) {
          if (!part.empty()) layCut(part);
          continue;
        }
        part.push_back(points[i]);
      }
      closeRingPart(part);
      m_CenterPoints = part;
      if (part.size() > 1) layPart("RUNSIZE");
    } else {
      layPart("NOT TYPE 1");
    }
    if (m_pEditor && m_pEditor->GetWorkWindow()) SetFocus(m_pEditor->GetWorkWindow());
    m_pCurModule = nullptr;
    m_CenterPoints.clear();
    m_BoxStart = FPOINT(0, 0);
  } else if (showMessage) {
    AppMessageBox("No nodes found under cursor.", nullptr, MB_OK | MB_ICONWARNING);
  }
  m_RingSpacingFactor = 0;
  m_ClickAddArmed = 0;
}

int CRudevUvedTool::GuidePathRoomForModules() const {
  if (!m_pLetter) return 0;
  CLEDModule laid(m_Module);
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  laid.spacing_adjust = LaidSpacingFactor(bar ? bar->GetSpacingAdjustFactor() : 1.0f, m_Module);
  const double spacing = m_pLetter->LayoutToLocalDistance(laid.GetScaledMaxCenterToCenter());
  if (!(spacing > 0)) return 0;
  double room = 0, length = 0;
  const CMagNodeArray& nodes = OrigClearanceInline;
  for (std::size_t i = 0; i <= nodes.size(); ++i) {
    if (i == nodes.size() || (nodes[i].flags & VT_START)) {
      room += std::floor(length / spacing) + (length > 0 ? 1 : 0);
      length = 0;
      continue;
    }
    if (i > 0) length += std::hypot(nodes[i].x - nodes[i - 1].x, nodes[i].y - nodes[i - 1].y);
  }
  return static_cast<int>(room);
}

int CRudevUvedTool::DropModulesOutsideLetter() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return 0;
  // The channel the letter was made from is the face the modules light;
  // a letter of its own is its own face.
  CGraphic* face = m_pSourceGraphic ? m_pSourceGraphic : m_pLetter;
  // Every module's body stands on the face: inside an LED channel's walls
  // as LED Channel lays them, and on a letter of its own inside its
  // outline, by the same rule. A module across a tight curve, a stroke too
  // short for it or the waist of an "8" has the ends of its centre line on
  // the ink while its body pokes out past the letter's edge.
  const CChannelBounds bounds(face);
  if (bounds.IsEmpty()) return 0;
  int dropped = 0;
  bool changed = false;
  // The spacing the runs were laid at (letter units).
  CLEDModule laid(m_Module);
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  laid.spacing_adjust = LaidSpacingFactor(bar ? bar->GetSpacingAdjustFactor() : 1.0f, m_Module);
  const double spacing = m_pLetter->LayoutToLocalDistance(laid.GetScaledMaxCenterToCenter());
  // Every module that does not fit is taken out first; then each run is
  // walked where they stood, and a module is put back where its body fits.
  std::vector<RunFit> fits;
  for (int r = 0; r < runs->GetCount(); ++r) {
    RunFit fit;
    if (LeaveOutUnfit(bounds, m_pLetter, *runs->GetAt(r), fit)) fits.push_back(std::move(fit));
  }
  if (!fits.empty()) {
    m_pCurModule = nullptr;
    changed = true;
  }
  for (RunFit& fit : fits) {
    const int left = FitRunIntoChannel(bounds, m_pLetter, *runs, fit, spacing);
    PopLog(FormatTemp("a run of %d modules left the letter's face, %d stand now", fit.n,
                      fit.run->GetModuleCount()));
    dropped += std::max(0, left);
  }
  for (RunFit& fit : fits) {
    if (fit.run->GetModuleCount() > 0) continue;
    if (m_pCurRun == fit.run) m_pCurRun = nullptr;
    runs->DeleteRun(fit.run);
  }
  if (dropped > 0 || changed) runs->MarkStartModules(true);
  return dropped;
}

int CRudevUvedTool::CreateRunFromPoints(bool withUndo, int stroke, float gapFactor,
                                        DWORD moduleFlags, int flag, int method) {
  (void)stroke;
  (void)flag;
  if (withUndo) StartActionGroup("Add Modules", __LINE__, __FILE__);
  BeginBatchUpdate();
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const float spacing = bar ? bar->GetSpacingAdjustFactor() : 1.0f;
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (m_pCurRun && runs && runs->ContainsRun(m_pCurRun) && !m_CenterPoints.empty()) {
    CLEDRun& run = *m_pCurRun;
    run.Graphic = m_pLetter;
    const float scale = m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
    const float step = scale * m_Module.Length * kResampleShare;
    std::vector<FPOINT> path;
    ResamplePolyline(path, m_CenterPoints, step, 0, 0);
    if (path.empty() || !(path.back() == m_CenterPoints.back())) path.push_back(m_CenterPoints.back());
    run.RunPts = path;
    run.PTFlags.assign(path.size(), 0);
    run.PTFlags[0] = VT_START;

    CLEDModule module(m_Module);
    module.flags = (module.flags & ~LED_MOD_START) | moduleFlags;
    float ideal = 0;
    BYTE endsWithModule = 0;
    if (method == 3) {
      run.CreateModuleRun3(ideal, m_pLetter, module, runs, endsWithModule, 0, nullptr, false, true,
                           0.0f);
    } else {
      // The run placement at the bar's spacing (the density guide's when it
      // gives one), never closer than the module's own smallest
      // centre-to-centre distance.
      module.spacing_adjust =
          m_RingSpacingFactor > 0 ? m_RingSpacingFactor : LaidSpacingFactor(spacing, module);
      const float gap = (bar ? bar->GetActualRunGap() : 0.0f) * gapFactor;
      run.CreateModuleRun2(ideal, m_pLetter, module, 0, runs, endsWithModule, gap, nullptr, false,
                           true, true, false, false, 0.0f);
    }
  }
  MarkCoveredGuideNodes();
  m_CenterPoints.clear();
  EndBatchUpdate();
  // An addition that recorded nothing leaves no empty step.
  if (withUndo) StopActionGroup(__LINE__, __FILE__, false);
  return 0;
}
