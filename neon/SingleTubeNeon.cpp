/*
 * Turns a letter's outline into centre lines, one polygon at a time. TraceSingleTubeLines splits
 * the working vectors, GetNeonNodes shrinks a polygon inline by inline and collects stroke-centre
 * nodes, RouteSingleTube chains the nodes into a path in scaled integers, and FilterNeon smooths
 * that path and gives it to the result graphic. The node list doubles as the path list: routing
 * empties it and refills it in place. The steps share the flag array behind STNFlags, so it has to
 * be filled before a run starts.
 */
#include "neon/SingleTubeNeon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/LibSettings.h"
#include "core/ProductQueries.h"
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/ActivityLogScope.h"
#include "core/logs/Trace.h"
#include "geometry/frect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/UserInterrupt.h"
#include "neon/NeonCenterLines.h"
#include "neon/NeonTubeEnds.h"
#include "neon/NeonTubeOutline.h"
#include "neon/SingleLEDPath.h"
#include "neon/router/SINLetter.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kChordRadians = 0.05235987901687622;  // 3 degrees
constexpr double kNodeTurnLimit = 0.7853981635;        // 45 degrees
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr std::uint64_t kInlineFlags = 0x1102400;
constexpr int kMaxPiecesPerLine = 500;
constexpr double kProbeShare = 2.1;  // the spacing W as a multiple of the step
constexpr double kScale = 10000.0;
// Inline passes stop when the letter is used up; this bounds a letter whose
// inlines never vanish (a damaged outline).
constexpr int kMaxInlinePasses = 400;
constexpr int kMaxEscapesDiscarded = 256;
constexpr float kCornerThreshold = 180;

int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

// The limits are tested before the cast because converting a double outside the int range is
// undefined. NaN fails the first comparison and becomes 0; values out of range stick at INT32_MIN
// or INT32_MAX. The cast cuts towards zero, so 1.23456 gives 12345.
std::int32_t Scaled(double v) {
  const double s = v * kScale;
  if (!(s > -2147483648.0)) return s != s ? 0 : INT32_MIN;
  if (s >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(s);
}

// Destroys its list when the scope ends, so a continue or break needs no clean-up of its own.
// Setting list to null hands the list on, as TraceSingleTubeLines does with the routed path.
struct OwnedVecs {
  VECLIST* list;
  explicit OwnedVecs(VECLIST* l) : list(l) {}
  ~OwnedVecs() { VECLIST::Destroy(list); }
  OwnedVecs(const OwnedVecs&) = delete;
  OwnedVecs& operator=(const OwnedVecs&) = delete;
};

// PM_NOREMOVE leaves the key press in the queue, so one Escape can also cut short the inline
// passes of the polygons that follow.
bool EscapeWaiting() { return CheckUserInterrupt(VK_ESCAPE, PM_NOREMOVE, WM_KEYDOWN, false); }

// The nearest crossing of the probe with a segment of the chorded inline
// that is not a loop start; crossings at the probe's own start (the inline
// point it leaves from) do not count.
bool RayCrossesLoops(VECLIST& list, const FPOINT& from, const FPOINT& to, FPOINT& hit) {
  const double rx = static_cast<double>(to.x) - from.x;
  const double ry = static_cast<double>(to.y) - from.y;
  // Starts above the largest t accepted, so best <= 1 at the end means a crossing was found. On a
  // miss hit keeps its old value.
  double best = 2;
  FPOINT prev;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart() || v->IsNewPart() || !v->IsDrawable()) {
      prev = v->end;
      continue;
    }
    const double sx = static_cast<double>(v->end.x) - prev.x;
    const double sy = static_cast<double>(v->end.y) - prev.y;
    const FPOINT start = prev;
    prev = v->end;
    const double d = rx * sy - ry * sx;
    if (d == 0) continue;
    const double ox = static_cast<double>(start.x) - from.x;
    const double oy = static_cast<double>(start.y) - from.y;
    // t is the place along the probe and u the place along the segment, both from 0 to 1. For a
    // probe from (0,0) to (2,0) and a segment from (1,-1) to (1,1), d is 4 and t and u are both
    // 0.5, so the hit is (1,0).
    const double t = (ox * sy - oy * sx) / d;
    const double u = (ox * ry - oy * rx) / d;
    if (t <= 1e-9 || t > 1 || u < 0 || u > 1) continue;
    // Rounding can lift a crossing at the probe's start just above the limit for t, so segments
    // that touch that point are also left out by comparing their ends.
    if (start == from || v->end == from) continue;
    if (t < best) {
      best = t;
      hit = FPOINT(static_cast<float>(from.x + t * rx), static_cast<float>(from.y + t * ry));
    }
  }
  return best <= 1;
}

}  // namespace

