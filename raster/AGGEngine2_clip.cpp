// CAGGEngine2's group clip masks: the coverage of a clipping group's clip
// paths rendered into OVE2_MaskBuffer, through which the fill dispatch
// multiplies the fills of the group's other members. On the screen the mask
// is kept for the next member of the same group until a PushClip raises the
// clip generation or another write to the mask ends its validity.
#include <algorithm>
#include <cstdint>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"
#include "raster/AGGEngine2.h"
#include "raster/blur/EffectLengths.h"
#include "raster/blur/StackBlur.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/OutputRendering.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The part flags of the effect rectangle a clip member covers.
constexpr DWORD kClipMemberExtents = 0x977;

// The group whose clip paths clip the graphic: its owner group, when that
// is no temporary selection and the graphic is one of its clip paths or
// another of its members is one; else null.
CBaseGraphic* ClippingGroupOf(CBaseGraphic* graphic) {
  if (!graphic || !graphic->OwnerGroup || (graphic->OwnerGroup->Type2 & EO2_SELECTION))
    return nullptr;
  if (CBaseGraphic::ClipsWithinGroup(graphic) || CBaseGraphic::IsClippedInGroup(graphic))
    return graphic->OwnerGroup;
  return nullptr;
}

// Paints coverage at full strength in 255 over what the mask holds: each
// value v becomes v + (255 - v) x cover / 255, in every byte of the pixel,
// so that overlapping clip paths make their union.
struct PixFmtMaskUnion {
  unsigned limit = 0;
  unsigned width = 0;
  template <class Source>
  void BlendSpan(std::uint8_t* row, int, unsigned x, unsigned len, const std::uint8_t* covers,
                 Source&) const {
    const unsigned end = std::min(limit, width);
    auto* d = reinterpret_cast<std::uint32_t*>(row);
    for (unsigned i = 0; i < len && x + i < end; ++i) {
      const unsigned v = d[x + i] & 0xFF;
      const unsigned out = v + ((255 - v) * covers[i] + 127) / 255;
      d[x + i] = out * 0x01010101u;
    }
  }
};

// The union format asks its source nothing.
struct NoSource {};

// Blurs a device rectangle of a scratch surface with every byte, in four
// bands under "Globals.ParallelBlurs".
void BlurMaskRect(CMaskBuffer& surface, const RECT& device, unsigned radius) {
  if (radius == 0) return;
  const int l = std::max(0, static_cast<int>(device.left) - surface.GetXOrigin());
  const int t = std::max(0, static_cast<int>(device.top) - surface.GetYOrigin());
  const int r = std::min(surface.GetWidth(), static_cast<int>(device.right) - surface.GetXOrigin());
  const int b =
      std::min(surface.GetHeight(), static_cast<int>(device.bottom) - surface.GetYOrigin());
  const BlurView view = MakeBlurView(surface, l, t, r, b);
  if (Globals.ParallelBlurs)
    StackBlurInBands(view, radius, radius);
  else
    StackBlurSerial(view, radius, radius);
}

}  // namespace

void CAGGEngine2::InvalidateClipMask() {
  cachedClipGroup = nullptr;
  cachedClipGeneration = -1;
}

RECT CAGGEngine2::RenderGraphicMask(CGraphic* graphic, CMaskBuffer& surface, DWORD options,
                                    const RECT&) {
  RECT result{0, 0, 0, 0};
  if (!graphic) return result;
  graphic->GetEffectDeviceRect(result, 0);
  if (&surface == &OVE2_MaskBuffer) InvalidateClipMask();
  if (options & 0x10) surface.FillPixels(0);
  if (options & 0x20) surface.FillPixels(0xFFFFFFFFu);
  // The blurred forms: the soft-shadow mask by half the blur width, the
  // feather mask by the feather size over 2.5. The blur spreads the shape
  // by up to twice its size, and so does the rectangle answered.
  float blurSize = 0;
  if (options & 0x1)
    blurSize = GetSoftShadowBlur(*graphic) * 0.5f;
  else if (options & 0x800)
    blurSize = GetFeatherWidth(*graphic) / 2.5f;
  const unsigned radius = static_cast<unsigned>(std::max(0.0f, blurSize + 0.5f));
  if (radius > 0) {
    const LONG grow = static_cast<LONG>(2 * blurSize);
    result = RECT{result.left - grow, result.top - grow, result.right + grow, result.bottom + grow};
  }
  CNodeArray* const nodes = ScreenDrawNodes(*graphic);
  if (!nodes) return result;
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return result;

  // The cells are in device pixels of the band; the surface starts at its
  // origin. The graphic's raster offset moves the mask as it moves the fill.
  const POINT offset = RasterOffsetOf(*graphic);
  const int dx = offset.x - surface.GetXOrigin(), dy = offset.y - surface.GetYOrigin();
  const int* c = state.clip;
  const ShapeClipBox box = MakeShapeClipBox(rows, c[0] + dx, c[1] + dy, c[2] + dx, c[3] + dy);
  NoSource source;
  auto sweep = [&](CellOutline& cells) {
    if (cells.IsEmpty()) return;
    PreparedOutlineRasterizer rasterizer(cells);
    rasterizer.SetNonZero(UsesNonZeroFill(*graphic));
    rasterizer.SetOffset(dx, dy);
    shapefill::Sweep<PixFmtMaskUnion>(rasterizer, source, box);
  };
  std::vector<std::pair<COLORREF, CellOutline*>> runs = shapefill::ColourRuns(*graphic);
  if (runs.empty()) {
    if (nodes->FillCells) sweep(*nodes->FillCells);
  } else {
    for (auto& run : runs) sweep(*run.second);
  }
  if (radius > 0) {
    BlurMaskRect(surface,
                 RECT{result.left + offset.x, result.top + offset.y, result.right + offset.x,
                      result.bottom + offset.y},
                 radius);
  }
  return result;
}

