/*
 * Places neon tube paths inside letters, about a quarter of the local stroke width in from the
 * outline. Run splits the source into letters, offsets each to an inline, cuts that into short
 * chords, and has SpaceSegment move them by widths that PlaceSample measures with rays against the
 * letter's lines. The moved chords are then joined, freed of crossings and spikes, turned back
 * into arcs and rounded at sharp corners. The last width is carried from chord to chord, so chords
 * must be spaced in loop order, with ResetLoop before each loop.
 */
#include "neon/NeonAutoSpace.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/BottomProgress.h"
#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/fpolar.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "neon/LinesAG.h"

namespace {

// The settings with which the spacing joins its lines.
void SetJoinSettings(COutliner& outliner) {
  outliner.anyCrossing = 1;
  outliner.snapSmallTurns = 1;
  outliner.roundAngle = static_cast<float>(3 * kPi / 4);
}

constexpr double kNone = 10000000.0;
constexpr DWORD kKeptFlags = 0x70000011;  // VT_START, VT_END and the arc marks
constexpr DWORD kArcMarks = VT_ARC_START | VT_ARC_MID | VT_ARC_END;
constexpr std::uint64_t kInlineFlags = 0x40200;
// The turn factor of the width limits, as the single-precision value.
constexpr float kWidthStep = 1.3f;

FPOINT Polar(const FPOINT& from, double angle, double length) {
  return from.PlusPolar(FPOLAR(angle, static_cast<float>(length)));
}

FPOINT StartOf(const SAVEC& s) {
  FPOINT p;
  return s.StartPoint(p);
}
FPOINT EndOf(const SAVEC& s) {
  FPOINT p;
  return s.EndPoint(p);
}

// The foot of p on the infinite line through a along the direction.
FPOINT FootOnLine(const FPOINT& p, const FPOINT& a, double direction) {
  const double ux = std::cos(direction), uy = std::sin(direction);
  // The direction has length 1, so t is the signed distance from a to the foot.
  const double t = (p.x - a.x) * ux + (p.y - a.y) * uy;
  return FPOINT(static_cast<float>(a.x + t * ux), static_cast<float>(a.y + t * uy));
}

// The fresh line lacks order and param, so both are copied over: later steps need the source
// element and the inset. Loop flags and arc marks stay in the type.
SAVEC LineCopy(const SAVEC& from, const FPOINT& a, const FPOINT& b) {
  SAVEC s = from;
  LINESEG l;
  l.InitPoints(a, b);
  l.order = from.line.order;
  l.param = from.line.param;
  s.line = l;
  s.type = (from.type & ~(VT_ARC | VT_BEZIER)) | VT_LINE;
  return s;
}

bool WithinBox(const FPOINT& p, const FRECT& box) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

// Two spaced lines that meet only outside the letter (nearly opposite or
// parallel, a gap apart, where the spacing turned at a stroke end) would
// be joined by a mitre far off the letter: a straight bridge joins them
// instead, so that the tube stays inside. The bridge takes the loop's end
// over when it closes the loop.
void BridgeJoinsOutside(CSavecList& loop, const FRECT& letter) {
  // The following element is read before the insertion, so a new bridge is not visited itself. The
  // last line is paired with the first, as the list holds one closed loop.
  for (SAVEC* p = loop.GetFirst(); p;) {
    SAVEC* following = loop.GetNext(p);
    SAVEC* n = following ? following : loop.GetFirst();
    if (n == p || !p->IsLine() || !n->IsLine()) {
      p = following;
      continue;
    }
    const FPOINT e = EndOf(*p), s = StartOf(*n);
    FPOINT x;
    const bool meet =
        IntersectInfiniteLines(p->line.start, p->line.end, n->line.start, n->line.end, x);
    // Ends that already coincide need no bridge, and a meeting point within the letter's box is
    // left to the later join.
    if (!(e == s) && (!meet || !WithinBox(x, letter))) {
      SAVEC bridge = LineCopy(*p, e, s);
      bridge.type = VT_LINE | (p->type & VT_END);
      p->type &= ~VT_END;
      bridge.line.param = std::min(p->line.param, n->line.param);
      loop.InsertAfter(p, &bridge);
    }
    p = following;
  }
}

}  // namespace

// A previousQuarter_ of 0 means that no width is known yet.
void CNeonAutoSpace::ResetLoop() {
  previousQuarter_ = 0;
  havePrevious_ = false;
  redoFirst_ = false;
  previousChordAngle_ = 0;
}