void DiscardWaitingEscapes() {
  // The count bounds the loop, so it ends even if the check keeps answering true.
  for (int i = 0; i < kMaxEscapesDiscarded; ++i)
    if (!CheckUserInterrupt(VK_ESCAPE, PM_REMOVE, WM_KEYDOWN, false)) break;
}

CGraphic* PrepareSingleTubePart(CGraphic& source, DWORD normalizeOptions,
                                std::unique_ptr<CGraphic>& made) {
  // Read before normalising and written back at the end, so the working part carries the source's
  // values whatever the steps between do to them.
  const float diameter = source.NeonParams.nNeonTubeDiameter;
  const float clearance = source.NeonParams.nClearance;
  CGraphic* working = &source;
  // A part is changed in place and made stays untouched. Otherwise the result points into made,
  // which must then outlive its use, and normalizeOptions has no effect.
  if (source.Type & EO_PART) {
    source.MarkLetterStarts();
    source.NormalizePart(normalizeOptions, false);
  } else {
    made.reset(CGraphic::MakeNormalizedPart(&source, 0, nullptr, false));
    working = made.get();
  }
  if (!working || !working->Vecs) return nullptr;
  working->Vecs->RemoveZeroLengthLines();
  working->NeonParams.nNeonTubeDiameter = diameter;
  working->NeonParams.nClearance = clearance;
  return working;
}

// The old threshold is saved before the body changes it, and the destructor puts it back on every
// way out of the scope. Nested scopes therefore unwind correctly.
CSingleTubeCornerScope::CSingleTubeCornerScope() : m_saved(GetRoundPointyThreshold()) {
  SetRoundPointyThreshold(kCornerThreshold);
  DiscardWaitingEscapes();
}

CSingleTubeCornerScope::~CSingleTubeCornerScope() { SetRoundPointyThreshold(m_saved); }

// ---- Flags.

SingleTubeFlags& STNFlags() {
  // Set to the defaults once, at the first call. Callers get a reference to the same array, and
  // RouteSingleTube passes its address to the router, so a change here reaches the next route.
  static SingleTubeFlags flags = [] {
    SingleTubeFlags f;
    f.fill(1);
    f[6] = 0;
    f[14] = 0;
    return f;
  }();
  return flags;
}

void SetDefaultSingleTubeFlags() {
  SingleTubeFlags& f = STNFlags();
  f.fill(1);
  f[6] = 0;
  f[14] = 0;
}

void ReadSingleTubeFlags() {
  SingleTubeFlags& f = STNFlags();
  for (int i = 0; i < 15; ++i) {
    const std::string key = "pSTNFlags[" + std::to_string(i) + "]";
    f[static_cast<std::size_t>(i)] = SettingInt(key.c_str(), i == 6 || i == 14 ? "0" : "1");
  }
}

// ---- The router call.

void STNRouteCall::SetOutline(const VECLIST& list) {
  outline.clear();
  outlineFlags.clear();
  // The cast only allows the walk; the elements are read and not changed. Points and flags are
  // pushed in pairs because Route passes a single count for both arrays.
  VECLIST& l = const_cast<VECLIST&>(list);
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) {
    POINT p;
    p.x = Scaled(v->end.x);
    p.y = Scaled(v->end.y);
    outline.push_back(p);
    outlineFlags.push_back(static_cast<BYTE>(v->flags & 0xFF));
  }
}

