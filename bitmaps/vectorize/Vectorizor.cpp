// The tracing stage: twins, reduction, corners, lines and arcs, joined runs.
#include "bitmaps/vectorize/Vectorizor.h"

#include <cmath>
#include <cstdlib>

#include "bitmaps/vectorize/PTFArray.h"
#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Arcs.h"
#include "geometry/smooth/ForceTangency.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Turns the pixel loops of a sequence into one list of vector elements. Process first finds twins
// and corners on the untouched pixel points, then takes each loop through thinning, smoothing, an
// optional change to layout units and one fit: Beziers, plain lines, or lines and arcs. A loop
// whose twin has already been traced takes a copy of that result, so both regions get the same
// edge. JoinRuns finally works on the collected output, reconnecting runs that were cut at
// corners.
constexpr double kSmoothFactor = 0.33;
constexpr double kDuplicate = 0.0001;
constexpr double kDegreesPerRadian = 57.29577950560105;

FPOINT At(const PXLPT& p) { return FPOINT(p.x, p.y); }
bool Same(const PXLPT& a, const PXLPT& b) { return a.x == b.x && a.y == b.y; }

int ReadInt(const char* key, const char* fallback) {
  // The fallback is parsed first, so the default also holds when there is no settings store.
  std::int32_t value = std::atoi(fallback);
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&value, key, fallback);
  return value;
}

double ReadDouble(const char* key, const char* fallback) {
  double value = std::atof(fallback);
  if (CurrentSettingsStore) CurrentSettingsStore->GetDouble(&value, key, fallback);
  return value;
}

}  // namespace

// Tests each ordered pair, so the work grows with the square of the loop count, and a later match
// replaces an earlier one. Two equal runs name each other as twins; the one traced first then
// serves the other.
void CVectorizor::FindTwins(PXLSEQ& sequence) {
  TraceMsg("Finding twins");
  for (auto& p : sequence.loops)
    for (auto& q : sequence.loops)
      if (p != q && p->IsTwinOf(*q)) TraceMsg("Found twin!");
}

// Moves each inner point a third of the way towards the middle of its neighbours: heights 0, 3, 0
// bring the middle point to about 2. The pass works in place, so the point before is already
// smoothed and the point after is not yet. The ends of an open loop stay put, which keeps
// neighbouring runs connected.
void CVectorizor::SmoothPass(std::vector<PXLPT>& points) {
  const bool corners = CornersOn();
  const std::size_t n = points.size();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (corners && (points[i].kind & PTF_CORNER)) continue;
    const double mx = (points[i - 1].x + points[i + 1].x) / 2.0;
    const double my = (points[i - 1].y + points[i + 1].y) / 2.0;
    points[i].x = static_cast<float>(points[i].x + (mx - points[i].x) * kSmoothFactor);
    points[i].y = static_cast<float>(points[i].y + (my - points[i].y) * kSmoothFactor);
  }
  if (n >= 3 && Same(points.front(), points.back()) &&
      !(corners && (points.front().kind & PTF_CORNER))) {
    // First and last are one point here, so its neighbours are the second and the last but one.
    // The result goes to both copies; otherwise the loop would come open.
    const double mx = (points[1].x + points[n - 2].x) / 2.0;
    const double my = (points[1].y + points[n - 2].y) / 2.0;
    points[0].x = static_cast<float>(points[0].x + (mx - points[0].x) * kSmoothFactor);
    points[0].y = static_cast<float>(points[0].y + (my - points[0].y) * kSmoothFactor);
    points[n - 1].x = points[0].x;
    points[n - 1].y = points[0].y;
  }
  // Points that smoothing has brought onto their predecessor go, unless
  // they are corners or ends.
  std::vector<PXLPT> kept;
  kept.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const PXLPT& p = points[i];
    const bool fixed = (p.kind & (PTF_CORNER | PTF_END | PTF_START)) != 0;
    if (!kept.empty() && !fixed && std::fabs(p.x - kept.back().x) < kDuplicate &&
        std::fabs(p.y - kept.back().y) < kDuplicate)
      continue;
    kept.push_back(p);
  }
  points.swap(kept);
  processed_ += static_cast<int>(points.size());
}

