// Serif letter outlines in inches, 3 high, drawn with lines only: an "I"
// and a "T" with bracketed serifs, and an "A" with feet and a triangular
// counter. Outlines run counter-clockwise and holes clockwise, as in
// LetterShapes.h; direction bits are not set.
#pragma once

#include <vector>

#include "geometry/veclist.h"

namespace serif_letters {

using Points = std::vector<FPOINT>;

// Appends the points as one closed loop of lines.
inline void AddClosed(VECLIST& list, const Points& points, FPOINT o) {
  auto at = [o](const FPOINT& p) { return FPOINT(p.x + o.x, p.y + o.y); };
  const FPOINT first = at(points[0]);
  list.AddVec(VEC(VT_START, first.x, first.y));
  for (std::size_t i = 1; i <= points.size(); ++i) {
    const FPOINT p = at(points[i % points.size()]);
    list.AddVec(VEC(VT_LINE | (i == points.size() ? VT_END : 0), p.x, p.y));
  }
}

// Stem 0.4 wide, serifs 1.2 across and 0.25 thick with a 0.1 bracket.
inline void AddI(VECLIST& list, FPOINT o = FPOINT(0, 0)) {
  AddClosed(list,
            {{0, 0},
             {1.2f, 0},
             {1.2f, 0.25f},
             {0.8f, 0.35f},
             {0.8f, 2.65f},
             {1.2f, 2.75f},
             {1.2f, 3},
             {0, 3},
             {0, 2.75f},
             {0.4f, 2.65f},
             {0.4f, 0.35f},
             {0, 0.25f}},
            o);
}

// Bar 2 across and 0.4 thick with serifs hanging at its ends, stem 0.4
// wide on a foot serif.
inline void AddT(VECLIST& list, FPOINT o = FPOINT(0, 0)) {
  AddClosed(list,
            {{0.6f, 0},
             {1.4f, 0},
             {1.4f, 0.2f},
             {1.2f, 0.3f},
             {1.2f, 2.6f},
             {1.8f, 2.6f},
             {1.9f, 2.3f},
             {2, 2.3f},
             {2, 3},
             {0, 3},
             {0, 2.3f},
             {0.1f, 2.3f},
             {0.2f, 2.6f},
             {0.8f, 2.6f},
             {0.8f, 0.3f},
             {0.6f, 0.2f}},
            o);
}

// Two legs about 0.45 wide meeting under a flat apex, a cross bar, feet
// serifs, and a triangular counter above the bar.
inline void AddA(VECLIST& list, FPOINT o = FPOINT(0, 0)) {
  AddClosed(list,
            {{0, 0},
             {0.8f, 0},
             {0.8f, 0.2f},
             {0.6f, 0.2f},
             {0.75f, 0.7f},
             {1.45f, 0.7f},
             {1.6f, 0.2f},
             {1.4f, 0.2f},
             {1.4f, 0},
             {2.2f, 0},
             {2.2f, 0.2f},
             {2.05f, 0.2f},
             {1.25f, 3},
             {0.95f, 3},
             {0.15f, 0.2f},
             {0, 0.2f}},
            o);
  AddClosed(list, {{0.84f, 1.0f}, {1.1f, 1.867f}, {1.36f, 1.0f}}, o);
}

}  // namespace serif_letters