void CAGGEngine2::DrawClipMember(CGraphic* member) {
  if (!member || (member->Flags4 & PF4_SOFTSHADOW_ALPHA)) return;
  ++clipMaskDraws;
  // With "Globals.PreCalcMode" the paint rasterized every graphic before
  // drawing; a member whose cells were made for another clip state (a
  // refresh outside the paint) is brought up to date all the same.
  CNodeArray* nodes = ScreenDrawNodes(*member);
  const bool current = nodes && nodes->TargetSet && SameClipState(nodes->TargetView, state);
  if (!Globals.PreCalcMode || !current) {
    PartialRegen(member, 0);
    nodes = ScreenDrawNodes(*member);
    if (nodes && nodes->TargetSet) nodes->DrawToClipScratch(0);
  }
  RECT rect{0, 0, 0, 0};
  if (member->Type2 & EO2_ADOBECLIP) {
    // A member drawn through a mask of its own: the mask then holds this
    // member alone.
    rect = RenderGraphicMask(member, OVE2_MaskBuffer2, 0x10, rect);
    if (OVE2_MaskBuffer.GetBits() && OVE2_MaskBuffer2.GetBits() &&
        OVE2_MaskBuffer.GetWidth() == OVE2_MaskBuffer2.GetWidth() &&
        OVE2_MaskBuffer.GetHeight() == OVE2_MaskBuffer2.GetHeight()) {
      std::copy_n(OVE2_MaskBuffer2.GetBits(),
                  4 * static_cast<std::size_t>(OVE2_MaskBuffer.GetWidth()) *
                      static_cast<std::size_t>(OVE2_MaskBuffer.GetHeight()),
                  OVE2_MaskBuffer.GetBits());
    }
  } else {
    rect = RenderGraphicMask(member, OVE2_MaskBuffer, 0, rect);
  }
  if (member->Blender && member->Blender->Feather != 0) {
    // A feathered clip path softens the mask over its rectangle, grown by
    // twice the radius so that the edge fades outward as well as inward
    // (a blur kept inside the shape's own bounds would leave a filled
    // shape's edge sharp).
    const unsigned radius = FeatherRadius(GetFeatherWidth(*member));
    const LONG grow = 2 * static_cast<LONG>(radius);
    const POINT offset = RasterOffsetOf(*member);
    const int x0 = OVE2_MaskBuffer.GetXOrigin() - offset.x;
    const int y0 = OVE2_MaskBuffer.GetYOrigin() - offset.y;
    BlurSurfaceRect(OVE2_MaskBuffer, rect.left - grow - x0, rect.top - grow - y0,
                    rect.right + grow - x0, rect.bottom + grow - y0, radius);
  }
}

bool CAGGEngine2::BuildGroupClipMask(CGraphic* graphic) {
  if (!graphic || (graphic->Flags4 & (PF4_CONTOURCUTPATH | PF4_DONTCLIP))) return false;
  if (!(GetDrawingViewFlags(*graphic) & kViewShowColors)) return false;
  ++clipRequests;
  CBaseGraphic* self = graphic->GetEffectSourceOrSelf();
  if (!self) self = graphic;
  CBaseGraphic* group = ClippingGroupOf(self);
  if (!group) return false;
  const int generation = clipGeneration;
  if (IsDrawingToScreen() && group == cachedClipGroup && generation == cachedClipGeneration)
    return true;

  ++clipRebuilds;
  clipMembersDrawn = 0;
  for (CBaseGraphic* m : static_cast<CGroup*>(group)->GetMembers()) {
    if (!m || m == self || !CBaseGraphic::ClipsWithinGroup(m) || ClippingGroupOf(m) != group)
      continue;
    CGraphic* member = m->GetAsPart();
    if (!member) continue;
    if (clipMembersDrawn == 0) {
      OVE2_MaskBuffer.FillPixels(0);
      InvalidateClipMask();
    }
    RECT r;
    member->GetEffectDeviceRect(r, kClipMemberExtents);
    DrawClipMember(member);
    ++clipMembersDrawn;
  }
  if (clipMembersDrawn > 0) {
    cachedClipGroup = group;
    cachedClipGeneration = generation;
    return true;
  }
  ++clipEmpty;
  // Everything visible; the buffer no longer holds the mask of the group
  // cached before.
  OVE2_MaskBuffer.FillPixels(0xFFFFFFFFu);
  InvalidateClipMask();
  return false;
}
