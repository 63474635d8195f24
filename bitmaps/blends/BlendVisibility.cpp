/*
 * Answers three visibility questions about a graphic from its flags, the output state and the view
 * flags. The view flags are read last, through one helper, and only when the earlier tests leave
 * the answer open.
 */
#include "bitmaps/blends/BlendVisibility.h"

#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "render/OutputRendering.h"

namespace {

// Works without a current editor too: the default view flags then take its place.
bool ViewBitClear(unsigned short bit) {
  const CGraphicHost* editor = CGraphicHost::GetCurrent();
  const WORD flags = editor ? editor->GetViewFlags() : CGraphicHost::DefaultViewFlags();
  return (flags & bit) == 0;
}

}  // namespace

bool IsGradientShown(const CBaseGraphic* graphic) {
  if (CBaseGraphic::HasPF6Flags(graphic, PF6_HIDE_BLEND)) return false;
  return IsRenderingForOutput() || ViewBitClear(VIEW_HIDE_BLENDS);
}

bool IsTransparencyShown(const CBaseGraphic* graphic) {
  if (CBaseGraphic::HasPF6Flags(graphic, PF6_HIDE_TRANS)) return false;
  return IsRenderingForOutput() || ViewBitClear(VIEW_HIDE_TRANSPARENCY);
}

bool IsSoftShadowShown(const CBaseGraphic* graphic) {
  return !CBaseGraphic::HasPF6Flags(graphic, PF6_HIDE_SOFT_SHADOW);
}
