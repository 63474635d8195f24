// CAGGEngine2's soft-shadow graphics: a graphic with a soft shadow owns a
// generated graphic named "Soft Shadow" (its outline in the shadow colour,
// partly transparent), which the engine keeps current and draws before the
// graphic itself. The shadow is re-placed while its source keeps its size
// and slants, and rebuilt from the source's vectors otherwise.
#include <cmath>
#include <cstdio>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/AGGEngine2.h"
#include "raster/FillDispatch.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"

namespace {

// The fill (blend) kind and the transparency kind of a soft-shadow graphic.
constexpr LONG kShadowFillKind = 7;
constexpr LONG kShadowTransparencyKind = 14;
// EO2: soft shadows are not drawn while the graphic is marked so (a drag),
// unless the marking's mode is 1.
constexpr DWORD kEO2NoSoftShadow = 0x2000000;
// PF3: marked as changed for redrawing; `Type`: a draw is pending.
constexpr DWORD kPF3Changed = 0x40;
constexpr DWORD kEODrawPending = 0x8;
// The part flags of the shadow's effect rectangle.
constexpr DWORD kShadowExtents = 0x867;
// Sizes within this many layout units count as unchanged.
constexpr float kReuseTolerance = 0.001f;

float Width(const FRECT& r) { return r.right - r.left; }
float Height(const FRECT& r) { return r.top - r.bottom; }

// The source's soft-shadow settings on the shadow graphic, which is no
// soft-shadow source itself.
void CopyShadowSettings(CGraphic& shadow, const CGraphic& source) {
  shadow.CopySoftShadowSettings(source);
  shadow.Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
  shadow.Flags4 &= ~PF4_REGENSOFTSHADOW;
}

void MarkChanged(CGraphic& shadow) {
  shadow.Flags3 |= kPF3Changed;
  shadow.Type |= kEODrawPending;
}

// The placement and the stroke settings of the source; the shadow keeps no
// stroke.
void CopyPlacementAndStroke(SOFTSHADOW& record, CGraphic& shadow, const CGraphic& source) {
  record.CopyPlacement(source, true);
  shadow.Stroke = source.Stroke;
  for (int i = 0; i < 4; ++i) shadow.Strokes[i] = source.Strokes[i];
  shadow.ActiveStroke = source.ActiveStroke;
  shadow.CurrentStroke = source.CurrentStroke;
  shadow.Stroke.Color = CColor6();
  for (STROKE& s : shadow.Strokes) s.Color = CColor6();
}

}  // namespace

