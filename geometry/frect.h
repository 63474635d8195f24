// A rectangle of four floats with y pointing up, so that top >= bottom.
// The all-zero rectangle counts as empty for union and for IsSet; bounds are
// accumulated from the inverted rectangle (left = bottom = 10,000,000,
// right = top = -10,000,000), so that the first point added defines them.
#pragma once

#include <string>

#include "geometry/fpoint.h"

struct FRECT {
  float left;
  float top;
  float right;
  float bottom;

  FRECT() : left(0), top(0), right(0), bottom(0) {}

  void InitLBRT(float l, float b, float r, float t) {
    left = l;
    bottom = b;
    right = r;
    top = t;
  }
  void SetOriginSize(float x, float y, float w, float h) {
    left = x;
    bottom = y;
    right = x + w;
    top = y + h;
  }

  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  FPOINT GetSize() const { return FPOINT(Width(), Height()); }
  FPOINT BottomLeft() const { return FPOINT(left, bottom); }
  FPOINT TopLeft() const { return FPOINT(left, top); }
  FPOINT TopRight() const { return FPOINT(right, top); }
  FPOINT BottomRight() const { return FPOINT(right, bottom); }
  // The rectangle moved by the offset, written into out (this one stays
  // as it is); answers out.
  FRECT& OffsetInto(FRECT& out, const FPOINT& offset) const {
    out.left = left + offset.x;
    out.right = right + offset.x;
    out.top = top + offset.y;
    out.bottom = bottom + offset.y;
    return out;
  }
  // Height over width; 0 when the width is exactly 0.
  float GetAspectRatio() const {
    float w = Width();
    return w == 0 ? 0.0f : Height() / w;
  }

  // The start of accumulated bounds: left = bottom = 10,000,000 and
  // right = top = -10,000,000, so that the first point added defines them.
  static constexpr float kInvertedExtent = 10000000.0f;
  static FRECT Inverted() {
    FRECT r;
    r.InitLBRT(kInvertedExtent, kInvertedExtent, -kInvertedExtent, -kInvertedExtent);
    return r;
  }
  // Whether the rectangle holds no point: left > right or bottom > top (bounds
  // that no point has grown, or the result of a missed overlap).
  bool IsInverted() const { return left > right || bottom > top; }

  static bool IsSet(float l, float t, float r, float b) {
    return l != 0 || t != 0 || r != 0 || b != 0;
  }

  bool operator==(const FRECT& o) const {
    return EqualsLTRB(left, top, right, bottom, o.left, o.top, o.right, o.bottom);
  }
  static bool EqualsLTRB(float l1, float t1, float r1, float b1, float l2, float t2, float r2,
                         float b2) {
    return l1 == l2 && t1 == t2 && r1 == r2 && b1 == b2;
  }

  // Grows to include other; an all-zero rectangle on either side is empty.
  void Union(const FRECT& o);
  // Grows to include the point; an all-zero rectangle becomes the point.
  void AddPoint(const FPOINT& p);

  void Inflate(float dx, float dy) {
    left -= dx;
    right += dx;
    top += dy;
    bottom -= dy;
  }
  // Grows every side by the factor times the width.
  void InflateByWidth(float factor) {
    const float grow = (right - left) * factor;
    Inflate(grow, grow);
  }
  bool StrictlyContains(float l, float t, float r, float b) const {
    return left < l && right > r && bottom < b && top > t;
  }

  FPOINT MirrorPoint(float x, float y, bool flipX, bool flipY) const {
    return FPOINT(flipX ? right - (x - left) : x, flipY ? top - (y - bottom) : y);
  }
  // Maps a point to unit coordinates of the rectangle and back.
  FPOINT ToUnit(float x, float y) const {
    return FPOINT((x - left) / Width(), (y - bottom) / Height());
  }
  FPOINT FromUnit(float u, float v) const {
    return FPOINT(Width() * u + left, Height() * v + bottom);
  }

  // ---- Text forms, as FPOINT's: rings of 10 texts of up to 199
  // characters. "[lbrt l b r t]", in the order left, bottom, right, top.
  const char* Format() const;
};