// With 360 chords expected the step is 0.25, so the bar advances on every fourth chord. The
// expected number comes from the source outline and not from the inlines, and the cap at 90 holds
// the bar when there are more chords than that.
void CNeonAutoSpace::CountProgress() {
  ++processed_;
  const int whole = static_cast<int>(static_cast<double>(processed_) * progressStep_);
  while (progressShown_ < whole && progressShown_ < 90) {
    ++progressShown_;
    if (progress) progress->Advance(1);
  }
}

void CNeonAutoSpace::Run() {
  if (!target || !source || !source->Vecs) return;
  // The whole run, every letter's inline included, works with the join
  // settings of the spacing on the default outliner; the run gives the
  // outliner back as it found it, since every later offset of the program
  // starts from it.
  struct KeepDefaultOutliner {
    COutliner saved = GetDefaultOutliner();
    ~KeepDefaultOutliner() { GetDefaultOutliner() = saved; }
  } keepOutliner;
  SetJoinSettings(GetDefaultOutliner());
  // The letter loop points both members at objects of its own that do not outlive it, so the
  // caller's graphics are put back before the result is stored.
  CGraphic* const savedTarget = target;
  CGraphic* const savedSource = source;

  {
    CGraphic copy(*source, 0);
    const std::size_t n = copy.Vecs ? FlattenWithSources(*copy.Vecs, 5).size() : 0;
    progressStep_ = n ? 90.0 / static_cast<double>(n) : 0;
  }
  processed_ = 0;
  progressShown_ = 0;

  std::vector<std::unique_ptr<CGraphic>> letters;
  CGraphic::BreakIntoLetters(source, false, nullptr, &letters, nullptr, nullptr, 0);

  std::vector<std::unique_ptr<CSavecList>> results;
  double commonEnd = kNone;
  for (std::unique_ptr<CGraphic>& letter : letters) {
    // The copy becomes the inline whose chords are moved, while the letter keeps the outline they
    // are measured against.
    CGraphic work(*letter, 0);
    target = &work;
    source = letter.get();
    TraceMsg("NAS: Inline start");
    if (!work.Vecs) continue;
    VECLIST* inline_ = work.Vecs->OutlineVectors(inlineDistance, kInlineFlags, nullptr, 0, nullptr,
                                                 0, 0, nullptr, 0);
    TraceMsg("NAS: Inline complete");
    // A letter too thin for the inline gives no path, never one on its
    // own outline.
    if (!inline_ || inline_->GetCount() == 0) {
      VECLIST::Destroy(inline_);
      continue;
    }
    work.SetVectors(inline_, true, false, false);
    // Letter and inline get the same normalisation, because points of one are measured against
    // lines of the other.
    letter->NormalizePart(NZ_ORIGINZERO, false);
    TraceMsg("NAS: Normalize inline");
    work.NormalizePart(NZ_ORIGINZERO, false);
    TraceMsg("NAS: create 'letter'");
    if (!work.Vecs || !letter->Vecs) continue;
    // Finer steps than the 5 degrees of the inline: these lines are what the rays measure, whereas
    // each chord of the inline is spaced on its own.
    const CLinesAG lines(*letter->Vecs, 1.0);
    TraceMsg("NAS: to chords");
    const std::vector<FLATNODE> nodes = FlattenWithSources(*work.Vecs, 5);
    const float probe = lines.GetMaxExtent();
    const FRECT bounds = lines.GetBounds();
    const FRECT own = work.Actual;
    letterExtent_ = std::max(own.Width(), own.Height());

    TraceMsg("NAS: nodes to savecs");
    TraceMsg("NAS: creating single loops");
    std::vector<std::unique_ptr<CSavecList>> loops;
    auto current = std::make_unique<CSavecList>();
    const FLATNODE* prev = nullptr;
    for (const FLATNODE& node : nodes) {
      if (node.flags & VT_START) {
        prev = &node;
        continue;
      }
      if (!prev) continue;
      SAVEC s;
      LINESEG l;
      l.InitPoints(prev->end, node.end);
      l.order = static_cast<std::int16_t>(node.source);
      // The inset, that is the line's distance from the outline. SpaceSegment updates it with each
      // move.
      l.param = std::fabs(inlineDistance);
      s.SetLine(l);
      // A start node draws nothing itself, so its flag passes to the chord that leaves it.
      s.type = (node.flags & ~(VT_ARC | VT_BEZIER)) | VT_LINE | (prev->flags & VT_START);
      prev = &node;
      // A chord without length has no direction and is dropped, unless it ends the loop: without
      // its VT_END the loop would run on into the next one.
      if (l.start == l.end && !(node.flags & VT_END)) continue;
      current->AddSavec(s);
      if (node.flags & VT_END) {
        loops.push_back(std::move(current));
        current = std::make_unique<CSavecList>();
      }
    }

    TraceMsg("NAS: Processing loops");
    for (std::size_t i = 0; i < loops.size(); ++i) {
      CSavecList& loop = *loops[i];
      TraceMsg("NAS: Processing loop %d: %d SAVECs (letter size %d)", static_cast<int>(i),
               loop.GetCount(), lines.GetCount());
      if (loop.GetCount() == 0) continue;
      ResetLoop();
      for (SAVEC* s = loop.GetFirst(); s; s = loop.GetNext(s)) {
        CountProgress();
        if (s->IsLine() || s->IsArc()) SpaceSegment(*s, lines, probe);
      }
      // Some chords came before the first measured width and had nothing to fall back on. The
      // width reached at the end of the loop is now known, so the first five are spaced again,
      // starting from the inset the first pass stored in them.
      if (redoFirst_) {
        TraceMsg("NAS: redo first");
        int k = 0;
        for (SAVEC* s = loop.GetFirst(); s && k < 5; s = loop.GetNext(s), ++k)
          if (s->IsLine() || s->IsArc()) SpaceSegment(*s, lines, probe);
      }
      TraceMsg("NAS: post 1");
      // The order matters. Bridges go in before the join, which would otherwise build the far
      // mitres. Crossings and spikes are removed before RebuildArcs, which uses up the arc marks,
      // and the rounding reads the insets that RebuildArcs copies to the new elements.
      BridgeJoinsOutside(loop, bounds);
      COutliner& outliner = GetDefaultOutliner();
      SAVECJoinStartEnd(outliner, &loop, true);
      TraceMsg("NAS: post 2");
      RemoveCrossedChords(loop);
      TraceMsg("NAS: post 3");
      RemoveSpikes(loop, 170);
      TraceMsg("NAS: post 4");
      std::unique_ptr<CSavecList> rebuilt(RebuildArcs(loop));
      TraceMsg("NAS: post 5");
      RoundSharpTurns(*rebuilt, bounds.Height());
      if (IsDeveloperMode()) {
        TraceMsg("NAS: post 6");
        // A reference of 0 asks for the loop's own smallest stroke-end inset; commonEnd collects
        // the smallest of these over the letters.
        const double g = FixStrokeEndGaps(*rebuilt, 0);
        if (g != 0 && g < commonEnd) commonEnd = g;
      }
      if (rebuilt->GetCount() > 0) results.push_back(std::move(rebuilt));
      TraceMsg("NAS: post done");
    }
  }

  auto* out = new VECLIST("VEC");
  for (std::unique_ptr<CSavecList>& list : results) {
    // Brings the stroke ends of the letters to the common inset. While commonEnd is still kNone,
    // no real inset exceeds it and nothing moves.
    FixStrokeEndGaps(*list, commonEnd);
    out->AppendSavecs(list.get(), 20, 0, false);
  }
  target = savedTarget;
  source = savedSource;
  target->SetVectors(out, true, false, true);
  source->RecalcBoundsAndOrigin(0, 0, nullptr);
}

