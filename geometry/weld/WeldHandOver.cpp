#include "geometry/weld/WeldHandOver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/curves/TurnAngle.h"
#include "geometry/veclist.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/LinesPipe.h"
#include "geometry/weld/WeldContext.h"

namespace {

// Changing loops with fewer elements than this between them are one group:
// the clean-up looks back three elements from a deletion, the repair two
// from a loop start, and walks on from there. Looking back into a loop
// that does not change finds nothing to do there, so a group needs no
// loops before its first changing one.
constexpr std::size_t kLookBack = 4;

// A line shorter than the clean-up's length ends within the repair's
// distance in x and in y: the walk tests the latter alone.
static_assert(CWeldHandOver::kPrecleanMinLength < CWeldHandOver::kRepairNear);

}  // namespace

void CWeldHandOver::Include(const FPOINT& at) {
  bounds_.left = std::min(bounds_.left, at.x);
  bounds_.right = std::max(bounds_.right, at.x);
  bounds_.bottom = std::min(bounds_.bottom, at.y);
  bounds_.top = std::max(bounds_.top, at.y);
}

bool CWeldHandOver::Take(CLinesList& lines, bool rebuildArcs,
                         const std::function<void(VECLIST&)>& between) {
  ready_ = false;
  count_ = 0;
  loops_.clear();
  changes_.clear();
  loopBounds_.clear();
  if (lines.IsEmpty()) return false;
  // Chords are fitted as arcs on the way out: a list holding any (an
  // outline's, mostly) is not looked at further.
  if (rebuildArcs) {
    for (int i = 0, n = lines.GetCount(); i < n; ++i) {
      if (lines.Line(i).flags & LR_CHORD) return false;
    }
  }
  const CWeldScale& scale = lines.Context().scale;
  // The walk writes every point where the second weld reads it, and judges
  // each loop as its points arrive: whether anything in it is one the
  // steps between the welds could change. A loop is a start and its lines'
  // ends. The repair's coincident ends and the clean-up's tiny elements
  // (and so the deletions of still shorter ones before and after the weld)
  // are judged on each line; a double-back takes two joints in a row that
  // turn back, the second with a line after it. Anything else the steps do
  // needs arcs, curves or markers.
  // The storage keeps its size from one hand-over to the next; only what
  // this one writes is read.
  const std::size_t need = static_cast<std::size_t>(lines.GetCount()) + 1024;
  if (points_.size() < need) points_.resize(need);
  Point* out = points_.data();
  std::size_t n = 0, room = points_.size();
  bool linesOnly = true;
  bool changing = false, lastJointSharp = false;
  std::size_t loopFirst = 0;
  // A loop's bounds, kept in integers: the conversion to floats keeps
  // their order, so the bounds of the floats are those of the integers
  // converted.
  std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  auto endLoop = [&] {
    changes_.push_back(changing ? 1 : 0);
    FRECT box;
    box.InitLBRT(scale.ToFloat(minX), scale.ToFloat(minY), scale.ToFloat(maxX),
                 scale.ToFloat(maxY));
    loopBounds_.push_back(box);
  };
  lines.Walk([&](int, const CLineRec& rec) {
    if (!linesOnly) return;
    if (n + 2 > room) {
      points_.resize(2 * room);
      out = points_.data();
      room = points_.size();
    }
    if (rec.flags & LR_LOOPSTART) {
      if (n > 0) endLoop();
      loopFirst = n;
      loops_.push_back(loopFirst);
      out[n++] = {FPOINT(scale.ToFloat(rec.x1), scale.ToFloat(rec.y1)), rec.x1, rec.y1, true};
      changing = false;
      lastJointSharp = false;
      minX = maxX = rec.x1;
      minY = maxY = rec.y1;
    } else if (n == 0) {
      // A walk that does not begin at a loop start is written otherwise.
      linesOnly = false;
      return;
    }
    const FPOINT at(scale.ToFloat(rec.x2), scale.ToFloat(rec.y2));
    const std::size_t i = n;
    out[n++] = {at, rec.x2, rec.y2, false};
    minX = std::min(minX, rec.x2);
    maxX = std::max(maxX, rec.x2);
    minY = std::min(minY, rec.y2);
    maxY = std::max(maxY, rec.y2);
    if (changing) return;
    // An end within the repair's distance in x and in y of the one before;
    // a line shorter than the clean-up's length is one too, being shorter
    // in x and in y.
    const FPOINT& last = out[i - 1].at;
    if (std::fabs(static_cast<double>(at.x) - last.x) < kRepairNear &&
        std::fabs(static_cast<double>(at.y) - last.y) < kRepairNear) {
      changing = true;
      return;
    }
    if (i >= loopFirst + 2) {
      const bool sharp = !TurnsWellShortOfReversal(out[i - 2].at, last, at);
      if (sharp && lastJointSharp) {
        changing = true;
        return;
      }
      lastJointSharp = sharp;
    }
  });
  if (!linesOnly || n == 0) {
    return false;
  }
  endLoop();
  const std::size_t loopCount = loops_.size();
  loops_.push_back(n);
  // The repair asks whether the list's last loop is closed: every group
  // ends with a copy of it, which must itself be left as it is.
  if (changes_[loopCount - 1]) {
    return false;
  }

  // The points stay where the walk wrote them but for the groups', which
  // are replaced by what the steps leave; `shift` is how far the points
  // not yet reached have been moved by a group that left more than it took.
  bounds_ = FRECT::Inverted();
  elements_ = 0;
  std::size_t write = 0, shift = 0;
  auto at = [&](std::size_t loop) { return loops_[loop] + shift; };
  auto keep = [&](std::size_t fromLoop, std::size_t toLoop) {
    const std::size_t from = at(fromLoop), to = at(toLoop);
    if (write != from) std::memmove(&points_[write], &points_[from], (to - from) * sizeof(Point));
    write += to - from;
    elements_ += static_cast<int>(to - from);
    for (std::size_t k = fromLoop; k < toLoop; ++k) {
      const FRECT& b = loopBounds_[k];
      bounds_.left = std::min(bounds_.left, b.left);
      bounds_.right = std::max(bounds_.right, b.right);
      bounds_.bottom = std::min(bounds_.bottom, b.bottom);
      bounds_.top = std::max(bounds_.top, b.top);
    }
  };
  CLinesPipe pipe;
  VECLIST group;
  const std::size_t lastLoop = loopCount - 1;
  std::size_t done = 0;  // loops written so far
  std::size_t l = 0;
  while (l < loopCount) {
    if (!changes_[l]) {
      ++l;
      continue;
    }
    // The group: the changing loops with fewer than kLookBack elements of
    // unchanging loops between one and the next, and those loops. The last
    // loop never changes, so a group always ends before it.
    const std::size_t first = l;
    std::size_t last = l;
    for (std::size_t k = l + 1; k < loopCount && loops_[k] - loops_[last + 1] < kLookBack; ++k) {
      if (changes_[k]) last = k;
    }
    if (first > done) keep(done, first);
    // Out to vector elements as the first weld writes them, with the list's
    // last loop after them, through the steps, and back.
    group.RemoveAll();
    pipe.SetTarget(lines, &group);
    auto emit = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) {
        const Point& p = points_[i];
        pipe.Emit(p.x, p.y, p.start ? CLinesPipe::kMove : CLinesPipe::kLine);
      }
    };
    emit(at(first), at(last + 1));
    emit(at(lastLoop), at(loopCount));
    pipe.Finish();
    if (VEC* end = group.GetLast()) end->flags |= VT_END;
    between(group);
    // The copy of the last loop is what the group ends with, unchanged.
    const std::size_t tail = loops_[loopCount] - loops_[lastLoop];
    if (out_.size() < static_cast<std::size_t>(group.GetCount()))
      out_.resize(static_cast<std::size_t>(group.GetCount()));
    std::size_t left = 0;
    for (VEC* v = group.GetFirst(); v; v = group.GetNext(v)) {
      if (v->flags & VT_START) {
        out_[left++] = {v->end, 0, 0, true};
      } else if (v->flags & VT_LINE) {
        out_[left++] = {v->end, 0, 0, false};
      } else if (v->flags & (VT_ARC | VT_BEZIER)) {
        return false;
      }
    }
    if (left < tail) {
      return false;
    }
    const std::size_t tailFrom = at(lastLoop);
    for (std::size_t i = 0; i < tail; ++i) {
      const Point& a = out_[left - tail + i];
      const Point& b = points_[tailFrom + i];
      if (a.start != b.start || !(a.at == b.at)) {
        return false;
      }
    }
    left -= tail;
    // What the group leaves takes its place; where it is more than the
    // group took, the points after it move on to make room.
    const std::size_t room = at(last + 1) - write;
    if (left > room) {
      const std::size_t more = left - room;
      points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(at(last + 1)), more, Point{});
      shift += more;
    }
    for (std::size_t i = 0; i < left; ++i) {
      points_[write++] = out_[i];
      Include(out_[i].at);
    }
    elements_ += group.GetCount() - static_cast<int>(tail);
    done = last + 1;
    l = last + 1;
  }
  keep(done, loopCount);
  count_ = write;
  group.RemoveAll();
  // The weld after takes lists of three elements or more.
  ready_ = elements_ >= 3;
  if (!ready_) count_ = 0;
  return ready_;
}
