// A set of device pixels as horizontal bands of half-open spans: the shape
// behind regions and clip regions. Bands are sorted top to bottom, do not
// overlap, and neighbouring bands with the same spans are merged, so equal
// pixel sets have equal representations.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

struct PixelSpan {
  int y;
  int x0;  // first pixel
  int x1;  // one past the last pixel
};

class SpanRegion {
 public:
  struct Band {
    int top;
    int bottom;           // exclusive
    std::vector<int> xs;  // pairs x0, x1 (x1 exclusive), sorted, disjoint
  };

  SpanRegion() = default;
  static SpanRegion FromRect(int left, int top, int right, int bottom);
  // Spans sorted by y then x, disjoint within a row (as the scan converter gives them).
  static SpanRegion FromSortedSpans(const std::vector<PixelSpan>& spans);

  enum class Op { And, Or, Xor, Diff };
  static SpanRegion Combine(const SpanRegion& a, const SpanRegion& b, Op op);

  bool IsEmpty() const { return bands_.empty(); }
  bool Contains(int x, int y) const;
  RECT Bounds() const;  // all zero when empty
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  bool operator==(const SpanRegion& other) const;

  // The spans of row y, or null when the row holds none.
  const std::vector<int>* RowSpans(int y) const;
  const std::vector<Band>& Bands() const { return bands_; }

 private:
  void AppendBand(int top, int bottom, std::vector<int>&& xs);
  std::vector<Band> bands_;
};