// On a segment 12 long the samples lie at 1, 2 and so on up to 12: the start is left out and the
// end is stored exactly.
void CNeonAutoSpace::SampleSegment(const SAVEC& segment) {
  const FPOINT a = segment.line.start, b = segment.line.end;
  for (int k = 0; k < 11; ++k) {
    const double f = (k + 1) / 12.0;
    samples_[k] = FPOINT(static_cast<float>(a.x + (b.x - a.x) * f),
                         static_cast<float>(a.y + (b.y - a.y) * f));
  }
  samples_[11] = b;
}

// Moves a chord by placing its first and last samples. The first placement updates
// previousQuarter_ and so influences the second. The moved line starts at p0 and keeps the chord's
// direction even when the two offsets differ; p11 only contributes to the length. As sample 0 lies
// a twelfth into the chord, neighbours no longer touch and have to be joined afterwards.
void CNeonAutoSpace::SpaceSegment(SAVEC& segment, const CLinesAG& lines, float probeLength) {
  if (!segment.IsLine()) return;
  SampleSegment(segment);
  const double inset = segment.line.param;
  FPOINT p0, p11;
  PlaceSample(inset, lines, probeLength, 0, true, p0);
  PlaceSample(inset, lines, probeLength, 11, true, p11);
  LINESEG moved;
  moved.InitPolar(p0, segment.line.angle, static_cast<float>(p0.DistanceTo(p11)));
  moved.order = segment.line.order;
  // The new distance from the outline: an inset of 0.2 and a move of 0.8 give 1.0.
  moved.param = inset + p0.DistanceTo(samples_[0]);
  segment.line = moved;
  segment.type = (segment.type & kKeptFlags) | VT_LINE;
}

