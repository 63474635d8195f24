// Normalising a part: its transform (origin, scale, horizontal scale,
// rotation, slants) baked into its vectors, so that welding, combining and
// cutting can work on the plain geometry.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bitmaps/Blender.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/LogFile.h"
#include "core/undo/OVDeepAction.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDRuns.h"
#include "ui/BusyCursor.h"

namespace {

// One line of the normalisation log: the part, the element count and how
// many of them are arcs and Beziers.
void LogVectorCount(CLogFile& log, CGraphic& part, const char* what) {
  int count = 0, arcs = 0, beziers = 0;
  if (part.Vecs) {
    for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
      ++count;
      if (v->flags & VT_ARC) ++arcs;
      if (v->flags & VT_BEZIER) ++beziers;
    }
  }
  char line[400];
  std::snprintf(line, sizeof line, "[%s] %s %d (%d arcs, %d beziers)", part.Name, what, count, arcs,
                beziers);
  log.Write(line);
}

// In the diagnostic mode, where the blend's first control point lies on
// the layout as the normalisation enters or leaves.
void LogBlendPlace(const CGraphic& part, const char* when, const FPOINT& controlPoint) {
  char line[200];
  std::snprintf(line, sizeof line, "[%p] %s NormalizePart(): Org %f,%f rwPts %f,%f",
                static_cast<const void*>(&part), when, part.Org.x, part.Org.y, controlPoint.x,
                controlPoint.y);
  WriteDeveloperLog("dynol.log", line, "at", false);
}

}  // namespace

float CGraphic::GetStrokeWidth() { return GetActiveStrokeRecord().Width * scale; }

void CGraphic::CopyNormalizedVectors(VECLIST& target, bool keepNewParts) {
  CFunctionTimer timer("CGraphic::CopyNormalizedVectors", Name);
  if (!Vecs) return;
  // A negative horizontal scale mirrors the outline: arcs turn the other
  // way round their mapped centres.
  const bool mirrored = xScale < 0;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (v->IsNewPart() && !keepNewParts) continue;
    VEC mapped = *v;
    mapped.end = LocalToLayoutPoint(v->end.x, v->end.y);
    if (v->flags & VT_ARC) {
      mapped.SetCentre(LocalToLayoutPoint(v->GetCentre().x, v->GetCentre().y));
      if (mirrored) mapped.SetSweep(-v->GetSweep());
    } else if (v->flags & VT_BEZIER) {
      mapped.SetCP1(LocalToLayoutPoint(v->GetCP1().x, v->GetCP1().y));
      mapped.SetCP2(LocalToLayoutPoint(v->GetCP2().x, v->GetCP2().y));
    }
    target.AddVec(mapped);
  }
}

void CGraphic::NormalizePart(DWORD options, bool cleanUp) {
  CFunctionTimer timer("CGraphic::NormalizePart", Name);
  CLogFile log("normalize-part.log", "at", false, true);
  LogVectorCount(log, *this, "original vector count:");
  if (!(options & NZ_KEEPBEZIERS)) log.Write("NOT NZ_KEEPBEZIERS");
  CBusyCursorScope busy;

  // The soft shadow's shift in layout units: turned by the rotation and
  // scaled.
  const double c = std::cos(Rotation), s = std::sin(Rotation);
  const float shadowX =
      static_cast<float>((SoftShadow.HorzShift * c - SoftShadow.VertShift * s) * scale);
  const float shadowY =
      static_cast<float>((SoftShadow.HorzShift * s + SoftShadow.VertShift * c) * scale);

  // Held until committed, so that a throw on the way frees it unrecorded.
  std::unique_ptr<COVDeepAction> action;
  if (options & NZ_UNDO)
    action = std::make_unique<COVDeepAction>("Normalize", this, false, 0, __LINE__, __FILE__);

  // The stroke keeps its look once the scale is 1.
  Stroke.Width = GetStrokeWidth();
  RemoveParaText(0);
  RecalcBoundsAndOrigin(0, 0, nullptr);

  // The blend's control points in layout units while the part is rebuilt.
  const bool blendActive = Blender && Blender->IsActive();
  std::array<FPOINT, 2 * CBlender::kControlPoints> controlPoints{};
  if (blendActive) {
    Blender->MapControlPoints(*this, controlPoints.data());
    LogBlendPlace(*this, "enter", controlPoints[0]);
  }

  VECLIST normalized("VEC");
  CopyNormalizedVectors(normalized, (options & NZ_KEEPNEWPARTS) != 0);
  std::unique_ptr<VECLIST, void (*)(VECLIST*)> result(
      (options & NZ_KEEPBEZIERS) ? normalized.Clone() : normalized.BeziersToArcs(false, false, 32),
      [](VECLIST* list) { VECLIST::Destroy(list); });
  SetVectors(result.get(), false, true, true);
  result.reset();

  const FRECT bounds = Vecs ? Vecs->GetBounds() : FRECT();
  scale = 1;
  xScale = 1;
  Rotation = 0;
  Italic = 0;
  Shear = 0;
  if (cleanUp && Vecs && Vecs->GetCount() > 0) Vecs->Cleanup(1.0, 0.0, 0.5, 0, 0.0, 0.5);
  if ((options & NZ_MOVELEDS) && LEDParams.Runs) CLEDRuns::Offset(LEDParams.Runs, Org.x, Org.y);

  if (options & NZ_ORIGINZERO) {
    Org = FPOINT(0, 0);
    Actual.InitLBRT(0, 0, bounds.right, bounds.top);
    Size = {bounds.right, bounds.top};
  } else if (options & NZ_ORIGINZEROBOUNDS) {
    Org = FPOINT(0, 0);
    Actual = bounds;
    Size = {bounds.right, bounds.top};
  } else {
    Org = FPOINT(0, 0);
    RecalcBoundsKeepPlace(this);
  }

  // Back into the part's units, which are now the layout's moved by the
  // origin.
  if (blendActive) Blender->SetControlPoints(*this, controlPoints.data());
  SoftShadow.HorzShift = shadowX;
  SoftShadow.VertShift = shadowY;

  if (action) action.release()->Commit();
  LogVectorCount(log, *this, "final vector count:");
  if (blendActive) LogBlendPlace(*this, "exit", controlPoints[0]);
}
