/*
 * Keeps the graphic that draws a soft shadow in step with its source, and moves the shadow's
 * settings to and from archives and text. Regenerate lets the raster engine update the shadow
 * graphic, then decides whether its blurred mask is still usable. CopyPlacement overwrites the
 * shadow's geometry with the source's, while PlaceShadowGraphic applies slant, height and offset
 * on top, so copying afterwards would undo the slant.
 */
#include "graphics/records/SoftShadow.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"
#include "raster/AGGEngine2.h"
#include "raster/blur/BlurredMask.h"

namespace {

// PF3: the graphic is marked as changed for redrawing.
constexpr DWORD kPF3Changed = 0x40;
// Mask pixels this far from the background count as shadow when trimming.
constexpr int kTrimThreshold = 10;

}  // namespace

FPOINT SOFTSHADOW::GetOffset(const CGraphic& source) {
  const SOFTSHADOW& s = source.SoftShadow;
  // The rotation is in radians. A horizontal shift of 0.1 with no vertical shift, a quarter turn
  // and scale 2 gives about (0, 0.2).
  const double c = std::cos(source.Rotation), n = std::sin(source.Rotation);
  return FPOINT(static_cast<float>((s.HorzShift * c - s.VertShift * n) * source.scale),
                static_cast<float>((s.HorzShift * n + s.VertShift * c) * source.scale));
}

void SOFTSHADOW::CopyPlacement(const CGraphic& source, bool withOrigin) {
  CGraphic* shadow = Shadow;
  if (!shadow || shadow == &source) return;
  if (withOrigin) shadow->Org = source.Org;
  shadow->scale = source.scale;
  shadow->xScale = source.xScale;
  shadow->Rotation = source.Rotation;
  shadow->Italic = source.Italic;
  shadow->Shear = source.Shear;
  shadow->Size = source.Size;
  shadow->Actual = source.Actual;
}

void SOFTSHADOW::UpdateTrimRect() {
  if (!Shadow || !Shadow->ShadowMask) return;
  DeviceRect = Shadow->ShadowMask->GetAutoTrimRect(kTrimThreshold);
}

void SOFTSHADOW::PlaceShadowGraphic(CGraphic& source, bool slant) {
  CGraphic* shadow = Shadow;
  if (!shadow || shadow == &source) return;
  // Both bits are read before anything is placed, so that the end of the method can tell marks the
  // source already had from marks added by placing.
  const DWORD changed = source.Flags3 & kPF3Changed;
  const DWORD regen = source.Type & EO_REGEN;
  // The right corner needs option 0x4 as well as a negative angle, but does not depend on the
  // slant argument.
  const bool rightSide = (Options & 0x4) && SlantAngle < 0;
  // The angle is added to whatever slant the shadow has now. A second call with slant adds it
  // again unless CopyPlacement has reset Italic in between.
  if (slant && (Options & 0x4))
    shadow->Italic = static_cast<float>(AddAngles(shadow->Italic, SlantAngle));
  if ((Options & 0x2) && HeightPct != 0) {
    const FRECT b = source.GetRotatedBounds();
    // A source 4 wide and 2 high with a fraction of 0.5 gives a shadow 4 by 1.
    shadow->SetSize(b.right - b.left, (b.top - b.bottom) * HeightPct);
  }
  // The move follows the slant and size changes because those alter where the shadow's corner
  // lies.
  const FPOINT offset = GetOffset(source);
  if (rightSide) {
    const FPOINT to = source.GetBottomRight();
    shadow->MoveBottomRightTo(to.x + offset.x, to.y + offset.y);
  } else {
    const FPOINT to = source.GetBottomLeft();
    shadow->MoveTo(to.x + offset.x, to.y + offset.y);
  }
  // Bits are only cleared here, never set: a mark the source had beforehand is left alone on both
  // graphics.
  if (!changed) {
    source.Flags3 &= ~kPF3Changed;
    shadow->Flags3 &= ~kPF3Changed;
  }
  if (!regen) {
    source.Type &= ~EO_REGEN;
    shadow->Type &= ~EO_REGEN;
  }
}