// Measures the stroke across the chord and gives one sample its new place. The first pass over the
// samples takes the shortest distance to a facing edge, the second may replace it by one reduced
// for slant, and the result is then held near the previous width. The samples lie on one straight
// line, so the measure may come from another sample than index. Returns false when no width was
// found; a strict call still sets out then.
bool CNeonAutoSpace::PlaceSample(double inset, const CLinesAG& lines, float probeLength, int index,
                                 bool strict, FPOINT& out) {
  const FPOINT* s = samples_;
  double best = kNone, bestNormal = 0;
  int bestIndex = -1;

  // This ray goes the opposite way to the fans and finds the near edge. Fan hits on that element
  // or its neighbours are skipped below, as they say nothing about the stroke's width.
  LINESEG nearProbe;
  nearProbe.InitPolar(s[6], s[0].AngleTo(s[11]) + kPi / 2, probeLength);
  FPOINT nearPoint;
  int nearLine = -1;
  if (!lines.NearestCrossing(nearProbe, nearPoint, nearLine)) nearLine = -1;

  double d[12], e[12], normal[12], chord[12];
  for (int k = 1; k <= 11; ++k) {
    chord[k] = s[k - 1].AngleTo(s[k]);
    normal[k] = chord[k] - kPi / 2;
    FPOINT hit, far;
    int line = -1;
    d[k] = kNone;
    e[k] = 0;
    if (!lines.ProbeFan(k == 1 ? s[0] : s[k], 12, kPi / 3, normal[k], probeLength, true, hit, line,
                        far))
      continue;
    const double distance = hit.DistanceTo(s[k]);
    const double delta =
        AngleDifference(chord[k], lines.Lines()[static_cast<std::size_t>(line)].angle) * kRadToDeg;
    // Facing edges of a stroke run in opposite directions: a difference of 180 gives 0, an edge
    // square to the chord 90, and one running the same way 180.
    e[k] = std::fabs(std::fabs(delta) - 180);
    if (e[k] > 75 && e[k] < 105) continue;  // a stroke end, square to the chord
    if (nearLine >= 0 && lines.AreNeighbours(line, nearLine)) continue;
    d[k] = distance;
    if (distance < best) best = distance, bestIndex = k, bestNormal = normal[k];
  }
  for (int k = 1; k <= 11; ++k) {
    if (d[k] == kNone) continue;
    // Slanted edges count as nearer: a distance of 2 at 30 degrees off becomes 2 * 150 / 180 =
    // 1.67. The reduced value must still exceed four times the previous quarter plus inset, so in
    // a stroke of steady width the plain minimum stands.
    const double w = d[k] * (180 - e[k]) / 180;
    if ((!strict || w < best) && w > 4 * (previousQuarter_ + inset))
      best = w, bestIndex = k, bestNormal = normal[k];
  }

  if (best == kNone) {
    if (!strict) return false;
    // Without a facing edge the sample goes to the previous distance from the outline, or stays
    // put when none is known; in that case Run has to come back to the loop's first chords.
    out = s[index];
    if (previousQuarter_ != 0)
      out = Polar(out, s[0].AngleTo(s[1]) - kPi / 2, previousQuarter_ - inset);
    if (!havePrevious_) redoFirst_ = true;
    return false;
  }

  const float q0 = previousQuarter_;
  // best reaches from the inline to the far edge, and inset covers the rest of the stroke. In a
  // stroke 4 wide with an inset of 0.2, 3.8 + 0.2 gives a quarter of 1.
  float q = static_cast<float>((best + inset) * 0.25);
  // A distance above 0.4 of the letter's extent that also more than doubles the quarter is not
  // accepted as a stroke width, for instance where a ray runs along a stroke; the previous quarter
  // stays.
  if (q0 != 0 && best > 0.4 * letterExtent_ && q > 2 * q0) {
    q = q0;
  } else if (havePrevious_) {
    const double delta = AngleDifference(chord[bestIndex], previousChordAngle_) * kRadToDeg;
    // On gentle bends a placement changes the quarter by a factor of at most 1.3: from 1 it stays
    // between 0.77 and 1.3. A turn of 50 degrees or more takes the new width at once.
    if (std::fabs(delta) < 50) {
      if (q > kWidthStep * q0) q = kWidthStep * q0;
      if (q < q0 / kWidthStep) q = q0 / kWidthStep;
    }
  }
  // q counts from the outline, and the sample already lies inset away from it. A quarter smaller
  // than the inset leaves the sample where it is.
  out = Polar(s[index], bestNormal, std::max(static_cast<double>(q) - inset, 0.0));
  previousQuarter_ = q;
  previousChordAngle_ = chord[bestIndex];
  havePrevious_ = true;
  return true;
}