// Thins the loop before smoothing it. With a sampling of 3 the indices 2, 5, 8 and so on stay,
// together with starts, ends and, when corners are on, corner points, so that the cuts between
// runs survive. Fewer than four remaining points are not smoothed, as a shape that small would
// shrink away from its pixels.
void CVectorizor::ReduceLoop(const PXLLOOP& loop, int passes, std::vector<PXLPT>& out) {
  if (loop.points.size() < 3) TraceMsg("Small loop!");
  const int sampling = style_.m_nSampling > 0 ? style_.m_nSampling : 1;
  const bool corners = CornersOn();
  std::vector<PXLPT> sampled;
  for (std::size_t i = 0; i < loop.points.size(); ++i) {
    const PXLPT& p = loop.points[i];
    if ((i + 1) % sampling == 0 || (p.kind & (PTF_START | PTF_END)) ||
        (corners && (p.kind & PTF_CORNER)))
      sampled.push_back(p);
  }
  if (sampled.size() < 4) {
    TraceMsg("$$$$$ after reducing, pixel loop size = %d", static_cast<int>(sampled.size()));
  } else {
    for (int pass = 0; pass < passes; ++pass) SmoothPass(sampled);
  }
  // Marks where this loop begins in out, so that its points are compared only with each other and
  // the end bit cannot fall on an earlier loop's point.
  const std::size_t first = out.size();
  for (const PXLPT& p : sampled)
    if (out.size() == first || !Same(out.back(), p)) out.push_back(p);
  // A run cut at a corner need not carry an end bit, and MakeLinesAndArcs looks for one to stop
  // at.
  if (out.size() > first) out.back().kind |= PTF_END;
}

// Scales the points down and turns y upwards. With bounds from 0 to 100 and a divisor of 2, row 30
// becomes 100 - 15 = 85. A divisor of 0 or less counts as 1.
void CVectorizor::ToLayoutCoords(std::vector<PXLPT>& points, const PXLSEQ& sequence) const {
  const double inverse = sequence.scaleDivisor > 0 ? 1.0 / sequence.scaleDivisor : 1.0;
  const double flip = sequence.baseBounds.top + sequence.baseBounds.bottom;
  for (PXLPT& p : points) {
    p.x = static_cast<float>(p.x * inverse);
    p.y = static_cast<float>(flip - p.y * inverse);
  }
}

// Compares the direction from the point n - 1 places before p to p with the direction from p to
// the point n - 1 places after. The answer is in radians; 0 means no corner, which covers a turn
// within the corner angle, a window reaching past the end of an open loop and, unless
// acrossCorners is set, another corner inside the window.
double CVectorizor::CornerTurn(const PXLLOOP& loop, int p, int n, bool acrossCorners) const {
  const int count = static_cast<int>(loop.points.size());
  // A closed loop's window runs on across its start (its last point is its
  // first again), so that a corner at the start is found like any other.
  const bool closed = loop.IsClosed() && count > 2 * n;
  const int cycle = count - 1;
  // A closed loop of 10 points has a cycle of 9, so index -2 becomes 7. The second modulo is
  // needed because % keeps the sign of a negative k.
  auto index = [&](int k) { return closed ? ((k % cycle) + cycle) % cycle : k; };
  if (n < 2 || (!closed && (p - (n - 1) < 0 || p + (n - 1) >= count))) return 0;
  if (!acrossCorners) {
    for (int k = p - (n - 1); k <= p + (n - 1); ++k)
      if (index(k) != index(p) && (loop.points[index(k)].kind & PTF_CORNER)) return 0;
  }
  const FPOINT before = At(loop.points[index(p - (n - 1))]);
  const FPOINT here = At(loop.points[index(p)]);
  const FPOINT after = At(loop.points[index(p + (n - 1))]);
  const double incoming = before.AngleTo(here);
  const double outgoing = here.AngleTo(after);
  const double turn = std::fabs(AngleDifference(outgoing, incoming));
  return turn > style_.m_dCornerAngle / kDegreesPerRadian ? turn : 0;
}

