/*
 * Turns the nodes of one outline loop into a list of lines and arcs. Init ties the context to a
 * node array, FindCorners flags its sharp nodes through CornerTurn, BuildTurnRecords notes the
 * turns at the inner nodes, and Revectorize reads those records to fit one element per run;
 * NodesToVecList instead draws a line to each node. The records point into the node array and
 * Revectorize also reads the context's own array, so both must be the same array, unchanged in
 * between.
 */
#include "effects/smoothing/RevectorizeCleanup.h"

#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/TurnAngle.h"
#include "geometry/curves/arc.h"
#include "geometry/veclist.h"
#include "graphics/devicedata/NodeArray.h"

namespace {

constexpr double kCornerLimit = 0.6981317008888889;   // 40 degrees
constexpr double kSharpTurn = 0.8726646261111111;     // 50 degrees
constexpr double kLongestSweep = 2.9670597287777776;  // 170 degrees
constexpr double kLeastSweep = 0.017453292522222223;  // 1 degree
constexpr int kCornerSpan = 5;
constexpr int kLookAhead = 5;

FPOINT At(const NODE& n) { return FPOINT(static_cast<float>(n.x), static_cast<float>(n.y)); }

bool SamePoint(const NODE& a, const NODE& b) { return a.x == b.x && a.y == b.y; }

VECLIST* NewCleanupList() { return VECLIST::NewResultList(); }

}  // namespace

void CRevectorizeCleanup::Clear() {
  tolerance_ = 0;
  diagnosticCount_ = 0;
  diagnosticValue_ = 0;
}

void CRevectorizeCleanup::Init(CNodeArray* nodes, float sizeFactor) {
  nodes_ = nodes;
  sizeFactor_ = sizeFactor;
  tolerance_ = 0;
  if (nodes_ && !nodes_->Nodes.empty()) {
    const FRECT& bounds = nodes_->CalcBounds();
    tolerance_ = static_cast<float>(bounds.Height() * sizeFactor);
  }
}

// Compares two chords, one from the node span - 1 back to the centre and one from the centre to
// the node span - 1 ahead; the nodes between count only through their corner flags, and the
// centre's own flag is not looked at. A path that runs east and then north gives pi / 2, about
// 1.57, while a bend of 30 degrees gives 0.
float CRevectorizeCleanup::CornerTurn(const CNodeArray& nodes, int index, int span,
                                      bool allowMarked) {
  const int count = static_cast<int>(nodes.Nodes.size());
  if (span < 2 || span > 19 || index < 0 || index >= count) return 0;
  const int reach = span - 1;
  // The walk back fills the buffer from its end, so that it reads in order.
  for (int k = 1; k <= reach; ++k) {
    const int at = index - k;
    if (at < 0) return 0;
    const NODE& n = nodes.Nodes[static_cast<std::size_t>(at)];
    if (!allowMarked && (n.flags & kNodeCorner)) return 0;
    before_[reach - k] = DPOINT::FromDoubles(n.x, n.y);
  }
  const NODE& centre = nodes.Nodes[static_cast<std::size_t>(index)];
  before_[reach] = DPOINT::FromDoubles(centre.x, centre.y);
  after_[0] = before_[reach];
  for (int k = 1; k <= reach; ++k) {
    const int at = index + k;
    if (at >= count) return 0;
    const NODE& n = nodes.Nodes[static_cast<std::size_t>(at)];
    if (!allowMarked && (n.flags & kNodeCorner)) return 0;
    after_[k] = DPOINT::FromDoubles(n.x, n.y);
  }
  const double a = before_[0].AngleTo(before_[reach]);
  const double b = after_[0].AngleTo(after_[reach]);
  const double d = std::fabs(AngleDifference(a, b));
  return d > kCornerLimit ? static_cast<float>(d) : 0.0f;
}

void FindCorners(CRevectorizeCleanup& context, CNodeArray& nodes) {
  const int count = static_cast<int>(nodes.Nodes.size());
  // The walk does not wrap round a closed loop: with a span of 5 the first and last four nodes get
  // 0 and start no look-ahead.
  for (int i = 0; i < count; ++i) {
    if (context.CornerTurn(nodes, i, kCornerSpan, false) == 0) continue;
    int kept = i;
    float best = 0;
    int k = i;
    for (; k < i + kLookAhead && k < count; ++k) {
      // The wide turn only tells that a corner is near; a span of 2, one node to either side,
      // tells which node it is. If no plain turn exceeds 40 degrees, the flag goes to node i.
      const float turn = context.CornerTurn(nodes, k, 2, false);
      if (turn > best) {
        best = turn;
        kept = k;
      }
    }
    nodes.Nodes[static_cast<std::size_t>(kept)].flags |= kNodeCorner;
    if (k < i + kLookAhead) {
      TraceMsg("FindCorners(): !pPt");
      return;
    }
  }
}

