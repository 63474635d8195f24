#include "effects/kinds/PerspectiveEffect.h"

#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"

namespace {

// The camera plane: a fourth component closer to 0 than this is taken as it.
constexpr float kCameraPlane = 1e-6f;
// An arc is cut into steps of this sweep (10 degrees).
constexpr double kArcStep = 0.17453292519943295;
// Loop ends closer than this to their start are closed.
constexpr double kLoopGap = 0.005;

// M times the row (x, y, z, 1) of row i.
void AddRow(MATRIX4& m, int to, int from, double factor) {
  for (int j = 0; j < 4; ++j)
    m.Set(to, j, static_cast<float>(m.Get(to, j) + factor * m.Get(from, j)));
}

}  // namespace

MATRIX4 MakePerspectiveMatrix(double xAxis, double yAxis, double distance, double width,
                              double height) {
  const double qx = xAxis / 10, qy = yAxis / 10;
  // The eye E = -d q with q = (X / 10, Y / 10, -1).
  const double ex = -distance * qx, ey = -distance * qy, ez = distance;
  const double qe = qx * ex + qy * ey - ez;
  MATRIX4 m;
  m.Identity();
  m.Set(0, 3, static_cast<float>(ex));
  m.Set(1, 3, static_cast<float>(ey));
  m.Set(2, 0, static_cast<float>(qx));
  m.Set(2, 1, static_cast<float>(qy));
  m.Set(2, 2, -1.0f);
  m.Set(2, 3, static_cast<float>(qe));
  for (int j = 0; j < 4; ++j) m.Set(3, j, static_cast<float>(m.Get(2, j) / distance));
  AddRow(m, 0, 3, width / 2);
  AddRow(m, 1, 3, height / 2);
  return m;
}

FPOINT ProjectPerspectivePoint(const MATRIX4& m, const FPOINT& p) {
  VEC4 v;
  v.Init(p.x, p.y, 2.0f, 1.0f);
  const VEC4 r = MATRIX4::Transform(m, v);
  float w = r.w;
  if (std::fabs(w) < kCameraPlane) w = kCameraPlane;
  return FPOINT(r.x / w, r.y / w);
}

int PerspectiveArcSteps(double sweep) {
  int n = static_cast<int>(std::fabs(sweep) / kArcStep);
  if (n < 2) n = 2;
  if (n % 2) ++n;
  return n;
}

VECLIST* ProjectPerspectiveVectors(VECLIST& vecs, const MATRIX4& m) {
  VECLIST* out = VECLIST::NewResultList();
  FPOINT previous;           // the previous element's end before projection
  FPOINT projectedPrevious;  // and after
  for (VEC* v = vecs.GetFirst(); v; v = vecs.GetNext(v)) {
    const FPOINT end = v->end;
    if ((v->flags & VT_ARC) && !v->IsStart()) {
      const ARC arc = v->ToArc(previous);
      const int n = PerspectiveArcSteps(arc.sweep);
      FPOINT from = projectedPrevious;
      for (int i = 1; i + 1 <= n; i += 2) {
        const FPOINT middle = ProjectPerspectivePoint(m, arc.PointAtFraction(double(i) / n));
        const FPOINT to = i + 1 == n
                              ? ProjectPerspectivePoint(m, end)
                              : ProjectPerspectivePoint(m, arc.PointAtFraction(double(i + 1) / n));
        VEC piece;
        DWORD flags = v->flags & ~VT_END;
        if (i + 1 == n) flags |= v->flags & VT_END;
        piece.SetArcFrom3Points(from, middle, to, flags);
        out->AddVec(piece);
        from = to;
      }
      projectedPrevious = from;
    } else if (v->IsBezier()) {
      VEC copy = *v;
      copy.end = ProjectPerspectivePoint(m, v->end);
      copy.aux = ProjectPerspectivePoint(m, v->aux);
      copy.SetCP1(ProjectPerspectivePoint(m, v->GetCP1()));
      out->AddVec(copy);
      projectedPrevious = copy.end;
    } else if (v->IsLine() || v->IsStart()) {
      VEC copy = *v;
      copy.end = ProjectPerspectivePoint(m, v->end);
      out->AddVec(copy);
      projectedPrevious = copy.end;
    } else {
      continue;  // dropped; the previous end stays
    }
    previous = end;
  }
  return out;
}

