// LetterOutline: a letter's outline as straight lines in outline order, in
// layout units: the curves flattened, every loop's segments one line each.
// The light simulation tests visibility against these lines; the stroke
// analysis groups them into edges (StrokeEdge).
#pragma once

#include <vector>

#include "geometry/frect.h"
#include "led/live/StrokeLine.h"

class CGraphic;
class VECLIST;

class LetterOutline {
 public:
  // Rebuilds the outline from the graphic's vectors mapped to layout units:
  // arcs and Beziers flattened at the angle (degrees), straight lines split
  // into pieces of the subdivision length when it is not 0. With normalise
  // the graphic is normalised first (origin zero). A graphic without
  // vectors gives an empty outline.
  void Build(CGraphic& graphic, double flattenDegrees, double subdivision, bool normalise);

  // The bounds over both ends of every line; for an empty outline left 1e7,
  // top -1e7, right -1e7, bottom 1e7.
  FRECT GetBounds() const;
  bool IsEmpty() const { return lines.empty(); }
  void Clear() {
    lines.clear();
    width = height = 0;
  }

  std::vector<StrokeLine> lines;
  float width = 0;  // of the bounds
  float height = 0;

 private:
  void BuildFrom(VECLIST& vectors, const CGraphic* mapping, double flattenDegrees,
                 double subdivision);
};
