// One cell of the grid search for crossings: a rectangle in weld integers,
// its four edges as lines, and the lines that touch it.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/weld/LineRec.h"

struct CWeldCell {
  std::int32_t left, bottom, right, top;
  CLineRec edges[4];  // left, top, right, bottom
  std::vector<std::int32_t> lines;

  CWeldCell(std::int32_t l, std::int32_t b, std::int32_t r, std::int32_t t)
      : left(l), bottom(b), right(r), top(t) {
    edges[0] = Edge(l, b, l, t);
    edges[1] = Edge(l, t, r, t);
    edges[2] = Edge(r, t, r, b);
    edges[3] = Edge(r, b, l, b);
    lines.reserve(100);
  }

  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= left && x <= right && y >= bottom && y <= top;
  }
  // An end point inside the rectangle (edges included), or a crossing with
  // one of its edges.
  bool Touches(const CLineRec& line) const {
    if (Contains(line.x1, line.y1) || Contains(line.x2, line.y2)) return true;
    LPOINT x;
    for (const CLineRec& e : edges) {
      if (line.Intersect(e, x)) return true;
    }
    return false;
  }

 private:
  static CLineRec Edge(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    CLineRec e;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
  }
};