TurnRecordList BuildTurnRecords(const CNodeArray& nodes) {
  TurnRecordList records;
  const std::size_t count = nodes.Nodes.size();
  // Also keeps count - 2 from wrapping round, as count is unsigned.
  if (count < 3) return records;
  records.reserve(count - 2);
  for (std::size_t i = 1; i + 1 < count; ++i) {
    TURNREC r;
    r.prev = &nodes.Nodes[i - 1];
    r.node = &nodes.Nodes[i];
    r.next = &nodes.Nodes[i + 1];
    r.turn = CalcTurnAngle(At(*r.prev), At(*r.node), At(*r.next));
    TraceMsg("Delta = %.2f", r.turn * kRadToDeg);
    records.push_back(r);
  }
  for (std::size_t j = 1; j < records.size(); ++j) {
    // The cast cuts towards zero: a step from 12.0 to 15.27 degrees gives 32 and so a change of
    // 3.2, while a step of 0.08 degrees gives 0.
    const int c =
        static_cast<int>((records[j].turn * kRadToDeg - records[j - 1].turn * kRadToDeg) * 10);
    // A record right after a marked one stays at 0, so two neighbouring records are not both
    // marked and do not both end a run by their change.
    if (records[j - 1].change == 0) records[j].change = c / 10.0;
  }
  for (std::size_t j = 1; j < records.size(); ++j) {
    if (records[j].change == 0) continue;
    TraceMsg("change");
    TraceMsg("DD delta [%d]: %.1lf (dd %.1lf)", static_cast<int>(j), records[j].turn * kRadToDeg,
             records[j].change);
  }
  return records;
}

VEC* CRevectorizeCleanup::AddVec(VECLIST& list, const VEC& element, const VEC* /*previous*/) {
  return list.AddVec(element);
}

VECLIST* CRevectorizeCleanup::Revectorize(const TurnRecordList& records) {
  if (!nodes_ || nodes_->Nodes.size() < 2 || records.empty()) return nullptr;
  const int m = static_cast<int>(records.size());
  VECLIST* list = NewCleanupList();
  const VEC start(VT_START, static_cast<float>(records[0].prev->x),
                  static_cast<float>(records[0].prev->y));
  VEC* first = list->AddVec(start);
  VEC* last = first;
  const bool closed = SamePoint(nodes_->Nodes.front(), nodes_->Nodes.back());

  int c = 0;
  // The last record breaks the inner loop at the latest, so j stays below m and the final element
  // reaches the last record's next node.
  while (c < m - 1) {
    // Each run is fitted from where the element before it ended: the first
    // from the loop's first node, the others from the node their run
    // stopped at.
    const FPOINT s = c == 0 ? At(*records[0].prev) : At(*records[static_cast<std::size_t>(c)].node);
    int j = c + 1;
    FPOINT middle, end;
    bool atEnd = false;
    for (; j < m; ++j) {
      const TURNREC& r = records[static_cast<std::size_t>(j)];
      atEnd = (j == m - 1);
      // The fit goes through the node halfway along the run: with c 4 and j 8 it is that of record
      // 6.
      middle = At(*records[static_cast<std::size_t>(c + (j - c) / 2)].node);
      end = atEnd ? At(*r.next) : At(*r.node);
      // Comes after end is chosen: a sharp turn stops the run at its own node, and just the last
      // record runs on to its next node.
      if (std::fabs(r.turn) > kSharpTurn) atEnd = true;
      if (!atEnd && r.change == 0) {
        const ARC arc(s, middle, end);
        if (std::fabs(arc.sweep) <= kLongestSweep) continue;
      }
      break;
    }
    const ARC arc(s, middle, end);
    if (atEnd) TraceMsg("at_end");
    VEC element;
    if (std::fabs(arc.sweep) > kLeastSweep && arc.radius != 0) {
      element.SetFromArc2(&arc);
      // The element runs from the previous end: its end point is the fit's.
      element.end = end;
    } else {
      element = VEC(VT_LINE, end.x, end.y);
    }
    last = AddVec(*list, element, last);
    // The next run starts where this one stopped, whatever ended it: a run
    // cut by the sweep limit or a sharp turn goes on as a new arc there.
    c = j;
  }
  if (closed) list->CloseLoop(first);
  // Set after CloseLoop, so that the flag lands on the element that is last by then.
  if (VEC* tail = list->GetLast()) tail->flags |= VT_END;
  return list;
}

VECLIST* CRevectorizeCleanup::NodesToVecList(CNodeArray* nodes) {
  // A given array stays the context's after the call, so it must live as long as the context uses
  // it.
  if (nodes) nodes_ = nodes;
  if (!nodes_ || nodes_->Nodes.size() < 2) return nullptr;
  VECLIST* list = NewCleanupList();
  const NODE& head = nodes_->Nodes.front();
  VEC* first = list->AddVec(VEC(VT_START, static_cast<float>(head.x), static_cast<float>(head.y)));
  for (const NODE& n : nodes_->Nodes)
    list->AddVec(VEC(VT_LINE, static_cast<float>(n.x), static_cast<float>(n.y)));
  if (SamePoint(head, nodes_->Nodes.back())) list->CloseLoop(first);
  list->GetLast()->flags |= VT_END;
  return list;
}

void CRevectorizeCleanup::SmoothAndMeasure(double angle, int passes, float distance) {
  if (!nodes_ || nodes_->Nodes.empty() || passes <= 0) return;
  nodes_->SmoothNodes(angle, passes, distance);
  const FRECT& bounds = nodes_->CalcBounds();
  tolerance_ = static_cast<float>(bounds.Height() * sizeFactor_);
}