// Scans with a wide window that notices a bend, then places the corner with a narrow one of direct
// neighbours (n = 2). With a window of 5, a bend noticed at 10 is searched from 10 to 14 and the
// scan goes on at 16, so that one bend is not marked again straight away.
void CVectorizor::FindCorners(PXLSEQ& sequence) {
  const int window = ReadInt("nCornerSize", "5");
  ReadDouble("nTolerance", "1");
  TraceMsg("nCornerSize %d", window);
  for (auto& loopPtr : sequence.loops) {
    PXLLOOP& loop = *loopPtr;
    const int count = static_cast<int>(loop.points.size());
    TraceMsg("Loop vec size %ld", static_cast<long>(count));
    // A closed loop is searched once round; its last point is its first.
    const bool closed = loop.IsClosed() && count > 2 * window;
    const int last = closed ? count - 1 : count;
    auto mark = [&](int i) {
      loop.points[i].kind |= PTF_CORNER;
      // The start of a closed loop is stored twice, and both copies must agree, since smoothing
      // and thinning test them separately.
      if (closed && i == 0) loop.points[count - 1].kind |= PTF_CORNER;
    };
    int p = 0;
    while (p < last) {
      if (CornerTurn(loop, p, window, false) == 0) {
        ++p;
        continue;
      }
      // The sharpest turn over immediate neighbours within the window.
      int chosen = p;
      double best = 0;
      int k = p;
      for (; k < p + window && (closed || k < count); ++k) {
        const int at = closed ? k % last : k;
        const double turn = CornerTurn(loop, at, 2, false);
        if (turn > best) {
          best = turn;
          chosen = at;
        }
      }
      // On a rounded bend no single point may turn sharply enough; chosen is then still p, where
      // the wide window noticed it.
      mark(chosen);
      if (k < p + window) {
        TraceMsg("FindCorners(): !pPt");
        break;
      }
      p += window + 1;
    }
  }
  sequence.flags |= PXLSEQ_CORNERS_FOUND;
}

// Makes one element per point, the first a start that carries the colour. The points are used up:
// the vector is empty afterwards.
std::unique_ptr<VECLIST> CVectorizor::MakeLines(std::vector<PXLPT>& points, std::uint32_t colour) {
  auto list = std::make_unique<VECLIST>("VEC");
  for (std::size_t i = 0; i < points.size(); ++i) {
    VEC v(i == 0 ? VT_START | VT_NEWCOLOR : VT_LINE, points[i].x, points[i].y);
    if (i == 0) v.SetColor(colour);
    list->AddVec(v);
  }
  if (VEC* last = list->GetLast()) last->flags |= VT_END;
  points.clear();
  return list;
}

// Adds up signed distances from the arc, so points inside and outside cancel and the limit applies
// to the running drift. With a limit of 1, deviations of 0.6, -0.5 and 0.6 pass (sums 0.6, 0.1,
// 0.7), while 0.6 twice fails at 1.2. An arc without a radius counts as fitting and later becomes
// a line.
bool CVectorizor::ArcFits(const std::vector<PXLPT>& points, int first, int last,
                          const ARC& arc) const {
  if (arc.radius <= 0) return true;
  double sum = 0;
  for (int i = first; i < last; ++i) {
    sum += At(points[i]).DistanceTo(arc.centre) - arc.radius;
    if (std::fabs(sum) > arcTracking_) return false;
  }
  return true;
}