// Cuts out the small loop that arises where the chords on both sides of one element cross: if r
// comes from element 4 and p from element 6, whatever lies between them goes and both are trimmed
// to the crossing.
void CNeonAutoSpace::RemoveCrossedChords(CSavecList& loop) {
  constexpr DWORD kEnds = VT_START | VT_END;
  for (SAVEC* r = loop.GetFirst(); r; r = loop.GetNext(r)) {
    for (SAVEC* p = loop.GetNext(r); p && !(p->type & VT_START); p = loop.GetNext(p)) {
      FPOINT x;
      if (!r->Intersect(x, *p, 0.001)) continue;
      if (std::abs(r->line.order - p->line.order) != 2) continue;
      // First and last chord meet where the loop closes; cutting between them would remove nearly
      // the whole loop.
      if ((r->type & kEnds) && (p->type & kEnds)) continue;
      for (SAVEC* between = loop.GetNext(r); between && between != p;) {
        SAVEC* next = loop.GetNext(between);
        loop.Remove(between);
        between = next;
      }
      p->MoveStartPoint(x, false, 0);
      r->MoveEndPoint(x, false, 0);
      break;
    }
  }
}

// A chord whose turns at both ends exceed the limit folds the path back on itself like a flat Z.
// The longer of the chord and its predecessor takes over the other's far point and loop flag, and
// the shorter one goes.
void CNeonAutoSpace::RemoveSpikes(CSavecList& loop, double limitDegrees) {
  const double limit = limitDegrees / kRadToDeg;
  for (SAVEC* p = loop.GetFirst(); p;) {
    SAVEC* prev = loop.GetPrev(p);
    SAVEC* next = loop.GetNext(p);
    if (!prev || (p->type & VT_START)) {
      p = next;
      continue;
    }
    const double t1 = std::fabs(prev->JoinAngle(*p));
    // 0 without a next chord, so the last chord is not treated as a spike.
    const double t2 = next ? std::fabs(p->JoinAngle(*next)) : 0;
    if (t1 > limit && t2 > limit) {
      if (prev->GetLength() > p->GetLength()) {
        prev->MoveEndPoint(EndOf(*p), false, 0);
        prev->type |= p->type & VT_END;
        loop.Remove(p);
      } else {
        p->MoveStartPoint(StartOf(*prev), false, 0);
        p->type |= prev->type & VT_START;
        loop.Remove(prev);
      }
    }
    p = next;
  }
}

