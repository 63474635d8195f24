/*
 * Stores the circle or path record of a mapped text and turns it into geometry in layout units.
 * Write and Read handle the same fields in the same order, so a change to one needs the same
 * change in the other. GetCircle and BuildPath map the stored points through the graphic before
 * computing a curve from them, and SetFromWidth resets the record to a path.
 */
#include "text/TextMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files/BinFile.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/base/BaseGraphic.h"

namespace {

// One degree, the step of a flattened arc.
constexpr double kArcStep = 0.017453292522222223;
constexpr int kBezierPoints = 64;

}  // namespace

// A failed write does not stop the later ones; ok gathers the results and is inverted on return.
bool TEXTMAP::Write(CBinFile& out) const {
  bool ok = out.WriteU32(Options);
  ok &= out.WriteI32(Count);
  for (const VEC& v : Elements) {
    BYTE record[VEC::kStoredSize];
    v.ToBytes(record);
    ok &= out.Write(record, sizeof record) == sizeof record;
  }
  return !ok;
}

void TEXTMAP::Read(CBinFile& in) {
  Options = in.ReadU32();
  Count = in.ReadI32();
  for (VEC& v : Elements) {
    BYTE record[VEC::kStoredSize];
    in.ReadExact(record, sizeof record);
    v = VEC::FromBytes(record);
  }
}

bool TEXTMAP::GetCircle(const CBaseGraphic& graphic, ARC& arc) const {
  if (!(Options & kCircle)) return false;
  FPOINT p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = Elements[i].end;
    graphic.MapLocalToLayout(p[i]);
  }
  arc = ARC(p[0], p[1], p[2]);
  if (arc.sweep > 0) arc.Flip();
  return true;
}

VECLIST* TEXTMAP::BuildPath(const CBaseGraphic& graphic) const {
  auto* path = new VECLIST("VEC");
  // Count is taken from the file as it stands, so it is clamped before it limits the array index:
  // 12 becomes 10, and -1 gives an empty path.
  const int count = std::clamp<int>(Count, 0, kElements);
  auto layout = [&](FPOINT p) {
    graphic.MapLocalToLayout(p);
    return p;
  };
  auto add = [&](const FPOINT& p) {
    // Only the first point added is a start, so a later start element is joined on by a line.
    path->AddVec(VEC(path->GetCount() == 0 ? VT_START : VT_LINE, p.x, p.y));
  };
  FPOINT previous;
  for (int i = 0; i < count; ++i) {
    const VEC& v = Elements[i];
    if (v.flags & (VT_START | VT_LINE)) {
      previous = layout(v.end);
      add(previous);
    } else if (v.flags & VT_ARC) {
      // The element holds the middle; the next one the end.
      if (i + 1 >= count) break;
      const FPOINT middle = layout(v.end);
      const FPOINT end = layout(Elements[++i].end);
      VEC element;
      element.SetArcOrLine(previous, middle, end, VT_ARC);
      if (element.flags & VT_ARC) {
        // One degree a step, the exact end last.
        const ARC arc = element.ToArc(previous);
        // A sweep of 0.5 radians gives 28.65, so 29 steps: 28 points inside the arc, then the
        // exact end.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(arc.sweep) / kArcStep)));
        for (int k = 1; k < steps; ++k) add(arc.PointAtAngle(arc.start + arc.sweep * k / steps));
      }
      add(end);
      previous = end;
    } else if (v.flags & VT_BEZIER) {
      BEZ curve(previous, layout(v.GetCP1()), layout(v.GetCP2()), layout(v.end));
      std::vector<FPOINT> points;
      curve.FlattenToVector(points, kBezierPoints);
      for (const FPOINT& p : points) add(p);
      previous = layout(v.end);
    }
  }
  return path;
}

void TEXTMAP::SetFromWidth(float w) {
  Options &= ~kCircle;
  for (VEC& v : Elements) v = VEC();
  Elements[0] = VEC(VT_START, 0, 0);
  // The arch is highest at its middle, 0.075 w, which is 15 for a width of 200.
  Elements[1].SetBezier(FPOINT(0.33f * w, 0.1f * w), FPOINT(0.66f * w, 0.1f * w), FPOINT(w, 0));
  Count = 2;
}
