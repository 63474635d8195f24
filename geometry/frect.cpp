#include "geometry/frect.h"

#include <algorithm>

void FRECT::Union(const FRECT& o) {
  if (!IsSet(o.left, o.top, o.right, o.bottom)) return;
  if (!IsSet(left, top, right, bottom)) {
    *this = o;
    return;
  }
  left = std::min(left, o.left);
  bottom = std::min(bottom, o.bottom);
  right = std::max(right, o.right);
  top = std::max(top, o.top);
}

void FRECT::AddPoint(const FPOINT& p) {
  if (!IsSet(left, top, right, bottom)) {
    left = right = p.x;
    top = bottom = p.y;
    return;
  }
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

void FRECT::Intersect(const FRECT& o) {
  left = std::max(left, o.left);
  bottom = std::max(bottom, o.bottom);
  right = std::min(right, o.right);
  top = std::min(top, o.top);
}