int STNRouteCall::Route() {
  result.clear();
  resultFlags.clear();
  limitReached = false;
  // A null flags pointer means route, and the router then gets the null pointer too.
  const bool route = !flags || flags[5] != 0;
  if (route) {
    CSINLetter router;
    router.RouteLetter(nodes.data(), static_cast<int>(nodes.size()), 0, 0, 0, spacing,
                       outline.data(), static_cast<int>(outline.size()), outlineFlags.data(), flags,
                       passThrough[0], passThrough[1], passThrough[2], progress, diameter,
                       clearance, SettingInt("Globals.SLNFlags", "0"));
    const int count = router.GetPathCount();
    // Both arrays must have their full size before CopyPath, which receives bare pointers into
    // them.
    result.resize(static_cast<std::size_t>(count));
    resultFlags.resize(static_cast<std::size_t>(count));
    router.CopyPath(result.data(), resultFlags.data());
    if (flags && flags[2] == 0) router.ShowMemoryReport(router.StartMemory(), router.EndMemory());
    limitReached = router.LimitReached();
    return 1;
  }
  // Pass-through: the nodes themselves, one stroke (two with flag 6 and at
  // least three nodes); a single node makes no stroke.
  const std::size_t n = nodes.size();
  if (n < 2) return 1;
  result = nodes;
  resultFlags.assign(n, kStrokeLineFlag);
  resultFlags.front() = kStrokeStartFlag;
  if (flags && flags[6] != 0 && n >= 4) {
    // With six nodes middle is 3: nodes 0 to 3 form the first stroke and nodes 4 and 5 the second.
    // The bit 0x10 goes on the last node of each stroke.
    const std::size_t middle = n / 2;
    resultFlags[middle] |= 0x10;
    resultFlags[middle + 1] = kStrokeStartFlag;
  }
  resultFlags.back() |= 0x10;
  return 1;
}

// ---- Nodes.

int AddStrokeCentreNodes(VECLIST& nodes, VECLIST& inlineList, double spacing) {
  VEC* first = inlineList.GetFirst();
  if (!first) return 0;
  int added = 0;
  FPOINT last = first->end;
  VEC* prev = first;
  for (VEC* q = inlineList.GetNext(first); q; prev = q, q = inlineList.GetNext(q)) {
    if (q->IsNewPart()) continue;
    VEC* next = inlineList.GetNext(q);
    const double turn =
        !next || next->IsEnd() || next->IsStart() ? 0 : q->JointAngle(prev, next, 0);
    // No probe leaves from a sharp corner or a loop start. The spacing is measured afresh from
    // that point, so the direction below is not taken across the corner.
    if (std::fabs(turn) > kNodeTurnLimit || q->IsStart()) {
      last = q->end;
      continue;
    }
    const FPOINT p = q->end;
    // A point too close to the last one is passed over without moving last, so short pieces add up
    // until they reach the spacing.
    if (p.DistanceTo(last) < spacing ||
        (next && next->IsEnd() && next->end.DistanceTo(q->end) < spacing))
      continue;
    // The probe goes a quarter turn to one side of the travel, so the direction of the loop
    // decides whether it crosses the stroke. With an angle of 0 at p (4,0) and spacing 2.1 the tip
    // is (4,-2.1); a hit at (4,-2) puts the centre at (4,-1).
    const double direction = last.AngleTo(p) - kQuarterTurn;
    const FPOINT tip(static_cast<float>(p.x + std::cos(direction) * spacing),
                     static_cast<float>(p.y + std::sin(direction) * spacing));
    FPOINT hit;
    if (RayCrossesLoops(inlineList, p, tip, hit)) {
      const FPOINT centre((p.x + hit.x) / 2, (p.y + hit.y) / 2);
      nodes.AddVec(VEC(VT_START, centre.x, centre.y));
      nodes.AddVec(VEC(VT_LINE, p.x, p.y));
      nodes.AddVec(VEC(VT_LINE | VT_END, tip.x, tip.y));
      ++added;
    }
    // Moved on a miss as well, so the next probe starts at least one spacing further on.
    last = p;
  }
  return added;
}