CPerspectiveEffect::CPerspectiveEffect() : CEffect("Perspective", EFFECT_PERSPECTIVE) {
  Anchor = FPOINT(0, 0);
  Matrix.Identity();
}

void CPerspectiveEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CPerspectiveEffect&>(other);
  CopySettings(o);
  XAngle = o.XAngle;
  YAngle = o.YAngle;
  Distance = o.Distance;
  Matrix = o.Matrix;
  for (int i = 0; i < 4; ++i) Corners[i] = o.Corners[i];
}

std::unique_ptr<CEffect> CPerspectiveEffect::Clone() const {
  auto copy = std::make_unique<CPerspectiveEffect>();
  copy->CopyFrom(*this);
  return copy;
}

int CPerspectiveEffect::Write(CBinFile& out) {
  bool ok = WriteHead(out);
  ok &= out.WriteF64(XAngle);
  ok &= out.WriteF64(YAngle);
  ok &= out.WriteF64(Distance);
  return ok ? 1 : 0;
}

int CPerspectiveEffect::Read(CBinFile& in) {
  ReadHead(in);
  XAngle = in.ReadF64();
  YAngle = in.ReadF64();
  Distance = in.ReadF64();
  return 1;
}

void CPerspectiveEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << XAngle << YAngle << Distance;
  else
    ar >> XAngle >> YAngle >> Distance;
}

int CPerspectiveEffect::Apply(CGraphic* graphic, DWORD flags) {
  if (!graphic || !graphic->Vecs) return 0;
  const bool cleanUp = (flags & 0x1) != 0;
  // The blend's control points keep their place on the page.
  FPOINT controls[2 * CBlender::kControlPoints];
  if (graphic->Blender) graphic->Blender->MapControlPoints(*graphic, controls);
  if (Anchor.x == 0 && Anchor.y == 0) Anchor = graphic->GetCenter(true);
  graphic->Vecs->ArcsToBeziers(VECLIST::kLinesSplitToBeziers);

  // Project about the centre of the rotated bounds, which stays.
  const FRECT rotated = graphic->GetRotatedBounds();
  const float cx = (rotated.left + rotated.right) / 2, cy = (rotated.top + rotated.bottom) / 2;
  const DWORD textLine = graphic->Type & EO_TEXTLINE;
  graphic->Type &= ~EO_TEXTLINE;
  const FRECT b = graphic->GetVectorBounds();
  const FRECT base = graphic->GetBaseBounds();
  const float w = b.Width(), h = b.Height();
  Matrix = MakePerspectiveMatrix(XAngle, YAngle, Distance, base.Width(), base.Height());
  graphic->Vecs->Offset(-w / 2, -h / 2);
  VECLIST* projected = ProjectPerspectiveVectors(*graphic->Vecs, Matrix);
  graphic->FlagRegen(0, 0, 0, 0);
  // The projection turns the picture by 180 degrees; this turns it back.
  projected->ScaleXY(-1, -1);
  graphic->SetVectors(projected, false, false, false);
  graphic->Vecs->Offset(w / 2, h / 2);
  graphic->RecalcBoundsDefault();
  graphic->ScaleToHeight(b.Height() * graphic->scale);
  if (cleanUp) graphic->Vecs->Cleanup(1.0, 0, 2.0, 0, 0.5, 0);
  graphic->CloseLoopGaps(kLoopGap);
  graphic->FlagRegen(0, 0, 0, 0);
  const FRECT placed = graphic->GetBaseBounds();
  graphic->Size.cx = placed.Width();
  graphic->Size.cy = placed.Height();
  graphic->Org = FPOINT(cx - graphic->Size.cx / 2, cy - graphic->Size.cy / 2);
  graphic->RecalcBoundsAndOrigin(1, 0, nullptr);
  graphic->Org = FPOINT(cx - graphic->Size.cx / 2, cy - graphic->Size.cy / 2);
  graphic->Type |= textLine;

  graphic->SetPF3Flags(PF3_EFFECTED, true);
  if (cleanUp) graphic->RecalcBoundsAndOrigin(0, 1, nullptr);
  graphic->MoveCenterTo(Anchor);
  if (graphic->Blender) graphic->Blender->SetControlPoints(*graphic, controls);
  TraceMsg("Perspective: x %f y %f distance %f", XAngle, YAngle, Distance);
  return 1;
}