// Picks the third point for an arc between a and b. For 4 and 9 there are four points between,
// giving index 6; direct neighbours have none, so the middle of their chord is used.
FPOINT CVectorizor::MiddlePoint(const std::vector<PXLPT>& points, int a, int b) {
  if (a == b) return At(points[a]);
  if (b == a + 1) return FPOINT((points[a].x + points[b].x) / 2, (points[a].y + points[b].y) / 2);
  const int between = b - a - 1;
  return At(points[a + between / 2]);
}

// Works greedily: an arc from p0 grows by one point at a time while it fits, is added to the list,
// and the next one starts on the point where it ended. Loops of one or two points are answered
// early, because an arc needs three. The points are used up here as well.
std::unique_ptr<VECLIST> CVectorizor::MakeLinesAndArcs(std::vector<PXLPT>& points,
                                                       std::uint32_t colour) {
  auto list = std::make_unique<VECLIST>("VEC");
  if (points.empty()) return list;
  arcTracking_ = style_.m_dArcTracking;
  const int count = static_cast<int>(points.size());
  const FPOINT lastInput = At(points.back());
  VEC start(VT_START | VT_NEWCOLOR, points[0].x, points[0].y);
  start.SetColor(colour);
  VEC* startElement = list->AddVec(start);
  if (count < 2) {
    startElement->flags |= VT_END;
    points.clear();
    return list;
  }
  if (count < 3) {
    list->AddVec(VEC(VT_LINE | VT_END, points[1].x, points[1].y));
    points.clear();
    return list;
  }
  auto isEnd = [&](int i) { return (points[i].kind & PTF_END) != 0; };
  auto addArcOrLine = [&](ARC arc, int to) {
    if (std::fabs(arc.sweep) > kPi) arc.Flip();
    if (arc.radius > 0) {
      VEC v;
      v.SetFromArc(arc);
      list->AddVec(v);
    } else {
      list->AddVec(VEC(VT_LINE, points[to].x, points[to].y));
    }
  };
  ARC lastGood;
  int p0 = 0;
  int pk = 2;
  int runLength = 3;
  for (;;) {
    // Each try is a new arc through the run's first two points and its current end, so the points
    // between have to be checked again each time.
    const ARC arc = pARCl(At(points[p0]), At(points[p0 + 1]), At(points[pk]));
    if (ArcFits(points, p0, pk, arc)) {
      // Growth stops at the last point and, when the style asks for corners, at a corner, so that
      // no arc rounds one off.
      if (pk + 1 < count && (!(points[pk].kind & PTF_CORNER) || !style_.m_bCorners)) {
        lastGood = arc;
        ++pk;
        ++runLength;
        continue;
      }
      addArcOrLine(arc, pk);
      if (isEnd(pk)) break;
    } else if (lastGood.radius > 0) {
      // The run grew too far, so its end is drawn back. A run of 12 points from 0 to 11 goes back
      // 4, to 7, and the new arc passes through point 3; runs of up to 8 go back 2. The end never
      // falls below p0 + 1, so the loop always advances.
      const int back = runLength > 8 ? runLength / 3 : 2;
      pk = pk - back > p0 + 1 ? pk - back : p0 + 1;
      const ARC shorter = pARCl(At(points[p0]), MiddlePoint(points, p0, pk), At(points[pk]));
      addArcOrLine(shorter, pk);
    } else {
      list->AddVec(VEC(VT_LINE, points[pk].x, points[pk].y));
      if (isEnd(pk)) break;
    }
    p0 = pk;
    pk = p0 + 2;
    runLength = 3;
    // One point may be left over here, too few for an arc; moving the last element's end below
    // takes the outline on to it.
    if (pk >= count) break;
  }
  // The loop ends exactly on its last point.
  VEC* last = list->GetLast();
  if (last && last != startElement) {
    last->SetEndPoint(lastInput, list->GetPrev(last));
    if ((last->flags & VT_ARC) && std::fabs(last->GetSweep()) > kPi)
      TraceMsg("Created flipped arc!");
  }
  list->CalcLoopDirection(startElement);
  if (VEC* end = list->GetLast()) end->flags |= VT_END;
  points.clear();
  return list;
}