VECLIST* GetNeonNodes(CGraphic* working, VECLIST* vecs, VECLIST* firstInlineOut, CGraphic* display,
                      double step, double firstInline, double spacing, CGraphic* scratch,
                      HWND progress, double tinyLoop) {
  CActivityLogScope scope("GetNeonNodes", nullptr);
  (void)scratch;
  (void)progress;
  auto* nodes = new VECLIST("VEC");
  if (!vecs || vecs->GetCount() == 0) return nodes;
  if (IsLEDProgram()) {
    if (spacing < 0.1) spacing = 0.1;
    // A step of 0 would never shrink the outline, so it becomes -0.05; a small step keeps its
    // sign.
    if (std::fabs(step) < 0.05) step = step < 0 ? -0.05 : (step > 0 ? 0.05 : -0.05);
    // The probe must stay longer than two steps: the last inline of a
    // stroke is up to two steps wide, and a probe of exactly that length
    // finds the far side only by rounding.
    spacing = std::max(spacing, kProbeShare * std::fabs(step));
  }
  // The passes work on a copy, so deleting tiny loops leaves the caller's vectors alone.
  VECLIST* current = vecs->Clone();
  for (int pass = 0; pass < kMaxInlinePasses; ++pass) {
    if (tinyLoop != 0) current->DeleteTinyLoops(2 * tinyLoop);
    // firstInline is a positive depth and step is already negative inward, hence the minus sign.
    // Each pass starts from the inline before it: firstInline 0.3 and step -0.1 give depths of
    // 0.3, 0.4 and 0.5.
    const bool first = pass == 0 && firstInline != 0;
    current = current->OutlineVectors(first ? -firstInline : step, kInlineFlags, nullptr, 0,
                                      nullptr, 1, 0, nullptr, 0);
    if (!current) break;
    if (first && firstInlineOut) firstInlineOut->CopyFrom(current);
    if (display) {
      if (pass == 0 || !display->Vecs) {
        display->SetVectors(current, false, true, false);
      } else {
        for (VEC* v = current->GetFirst(); v; v = current->GetNext(v)) display->Vecs->AddVec(*v);
      }
    }
    if (current->GetCount() <= 2) break;
    // The chords are a separate list, so the next inline is made from the curved one and chording
    // errors do not build up from pass to pass.
    OwnedVecs chords(current->ConvertToLines(kChordRadians, 0, nullptr, false, false));
    chords.list->DeleteLoopsSmallerThan(2 * std::fabs(step));
    if (chords.list->GetCount() == 0) break;
    // Nodes are sought only at element ends, so a long straight side has to be cut up to give more
    // than one.
    chords.list->SubdivideLines(spacing, false, kMaxPiecesPerLine);
    AddStrokeCentreNodes(*nodes, *chords.list, spacing);
    if (current->GetCount() <= 2 || EscapeWaiting()) break;
  }
  VECLIST::Destroy(current);
  if (working && working->Vecs && STNFlags()[14] != 0)
    for (VEC* v = nodes->GetFirst(); v; v = nodes->GetNext(v)) working->Vecs->AddVec(*v);
  return nodes;
}

// ---- Routing and smoothing.

bool RouteSingleTube(VECLIST& nodes, const VECLIST& outline, double spacing, double diameter,
                     double clearance, CEditorLink* editor) {
  (void)editor;
  STNRouteCall call;
  call.nodes.reserve(static_cast<std::size_t>(nodes.GetCount() / 3 + 1));
  for (VEC* v = nodes.GetFirst(); v; v = nodes.GetNext(v)) {
    // The loop start of each group of three holds the centre; the other two elements record the
    // probe and are not routed.
    if (!v->IsStart()) continue;
    POINT p;
    p.x = Scaled(v->end.x);
    p.y = Scaled(v->end.y);
    call.nodes.push_back(p);
  }
  call.spacing = Scaled(spacing);
  call.SetOutline(outline);
  call.flags = STNFlags().data();
  call.diameter = static_cast<float>(diameter);
  call.clearance = static_cast<float>(clearance);
  call.Route();
  TraceMsg("stn.RouteSingleTube(%d nodes) = %d nodes", static_cast<int>(call.nodes.size()),
           static_cast<int>(call.result.size()));
  nodes.RemoveAll();
  for (std::size_t i = 0; i < call.result.size(); ++i)
    nodes.AddVec(VEC(call.resultFlags[i], static_cast<float>(call.result[i].x / kScale),
                     static_cast<float>(call.result[i].y / kScale)));
  return !call.limitReached;
}

void FilterNeon(CGraphic& graphic, VECLIST* path, double height) {
  CActivityLogScope scope("FilterNeon", nullptr);
  const SingleTubeFlags& flags = STNFlags();
  // The order matters: arcs are fitted before collinear lines are merged, and the clean-up runs on
  // graphic.Vecs because SetVectors has taken the path by then. A height of 500 gives the arc fit
  // 0.05 and 50.
  if (path && flags[13] != 0)
    path->LinesToArcs(static_cast<float>(height * 0.0001), static_cast<float>(height * 0.1), -1,
                      nullptr, false);
  if (path && flags[12] != 0) path->MergeCollinearLines(0.8);
  graphic.SetVectors(path, false, false, false);
  if (flags[10] != 0 && graphic.Vecs) {
    const double radius = NeonTubeHalfWidth(graphic);
    for (int i = 0; i < 2; ++i) graphic.Vecs->Cleanup(1.0, radius, 0.5, 0, 0, 0);
  }
}

