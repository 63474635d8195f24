/*
 * Turns a graphic's vectors into one list of straight lines. Build empties the outline, normalises
 * the graphic itself if asked, then hands its vectors to BuildFrom, which flattens them into nodes
 * and joins each node to the one kept before it. Width and height come from GetBounds once the
 * lines are complete.
 */
#include "led/live/LetterOutline.h"

#include <cmath>

#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

void LetterOutline::Build(CGraphic& graphic, double flattenDegrees, double subdivision,
                          bool normalise) {
  Clear();
  if (normalise) graphic.NormalizePart(NZ_ORIGINZERO, false);
  if (!graphic.Vecs) return;
  BuildFrom(*graphic.Vecs, &graphic, flattenDegrees, subdivision);
}

void LetterOutline::BuildFrom(VECLIST& vectors, const CGraphic* mapping, double flattenDegrees,
                              double subdivision) {
  LIST* nodes = vectors.ToPolyline(flattenDegrees);
  if (!nodes) return;
  bool havePrevious = false;
  bool previousStarts = false;
  FPOINT previous(0, 0);
  for (void* item = nodes->GetFirst(); item; item = nodes->GetNext(item)) {
    const PLNODE& n = *static_cast<const PLNODE*>(item);
    // Metafile Bezier control nodes and bare new-part markers are no points.
    if ((n.flags & VT_EMF_BEZIER) && !(n.flags & VT_LINE)) continue;
    if (n.flags == VT_NEWPART) continue;
    FPOINT p = n.pt;
    if (mapping) mapping->MapLocalToLayout(p);
    // A start node only moves the pen, so no line bridges two loops.
    if (!(n.flags & VT_START) && havePrevious) {
      const DWORD flags = n.flags | (previousStarts ? 1u : 0u);
      // A length of 10 at subdivision 4 gives ceil(2.5) = 3 equal pieces; a zero length still
      // gives one line.
      const int pieces =
          subdivision > 0
              ? std::max(1, static_cast<int>(std::ceil(previous.DistanceTo(p) / subdivision)))
              : 1;
      FPOINT from = previous;
      for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        // The last piece ends on the node itself, so rounding cannot open a gap before the next
        // line.
        const FPOINT to = k == pieces
                              ? p
                              : FPOINT(static_cast<float>(previous.x + t * (p.x - previous.x)),
                                       static_cast<float>(previous.y + t * (p.y - previous.y)));
        StrokeLine line(from, to);
        line.index = static_cast<std::int32_t>(lines.size());
        // Only the first piece leaves the start node, so only it carries the extra low bit.
        line.nodeFlags = k == 1 ? flags : n.flags;
        lines.push_back(line);
        from = to;
      }
    }
    previous = p;
    previousStarts = (n.flags & VT_START) != 0;
    havePrevious = true;
  }
  LIST::Destroy(nodes);
  const FRECT bounds = GetBounds();
  // Without lines the bounds are inside out (right below left), so the size keeps the 0 from
  // Clear.
  if (!lines.empty()) {
    width = bounds.right - bounds.left;
    height = bounds.top - bounds.bottom;
  }
}

FRECT LetterOutline::GetBounds() const {
  FRECT r;
  r.left = static_cast<float>(kStrokeUnset);
  r.bottom = static_cast<float>(kStrokeUnset);
  r.right = static_cast<float>(-kStrokeUnset);
  r.top = static_cast<float>(-kStrokeUnset);
  for (const StrokeLine& line : lines)
    for (const FPOINT& p : {line.start, line.end}) {
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.bottom = std::min(r.bottom, p.y);
      r.top = std::max(r.top, p.y);
    }
  return r;
}
