// Borders: a part whose outline is drawn once as an open half, up to the
// element flagged VT_SHARP_TURN, and completed by mirroring about a
// vertical axis (borders mirrored both ways are rebuilt by the border
// tool's builder, reached through its hook).
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

RecalcBorderFourHook g_recalcBorderFour = nullptr;

// The bounds of the elements from the first up to and including the
// sharp turn, starting at left and bottom 10000000, right and top 0.
FRECT DrawnHalfBounds(VECLIST& list, const VEC* sharp) {
  FRECT r;
  r.InitLBRT(10000000.0f, 10000000.0f, 0, 0);
  FPOINT start;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    v->AddToBounds(r, start);
    start = v->end;
    if (v == sharp) break;
  }
  return r;
}

FPOINT Mirror(const FPOINT& p, float fx, float fy) { return FPOINT(p.x * fx, p.y * fy); }

// A copy of E drawn backwards, from E's end to its predecessor Q's end,
// with every point multiplied by the factors.
VEC ReversedCopy(const VEC& e, const VEC& q, float fx, float fy) {
  VEC c = e;
  c.flags &= ~(VT_END | VT_NEWPART);
  if (e.flags & VT_ARC) {
    const ARC arc = e.ToArc(q.end);
    c.SetArcFrom3Points(Mirror(e.end, fx, fy), Mirror(arc.GetMidPoint(), fx, fy),
                        Mirror(q.end, fx, fy), c.flags);
  } else {
    c.end = Mirror(q.end, fx, fy);
  }
  return c;
}

}  // namespace

void SetRecalcBorderFourHook(RecalcBorderFourHook hook) { g_recalcBorderFour = hook; }

void CGraphic::RecalcBorder(float axis, float value1, float value2) {
  if (xScale != 1 || Italic != 0 || Rotation != 0) return;
  if (Type & EO_HORZMIRROR) {
    if (g_recalcBorderFour) g_recalcBorderFour(*this, axis, value1, value2);
    return;
  }
  MirrorBorderHalf(axis);
}

void CGraphic::MirrorBorderHalf(float axis) {
  VEC* sharp = Vecs ? Vecs->FindSharpTurn() : nullptr;
  if (!sharp) {
    DebugOutFmt(8, "No OMD");
    return;
  }
  VECLIST* half = VECLIST::NewResultList();
  const FRECT bounds = DrawnHalfBounds(*Vecs, sharp);
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    half->AddVec(*v);
    if (v == sharp) break;
  }
  const FPOINT place = LocalToLayoutPoint(bounds.left, bounds.bottom);
  const FPOINT d = LayoutToLocal(FPOINT(axis, place.y));
  if (d.x != 0 || d.y != 0) half->Offset(-d.x, -d.y);

  VEC* turn = half->GetLast();
  turn->flags &= ~VT_END;
  if (turn->end.x != 0) half->AddVec(VEC(VT_LINE, -turn->end.x, turn->end.y));
  // The mirrored half runs back from the sharp turn to the first element.
  std::vector<VEC> drawn;
  for (VEC* v = half->GetFirst(); v && v != turn; v = half->GetNext(v)) drawn.push_back(*v);
  drawn.push_back(*turn);
  for (std::size_t i = drawn.size() - 1; i >= 1; --i)
    half->AddVec(ReversedCopy(drawn[i], drawn[i - 1], -1, 1));
  // The walk back ended on the first point's mirror image; a half that
  // starts off the axis is closed by a line across it, back to its start.
  const VEC& first = drawn.front();
  if (first.end.x == 0)
    half->GetLast()->flags |= VT_END;
  else
    half->AddVec(VEC(VT_LINE | VT_END, first.end.x, first.end.y));

  Type = (Type & ~(EO_CENTERED | EO_RIGHT)) | EO_CENTERED;
  Align = 1;
  Vecs->CopyFrom(half);
  VECLIST::Destroy(half);
  Vecs->Cleanup(0.1, 0.0, 0.0, 0, 0.0, 0.5, nullptr);
  // A shape's corner radius is kept in `WordSpacing`.
  if (WordSpacing != 0) RadiusCorners(WordSpacing, WordSpacing, nullptr, nullptr, nullptr, false);
  RecalcBoundsAndOrigin(0, 0, nullptr);
  Org = place;
  Update(0, 0);
}

VEC* AppendMirroredRun(VECLIST& list, float gapX, float gapY, float fx, float fy, VEC* stop,
                       VEC*& start) {
  if (!start) return nullptr;
  VEC* e = start;
  VEC* appended = nullptr;
  if (gapX == 0 && gapY != 0)
    appended = list.AddVec(VEC(VT_LINE, e->end.x, 2 * gapY + e->end.y));
  else if (gapX != 0)
    appended = list.AddVec(VEC(VT_LINE, 2 * gapX + e->end.x, e->end.y));
  e->flags &= ~VT_END;
  VEC* last = appended;
  for (VEC* v = e; v && v != stop;) {
    VEC* q = list.GetPrev(v);
    if (!q) break;
    last = list.AddVec(ReversedCopy(*v, *q, fx, fy));
    v = q;
  }
  start = last;
  return last;
}

int CGraphic::CalcBorderSize(FPOINT& size, FRECT& rect) {
  VEC* sharp = Vecs ? Vecs->FindSharpTurn() : nullptr;
  if (!sharp) {
    DebugOutFmt(8, "Not a border...");
    return 0;
  }
  const FRECT r = DrawnHalfBounds(*Vecs, sharp);
  const FPOINT lb = LocalToLayoutPoint(r.left, r.bottom);
  const FPOINT rt = LocalToLayoutPoint(r.right, r.top);
  rect.InitLBRT(lb.x, lb.y, rt.x, rt.y);
  size = FPOINT(rt.x - lb.x, rt.y - lb.y);
  DebugOutFmt(8, "CalcBorderSize(%s,%s)", FormatUnitsRing(size.x, false),
              FormatUnitsRing(size.y, false));
  return 1;
}