void SOFTSHADOW::Regenerate(CGraphic& source, bool partial, bool, bool rebuild) {
  // Works only on the record inside the source itself; a call on a copied record does nothing.
  if (&source.SoftShadow != this) return;
  if (Shadow && Shadow->ParaText) Shadow->RemoveParaText(EO_CHAR);
  if (rebuild && Shadow) {
    // The shadow graphic goes; the source stays a soft-shadow source.
    const DWORD source3 = source.Flags3 & PF3_SOFTSHADOW_SOURCE;
    source.RemoveSoftShadow();
    source.Flags3 |= source3;
  }
  // The link and the rectangle are copied before the engine call, so that the comparison below
  // sees the state from before the update.
  CGraphic* before = Shadow;
  const FRECT bounds = Rect;
  TheAGGEngine2().UpdateSoftShadowGraphic(&source, partial);
  // A shadow graphic that was made or rebuilt (not only re-placed) has its
  // blurred mask made again.
  if (Shadow && Shadow->ShadowMask) {
    const FRECT now = source.GetRotatedBounds();
    // Only width and height count, so a shadow that merely moved keeps its mask. From 4 by 2, a
    // partial update to 4.0005 by 2 keeps it; 4.01 by 2 has it made again.
    const bool replaced =
        partial && Shadow == before &&
        std::fabs((now.right - now.left) - (bounds.right - bounds.left)) <= 0.001f &&
        std::fabs((now.top - now.bottom) - (bounds.top - bounds.bottom)) <= 0.001f;
    if (!replaced) Shadow->ShadowMask->NeedsRebuild = 1;
  }
}

void SerializeSoftShadow(CArchive& archive, SOFTSHADOW& s) {
  if (archive.IsStoring()) {
    archive << s.Options << s.Opacity << s.HorzShift << s.VertShift << s.SlantAngle << s.HeightPct
            << s.Softness << s.Inset;
    s.Color.WriteArchive(archive);
  } else {
    archive >> s.Options >> s.Opacity >> s.HorzShift >> s.VertShift >> s.SlantAngle >>
        s.HeightPct >> s.Softness >> s.Inset;
    s.Color.ReadArchive(archive);
  }
}

std::string SoftShadowToText(const CGraphic& graphic) {
  if (!(graphic.Flags3 & PF3_SOFTSHADOW_SOURCE)) return {};
  const SOFTSHADOW& s = graphic.SoftShadow;
  std::string text = FormatTemp511("(%d)", static_cast<int>(s.Options));
  // Six decimals survive the text form: 0.1234567 comes back as 0.123457.
  for (float value :
       {s.Opacity, s.HorzShift, s.VertShift, s.SlantAngle, s.HeightPct, s.Softness, s.Inset})
    text += FormatTemp511("(%f)", static_cast<double>(value));
  return text + "(" + s.Color.ToText() + ")";
}

bool SoftShadowFromText(SOFTSHADOW& shadow, const char* text) {
  std::vector<std::string> f;
  if (text) ParseStringInParens(f, text);
  // One options field, seven numbers and one colour make nine. The count is checked before the
  // first assignment, so a rejected text changes nothing.
  if (f.size() != 9) return false;
  // The options are written as a signed number; parsing in 64 bits before the cast turns -1 back
  // into 0xFFFFFFFF.
  shadow.Options = static_cast<DWORD>(std::strtoll(f[0].c_str(), nullptr, 10));
  float* values[7] = {&shadow.Opacity,   &shadow.HorzShift, &shadow.VertShift, &shadow.SlantAngle,
                      &shadow.HeightPct, &shadow.Softness,  &shadow.Inset};
  for (int i = 0; i < 7; ++i) *values[i] = static_cast<float>(std::atof(f[1 + i].c_str()));
  shadow.Color.FromText(f[8].c_str());
  return true;
}