// Removes a start element that has the colour of the run before and lies within about a pixel of
// its end, so the two become one chain. The distances are truncated: 1.9 still joins, 2.0 does
// not. previous stays on the element before the removed one, since that is what the next element
// now follows.
void CVectorizor::JoinRuns(VECLIST& elements) {
  std::int64_t remembered = -1;
  VEC* previous = nullptr;
  for (VEC* v = elements.GetFirst(); v;) {
    VEC* next = elements.GetNext(v);
    if (v->IsStart()) {
      const std::int64_t colour = v->GetColor();
      if (previous && colour == remembered &&
          static_cast<long>(std::fabs(v->end.x - previous->end.x)) <= 1 &&
          static_cast<long>(std::fabs(v->end.y - previous->end.y)) <= 1) {
        TraceMsg("--- Joining here deleting this start vector");
        previous->flags &= ~VT_END;
        elements.Remove(v);
        v = next;
        continue;
      }
      remembered = colour;
    }
    previous = v;
    v = next;
  }
}

std::unique_ptr<VECLIST> CVectorizor::Process(PXLSEQ& sequence, int passes,
                                              const Options& options) {
  TraceMsg("Processing pixels into vectors");
  if (options.sharedEdges) FindTwins(sequence);
  arcTracking_ = style_.m_dArcTracking;
  ReadDouble("m_nConserve", "0.3");
  ReadInt("m_nMinConserve", "3");
  TraceMsg("m_pxArcThres = %.8f", arcTracking_);
  processed_ = 0;
  // The flag stays on the sequence, so processing it again does not repeat the search.
  if (CornersOn() && !(sequence.flags & PXLSEQ_CORNERS_FOUND)) FindCorners(sequence);

  auto output = std::make_unique<VECLIST>("VEC");
  for (auto& loopPtr : sequence.loops) {
    PXLLOOP& t = *loopPtr;
    if (options.sharedEdges && t.twin && t.twin->hasResult && t.twin->result) {
      std::unique_ptr<VECLIST> clone(static_cast<VECLIST*>(t.twin->result->Clone()));
      // The copy runs in the twin's direction, so it is turned round to follow this loop's own
      // points.
      if (t.twinReversed) clone->ReverseLoop(clone->GetFirst());
      if (VEC* first = clone->GetFirst()) {
        first->flags |= VT_NEWCOLOR;
        TraceMsg("Changing loop color from 0x%X to 0x%X", first->GetColor(), t.colour);
        // The copy still has the twin's colour, and JoinRuns goes by the colour of start elements
        // when it decides what belongs together.
        first->SetColor(t.colour);
      }
      output->AppendList(clone.get());
      TraceMsg("using twin");
      // No result is stored for this loop here, so it does not pass its copy on to loops that name
      // it as their twin.
      continue;
    }
    std::vector<PXLPT> points;
    if (t.points.size() == 1) TraceMsg("1 pixel loop");
    ReduceLoop(t, passes, points);
    // The fits below run after this change, so the arc tracking limit is measured in layout units
    // when convert is set and in pixels otherwise.
    if (options.convert) ToLayoutCoords(points, sequence);
    std::unique_ptr<VECLIST> elements;
    if (options.bezier && !options.linesOnly) {
      elements = ConvertToBeziers(points);
      if (VEC* first = elements->GetFirst()) {
        first->flags |= VT_NEWCOLOR;
        first->SetColor(t.colour);
      }
    } else {
      elements =
          options.linesOnly ? MakeLines(points, t.colour) : MakeLinesAndArcs(points, t.colour);
      if (options.smooth) ForceTangencyOnList(elements.get(), 3.0, 2);
    }
    // A start element alone draws nothing, so such a result is neither put out nor offered to a
    // twin.
    t.hasResult = elements->GetCount() >= 2;
    if (t.hasResult) output->AppendList(elements.get());
    t.result = std::move(elements);
  }
  JoinRuns(*output);
  return output;
}