// Replaces the chords from an arc's first to its last mark by one arc. The first chord stays a
// straight line and the arc begins at its end. The caller owns the new list; the old one is left
// unchanged.
CSavecList* CNeonAutoSpace::RebuildArcs(CSavecList& loop) {
  auto* out = new CSavecList();
  std::vector<SAVEC*> run;
  SAVEC* runStart = nullptr;
  const auto append = [&](const SAVEC& s) {
    SAVEC copy = s;
    // The inset moves from the line to the element's own param, where RoundSharpTurns and
    // FixStrokeEndGaps read it.
    copy.param = s.line.param;
    copy.type &= ~kArcMarks;
    out->AddSavec(copy);
  };
  for (SAVEC* s = loop.GetFirst(); s; s = loop.GetNext(s)) {
    bool handled = false;
    if (s->type & VT_START) run.clear(), runStart = nullptr;
    if ((s->type & VT_ARC_END) && !run.empty()) {
      // Just the first and last chords are there, too few for an arc through three points. The
      // first is already written, so the last follows as a line.
      if (run.size() == 1) {
        SAVEC line = LineCopy(*s, StartOf(*s), EndOf(*s));
        line.type = VT_LINE | (s->type & (VT_END | VT_START));
        append(line);
      } else {
        run.push_back(s);
        const std::size_t m = run.size();
        // The arc runs through the ends of the first, middle and last chords: with six chords,
        // run[0], run[3] and run[5].
        ARC arc(EndOf(*runStart), EndOf(*run[m / 2]), EndOf(*s));
        const double alpha = EndOf(*run[0]).AngleTo(EndOf(*run[1]));
        // The arc has to set out roughly along the chord after the first. More than 50 degrees
        // off, it is flipped, but a flip that leaves more than half a circle is taken back.
        if (std::fabs(AngleDifference(arc.GetStartTangent(), alpha)) > 0.8726646261111111) {
          arc.Flip();
          if (std::fabs(arc.sweep) > kPi) arc.Flip();
        }
        SAVEC a;
        a.SetArc(arc);
        a.type = (s->type & ~(VT_LINE | kArcMarks)) | VT_ARC;
        a.param = s->line.param;
        a.line.order = s->line.order;
        out->AddSavec(a);
      }
      run.clear();
      runStart = nullptr;
      handled = true;
    }
    // A chord with both marks can close one run and open the next; handled then keeps it from
    // being written twice. An inner chord opens a run when the arc's first chord is no longer
    // there, as after the removal of crossed chords.
    if ((s->type & VT_ARC_START) || ((s->type & VT_ARC_MID) && !runStart)) {
      run.clear();
      runStart = s;
      run.push_back(s);
      if (!handled) append(*s);
    } else if (s->type & VT_ARC_MID) {
      run.push_back(s);
    } else if (!handled) {
      append(*s);
    }
  }
  return out;
}

// Puts an arc into corners that turn by more than 135 degrees, provided the longer side exceeds
// 0.3 of the height. When a construction step finds no crossing, the corner stays as it is. The
// corner between the list's last and first elements is not visited.
void CNeonAutoSpace::RoundSharpTurns(CSavecList& list, float height) {
  for (SAVEC* prev = list.GetFirst(); prev;) {
    SAVEC* cur = list.GetNext(prev);
    if (!cur) break;
    const double turn = prev->JoinAngle(*cur);
    if (std::fabs(turn) <= 2.3561944905 ||
        0.3 * height >= std::max(prev->GetLength(), cur->GetLength())) {
      prev = cur;
      continue;
    }
    const double curTangent = cur->StartTangentAngle(), prevTangent = prev->EndTangentAngle();
    const FPOINT curStart = StartOf(*cur), prevEnd = EndOf(*prev);
    // Copies along the tangent lines at the corner, moved sideways by their
    // insets towards the inside of the turn.
    SAVEC c = cur->IsArc() ? LineCopy(*cur, curStart, Polar(curStart, curTangent, 100)) : *cur;
    SAVEC p =
        prev->IsArc() ? LineCopy(*prev, Polar(prevEnd, prevTangent + kPi, 100), prevEnd) : *prev;
    c.param = cur->param, p.param = prev->param;
    const double sign = turn < 0 ? -1 : 1;
    c.Offset(sign * c.param);
    p.Offset(sign * p.param);
    FPOINT x;
    if (!c.CrossSegments(x, p)) {
      TraceMsg("sharp, no int");
      prev = cur;
      continue;
    }
    // The feet of the perpendiculars from the inner crossing are the arc's tangent points as long
    // as both insets agree.
    FPOINT qp = FootOnLine(x, prevEnd, prevTangent);
    FPOINT qc = FootOnLine(x, curStart, curTangent);
    // The bisector of the corner between the two tangent rays.
    const FPOINT rpEnd = Polar(prevEnd, prevTangent, 10), rcEnd = Polar(curStart, curTangent, 10);
    FPOINT y;
    if (!IntersectInfiniteLines(prevEnd, rpEnd, curStart, rcEnd, y)) {
      prev = cur;
      continue;
    }
    const double bisector = MidAngle(curTangent, AddAngles(prevTangent, kPi));
    const FPOINT bEnd = Polar(y, bisector, 10);
    FPOINT z;
    bool found;
    // With unequal insets x lies off the bisector. The centre z is then taken where the bisector
    // meets the perpendicular on the side of the larger inset, and the other tangent point is
    // found again from z. Both points are now equally far from z, as an arc needs.
    if (std::fabs(c.param) < std::fabs(p.param)) {
      found = IntersectInfiniteLines(x, qp, y, bEnd, z);
      if (found) qc = FootOnLine(z, curStart, curTangent);
    } else {
      found = IntersectInfiniteLines(x, qc, y, bEnd, z);
      if (found) qp = FootOnLine(z, prevEnd, prevTangent);
    }
    if (!found) {
      prev = cur;
      continue;
    }
    ARC arc;
    arc.InitFromPoints(qp, qc, z, AngleDifference(z.AngleTo(qc), z.AngleTo(qp)));
    SAVEC fillet;
    fillet.SetArc(arc);
    fillet.param = std::min(prev->param, cur->param);
    prev->MoveEndPoint(qp, false, 0);
    cur->MoveStartPoint(qc, false, 0);
    if (cur->type & VT_START) {
      fillet.type |= prev->type & 0x8090;
      prev->type &= ~0x8090u;
    }
    // The arc now comes after prev, so the loop's end passes on to it.
    if (prev->type & VT_END) {
      fillet.type |= VT_END;
      prev->type &= ~VT_END;
    }
    list.InsertAfter(prev, &fillet);
    prev = cur;
  }
}

