#include "geometry/savec/SavecList.h"

#include <vector>

#include "geometry/curves/lineseg.h"

CSavecList* DivideSegments(CSavecList& segments, float spacing) {
  auto* pieces = new CSavecList();
  if (!(spacing > 0)) return pieces;
  std::int32_t index = 0;
  std::vector<FPOINT> points;
  for (SAVEC* s = segments.GetFirst(); s; s = segments.GetNext(s), ++index) {
    if (!s->HasKind()) continue;
    points.clear();
    FPOINT start;
    points.push_back(s->StartPoint(start));
    s->DividePoints(points, spacing);
    for (std::size_t k = 1; k < points.size(); ++k) {
      if (points[k] == points[k - 1]) continue;
      LINESEG line;
      line.InitPoints(points[k - 1], points[k]);
      line.link = index;
      SAVEC piece;
      piece.SetLine(line);
      pieces->AddSavec(piece);
    }
  }
  return pieces;
}
