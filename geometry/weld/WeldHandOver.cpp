#include "geometry/weld/WeldHandOver.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void CWeldHandOver::Include(const FPOINT& at) {
  bounds_.left = std::min(bounds_.left, at.x);
  bounds_.right = std::max(bounds_.right, at.x);
  bounds_.bottom = std::min(bounds_.bottom, at.y);
  bounds_.top = std::max(bounds_.top, at.y);
}

bool CWeldHandOver::MayChange(std::size_t first, std::size_t end) const {
  // A loop is a start and its lines' ends. The repair's coincident ends and
  // the clean-up's tiny elements (and so the deletions of still shorter
  // ones before and after the weld) are judged on each line; a double-back
  // takes two joints in a row that turn back, the second with a line after
  // it. Anything else the steps do needs arcs, curves or markers.
  bool lastJointSharp = false;
  for (std::size_t i = first + 1; i < end; ++i) {
    const FPOINT& last = walked_[i - 1].at;
    const FPOINT& at = walked_[i].at;
    if ((std::fabs(static_cast<double>(at.x) - last.x) < kRepairNear &&
         std::fabs(static_cast<double>(at.y) - last.y) < kRepairNear) ||
        last.DistanceTo(at) < kPrecleanMinLength) {
      return true;
    }
    if (i >= first + 2) {
      const bool sharp = !TurnsWellShortOfReversal(walked_[i - 2].at, last, at);
      if (sharp && lastJointSharp) return true;
      lastJointSharp = sharp;
    }
  }
  return false;
}

bool CWeldHandOver::Take(CLinesList& lines, bool rebuildArcs,
                         const std::function<void(VECLIST&)>& between) {
  ready_ = false;
  points_.clear();
  walked_.clear();
  loops_.clear();
  if (lines.IsEmpty()) return false;
  // Chords are fitted as arcs on the way out: a list holding any (an
  // outline's, mostly) is not looked at further.
  if (rebuildArcs) {
    for (int i = 0, n = lines.GetCount(); i < n; ++i) {
      if (lines.Line(i).flags & LR_CHORD) return false;
    }
  }
  const CWeldScale& scale = lines.Context().scale;
  walked_.reserve(static_cast<std::size_t>(lines.GetCount()) + 1024);
  bool linesOnly = true;
  lines.Walk([&](int, const CLineRec& rec) {
    if (!linesOnly) return;
    // A walk that does not begin at a loop start is written otherwise.
    if (walked_.empty() && !(rec.flags & LR_LOOPSTART)) {
      linesOnly = false;
      return;
    }
    if (rec.flags & LR_LOOPSTART) {
      loops_.push_back(walked_.size());
      walked_.push_back({FPOINT(scale.ToFloat(rec.x1), scale.ToFloat(rec.y1)), rec.x1, rec.y1, true});
    }
    walked_.push_back({FPOINT(scale.ToFloat(rec.x2), scale.ToFloat(rec.y2)), rec.x2, rec.y2, false});
  });
  if (!linesOnly) return false;
  const std::size_t loopCount = loops_.size();
  loops_.push_back(walked_.size());
  std::vector<char> changes(loopCount, 0);
  for (std::size_t l = 0; l < loopCount; ++l)
    changes[l] = MayChange(loops_[l], loops_[l + 1]) ? 1 : 0;
  // The repair asks whether the list's last loop is closed: every group
  // ends with a copy of it, which must itself be left as it is.
  if (changes[loopCount - 1]) return false;

  bounds_ = FRECT::Inverted();
  points_.reserve(walked_.size() + 1024);
  elements_ = 0;
  auto keep = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      points_.push_back(walked_[i]);
      Include(walked_[i].at);
    }
    elements_ += static_cast<int>(to - from);
  };
  CLinesPipe pipe;
  VECLIST group;
  const std::size_t lastLoop = loopCount - 1;
  const std::size_t lastSize = loops_[loopCount] - loops_[lastLoop];
  std::size_t done = 0;  // loops written so far
  std::size_t l = 0;
  while (l < loopCount) {
    if (!changes[l]) {
      ++l;
      continue;
    }
    // The group: the changing loops with fewer than kLookBack elements of
    // unchanging loops between one and the next, and those loops.
    const std::size_t first = l;
    std::size_t last = l;
    for (std::size_t k = l + 1; k < loopCount && loops_[k] - loops_[last + 1] < kLookBack; ++k) {
      if (changes[k]) last = k;
    }
    if (first > done) keep(loops_[done], loops_[first]);
    // Out to vector elements as the first weld writes them, with the list's
    // last loop after them, through the steps, and back.
    group.RemoveAll();
    pipe.SetTarget(lines, &group);
    auto emit = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) {
        const Point& p = walked_[i];
        pipe.Emit(p.x, p.y, p.start ? CLinesPipe::kMove : CLinesPipe::kLine);
      }
    };
    emit(loops_[first], loops_[last + 1]);
    if (last != lastLoop) emit(loops_[lastLoop], loops_[loopCount]);
    pipe.Finish();
    if (VEC* end = group.GetLast()) end->flags |= VT_END;
    between(group);
    // The copy of the last loop is what the group ends with, unchanged.
    int tail = last != lastLoop ? static_cast<int>(lastSize) : 0;
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(group.GetCount()));
    for (VEC* v = group.GetFirst(); v; v = group.GetNext(v)) {
      if (v->flags & VT_START) {
        out.push_back({v->end, 0, 0, true});
      } else if (v->flags & VT_LINE) {
        out.push_back({v->end, 0, 0, false});
      } else if (v->flags & (VT_ARC | VT_BEZIER)) {
        return false;
      }
    }
    if (static_cast<int>(out.size()) < tail) return false;
    for (int i = 0; i < tail; ++i) {
      const Point& a = out[out.size() - static_cast<std::size_t>(tail) + static_cast<std::size_t>(i)];
      const Point& b = walked_[loops_[lastLoop] + static_cast<std::size_t>(i)];
      if (a.start != b.start || !(a.at == b.at)) return false;
    }
    out.resize(out.size() - static_cast<std::size_t>(tail));
    for (const Point& p : out) {
      points_.push_back(p);
      Include(p.at);
    }
    elements_ += group.GetCount() - tail;
    done = last + 1;
    l = last + 1;
  }
  keep(loops_[done], loops_[loopCount]);
  group.RemoveAll();
  // The weld after takes lists of three elements or more.
  ready_ = elements_ >= 3;
  if (!ready_) points_.clear();
  return ready_;
}