void CAGGEngine2::UpdateSoftShadowGraphic(CGraphic* graphic, bool allowReuse) {
  if (!graphic) return;
  SOFTSHADOW& record = graphic->SoftShadow;
  if (CGraphic* shadow = record.Shadow) {
    if (shadow->ParaText) shadow->RemoveParaText(EO_CHAR);
    if (shadow->Blender && shadow->Blender->Bitmap) shadow->Blender->Delete();
  }
  if (graphic->Flags4 & PF4_TEMPHIDE_SOFTSHADOW) return;
  if (!(graphic->Flags3 & PF3_SOFTSHADOW_SOURCE)) {
    // Deletes the shadow graphic and clears the shadow and source links.
    graphic->RemoveSoftShadow();
    return;
  }

  bool reuse = false;
  CGraphic* shadow = record.Shadow;
  const FRECT bounds = graphic->GetRotatedBounds();
  if (!shadow) {
    shadow = new CGraphic(*graphic, 0);
    record.Shadow = shadow;
    record.Source = graphic;
    shadow->SoftShadow.Shadow = nullptr;
    shadow->SoftShadow.Source = nullptr;
    if (shadow->Blender) shadow->Blender->SetOwner(shadow);
    shadow->Flags4 &= ~(PF4_PHOTOMASK | PF4_BEVEL);
    shadow->DeleteBlender();
  } else if (graphic->Flags4 & PF4_REGENSOFTSHADOW) {
    graphic->Flags4 &= ~PF4_REGENSOFTSHADOW;
  } else if (allowReuse) {
    reuse = std::fabs(Width(bounds) - Width(record.Rect)) <= kReuseTolerance &&
            std::fabs(Height(bounds) - Height(record.Rect)) <= kReuseTolerance;
  }
  if (shadow->Italic != graphic->Italic || shadow->Shear != graphic->Shear) reuse = false;

  if (reuse) {
    CopyShadowSettings(*shadow, *graphic);
    if (shadow->Blender) shadow->Blender->Delete();
  }
  CopyPlacementAndStroke(record, *shadow, *graphic);
  if (reuse) {
    shadow->Flags4 |= PF4_SOFTSHADOW_ALPHA;
    if (shadow->Blender) shadow->Blender->Type = kShadowTransparencyKind;
    record.PlaceShadowGraphic(*graphic, true);
    shadow->MarkDepsForRegen();
    MarkChanged(*shadow);
  } else {
    TraceMsg("[%s] soft shadow rebuilt\n", CBaseGraphic::GetNameSafe(graphic));
    shadow->SetVectors(graphic->Vecs, false, true, false);
    if (!shadow->Blender) shadow->Blender = new CBlender;
    shadow->Blender->SetOwner(shadow);
    shadow->Blender->Kind = kShadowFillKind;
    shadow->Blender->Type = kShadowTransparencyKind;
    shadow->Blender->Transparency = 1.0f - record.Opacity;
    shadow->Blender->Feather = 0;
    shadow->FillColor = record.Color;
    // A flat blend (kind 7) fills in its own colour slot.
    shadow->Blender->SetFirstColor(record.Color);
    CopyShadowSettings(*shadow, *graphic);
    shadow->LayerID = graphic->LayerID;
    std::snprintf(shadow->Name, sizeof shadow->Name, "%s", "Soft Shadow");
    shadow->Flags4 |= PF4_SOFTSHADOW_ALPHA;
    record.PlaceShadowGraphic(*graphic, true);
    shadow->Type &= ~EO_NODRAW;
    MarkChanged(*shadow);
    shadow->Regenerate(0, false, false);
    // The engine's own nodes are made anew at the next draw.
    shadow->Type |= EO_REGEN;
  }
  RECT r;
  shadow->GetEffectDeviceRect(r, kShadowExtents);
  record.UpdateTrimRect();
  record.Rect = bounds;
}

void CAGGEngine2::DrawSoftShadowTrap(CGraphic* graphic, DWORD flags) {
  if (!graphic) return;
  SOFTSHADOW& record = graphic->SoftShadow;
  const bool create = (graphic->Flags3 & PF3_SOFTSHADOW_SOURCE) && !record.Shadow;
  if (IsDrawingToScreen() && (GetDrawingViewFlags(*graphic) & kViewHideTransparency)) return;
  if ((graphic->Type2 & kEO2NoSoftShadow) && CBaseGraphic::GetSoftShadowMode() != 1) return;
  if (graphic->Flags6 & PF6_HIDE_SOFT_SHADOW) return;
  if (flags & (DE_SKIPSOFTSHADOW | DE_FASTDRAW | DE_META)) return;
  if (graphic->Flags4 & PF4_SOFTSHADOW_ALPHA) return;
  if (!record.Shadow && !create) return;
  if (graphic->Flags4 & PF4_TEMPHIDE_SOFTSHADOW) return;
  if (record.Shadow) {
    record.Shadow->Flags4 |= PF4_SOFTSHADOW_ALPHA;
    record.Source = graphic;
  }
  UpdateSoftShadowGraphic(graphic, true);
  CGraphic* shadow = record.Shadow;
  if (!shadow) return;
  PartialRegen(shadow, flags);
  TraceMsg("Drawing soft shadow from trap");
  DrawGraphic(shadow, flags);
}