double GetSingleTubeLetterSize(CGraphic& graphic) {
  if (!graphic.Vecs) return 0;
  double tallest = 0;
  FRECT box;
  bool open = false;
  FPOINT prev;
  // Loops are measured one by one, so for an i with a separate dot the stem counts and not the
  // full height. A loop enters the result when its end element is met.
  for (VEC* v = graphic.Vecs->GetFirst(); v; v = graphic.Vecs->GetNext(v)) {
    if (v->IsStart()) {
      box.InitLBRT(v->end.x, v->end.y, v->end.x, v->end.y);
      open = true;
    } else if (open && v->IsDrawable()) {
      v->AddToBounds(box, prev);
    }
    prev = v->end;
    if (open && v->IsEnd()) {
      tallest = std::max(tallest, static_cast<double>(box.top - box.bottom));
      open = false;
    }
  }
  return tallest * graphic.scale;
}

// ---- The polygon loop.

int TraceSingleTubeLines(CGraphic& working, SingleTubeRun& run,
                         std::vector<std::unique_ptr<CGraphic>>& out) {
  if (!working.Vecs || working.Vecs->GetCount() == 0) return 0;
  int made = 0;
  LIST* polygons = working.Vecs->SplitIntoParts();
  std::vector<VECLIST*> lists;
  for (int i = 0; i < polygons->GetCount(); ++i)
    lists.push_back(*static_cast<VECLIST**>(polygons->GetAt(i)));
  LIST::Destroy(polygons);
  // A list without polygon ends is one polygon.
  if (lists.empty()) lists.push_back(working.Vecs->Clone());
  for (VECLIST* polygon : lists) {
    CGraphic p(working, 0);
    p.SetVectors(polygon, false, false, false);
    CGraphic u(p, 0);
    if (u.Vecs) {
      // SetOutline stores only element end points, so curves must become short lines before the
      // outline goes to the router.
      VECLIST* chords = u.Vecs->ConvertToLines(kChordRadians, 0, nullptr, false, false);
      chords->ReorderLoops(nullptr, 0, nullptr, nullptr);
      u.SetVectors(chords, false, false, false);
    }
    if (!p.Vecs || !u.Vecs) continue;
    OwnedVecs outline(u.Vecs->Clone());
    // The inlines of this polygon, for the spur filter.
    CGraphic inlines;
    // GetNeonNodes fills this graphic through its display argument, and FilterLEDSpurs later reads
    // the corners from it.
    if (run.removeSpurs) inlines.Create(nullptr, nullptr, false);
    OwnedVecs nodes(GetNeonNodes(&p, p.Vecs, nullptr, run.removeSpurs ? &inlines : nullptr,
                                 run.step, run.firstInline, run.spacing, &u, run.progress,
                                 run.tinyLoop));
    TraceMsg("CreateSLN(%d nodes)", nodes.list->GetCount() / 3);
    // The mark is set and not cleared here, so one stopped polygon marks the whole run. Its
    // partial path is still used.
    if (!RouteSingleTube(*nodes.list, *outline.list, run.spacing, run.diameter, run.clearance,
                         nullptr))
      run.limitReached = true;
    if (nodes.list->GetCount() == 0) continue;
    auto line = std::make_unique<CGraphic>(u, 0);
    TraceMsg("CreateSLN() returned %d nodes", nodes.list->GetCount());
    VECLIST* path = nodes.list;
    // Ownership passes to the line below; without this the scope's end would destroy vectors the
    // line still holds.
    nodes.list = nullptr;
    if (run.smooth) {
      FilterNeon(*line, path, run.height);
    } else {
      line->SetVectors(path, false, false, false);
    }
    line->Flags2 |= PF2_NEONCENTERLINE;
    line->Flags2 &= ~PF2_REGENDEPS;
    line->Flags |= TE_MAYBESELECTED;
    line->FlagRegen(0, 0, 0, 0);
    if (run.adjustEnds && run.source) AdjustStrokeEnds(line.get(), run.source);
    if (line->Vecs) line->Vecs->FixVectors(2, false, 0);
    if (run.removeSpurs && line->Vecs && inlines.Vecs)
      FilterLEDSpurs(*inlines.Vecs, *line->Vecs, run.step);
    // Checked again because the spur filter can empty the path.
    if (!line->Vecs || line->Vecs->GetCount() == 0) continue;
    out.push_back(std::move(line));
    ++made;
  }
  return made;
}