// Gives the stroke ends of a list a common inset: the reference, or with a reference of 0 the
// smallest one found. Returns that inset, which is kNone when the reference is 0 and there is no
// stroke end.
double CNeonAutoSpace::FixStrokeEndGaps(CSavecList& list, double reference) {
  if (list.GetCount() == 0) return reference != 0 ? reference : kNone;
  FRECT bounds;
  bool first = true;
  for (SAVEC* s = list.GetFirst(); s; s = list.GetNext(s)) {
    if (first)
      s->GetBounds(bounds);
    else
      s->GetBounds(bounds, &bounds);
    first = false;
  }
  const double height = bounds.Height();
  std::vector<SAVEC*> ends;
  double smallest = kNone;
  for (SAVEC* p = list.GetFirst(); p; p = list.GetNext(p)) {
    if (!p->IsLine()) continue;
    // The list is a closed loop, so its first and last elements are neighbours.
    SAVEC* prev = list.GetPrev(p) ? list.GetPrev(p) : list.GetLast();
    SAVEC* next = list.GetNext(p) ? list.GetNext(p) : list.GetFirst();
    double a = std::fmod(p->StartTangentAngle() * kRadToDeg, 360.0);
    if (a < 0) a += 360;
    // Level means within 3 degrees of horizontal, in either direction.
    const bool level = a > 357 || a < 3 || (a > 177 && a < 183);
    if (!level || p->GetLength() >= 0.4 * height) continue;
    const double turn = AngleDifference(next->StartTangentAngle(), prev->EndTangentAngle());
    // The neighbours must run against each other to within 45 degrees: one going up at 90 and one
    // going down at 270 turn by 180, which gives 0 here.
    const double diff = std::fabs(std::fabs(turn) - kPi);
    if (diff >= 0.7853981635) continue;
    TraceMsg("FixStrokeEndGaps(): aDiff %f  aDiff2 %f", turn * kRadToDeg, diff * kRadToDeg);
    ends.push_back(p);
    smallest = std::min(smallest, p->param);
  }
  if (reference != 0) smallest = reference;
  COutliner& outliner = GetDefaultOutliner();
  for (SAVEC* e : ends) {
    // An inset of 0.30 against a smallest of 0.25 moves the line by 0.05; ends at or below the
    // smallest stay.
    if (e->param <= smallest) continue;
    e->Offset(e->param - smallest);
    // Stored so that the second call from Run, with the common inset, measures from the new place.
    e->param = smallest;
    SAVEC* prev = list.GetPrev(e) ? list.GetPrev(e) : list.GetLast();
    SAVEC* next = list.GetNext(e) ? list.GetNext(e) : list.GetFirst();
    // The moved line no longer meets its neighbours, so both corners are joined anew.
    if (prev != e) outliner.JoinSavecs(prev, e, &list);
    if (next != e) outliner.JoinSavecs(e, next, &list);
  }
  return smallest;
}
