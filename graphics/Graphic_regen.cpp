// Marking a graphic stale and what follows a change of its vector path. The
// drawing engines regenerate what the marks ask for when they next draw.
#include <chrono>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/FunctionTimer.h"
#include "core/ProductQueries.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "effects/kinds/OutlineEffect.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "raster/blur/BlurredMask.h"
#include "text/TextNote.h"

namespace {

// `Type`: a draw is pending.
constexpr DWORD kEODrawPending = 0x8;
// `Flags2`: flagged for regeneration.
constexpr DWORD kPF2Flagged = 0x20000000;
// `Flags3`: flagged for a full regeneration.
constexpr DWORD kPF3FullRegen = 0x40;

}  // namespace

void CGraphic::FlagRegen(int drawOnly, int update, int, int flagsOnly) {
  // The vectors may have changed: the kept area is measured again.
  CachedArea = 0;
  if (!flagsOnly) {
    if (drawOnly) {
      Type |= kEODrawPending;
    } else {
      Type |= EO_REGEN;
      SetPF3Flags(kPF3FullRegen, true);
      // A blend record not made yet is built at its first draw anyway.
      if (CBlender* blend = Blender.Made()) blend->RebuildMark = 1;
    }
  }
  Flags2 |= kPF2Flagged | PF2_REGENDEPS;
  if (!flagsOnly) {
    if (CBlender* blend = Blender.Made()) blend->RebuildMark = 1;
    if (Flags3 & PF3_SOFTSHADOW_SOURCE)
      Flags4 |= PF4_REGENSOFTSHADOW;
    else
      Flags4 &= ~PF4_REGENSOFTSHADOW;
  }
  // A node array not made yet is made with the mark.
  if (CNodeArray* nodes = Nodes.Made())
    nodes->Invalid = 1;
  else if (Nodes)
    Nodes.MarkWaiting(1);
  if (TextNote) TextNote->Flags |= TN_REGEN;
  if (update) Update(0, 0);
}

void CGraphic::MarkDepsForRegen() {
  Type |= kEODrawPending;
  Flags2 |= PF2_REGENDEPS;
  if (Blender) Blender->RebuildMark = 1;
}

void CGraphic::OnVectorPathChanged(int regenerateEffects) {
  const auto started = std::chrono::steady_clock::now();
  if (Blender && Blender->Feather != 0) FlagRegen(0, 0, 0, 0);
  SetPF3Flags(kPF3FullRegen, true);
  if (Blender) Blender->RebuildMark = 1;
  FlagRegen(0, 0, 0, 0);
  if (CNodeArray* nodes = Nodes.Made()) nodes->Bounds = FRECT();
  InvalidateSoftShadowMask();
  if (regenerateEffects) UpdateAllDynamicEffects(true);
  if (Bevel.DepthRatio != 0 && Bevel.SecondRatio != 0) {
    FlagRegen(0, 0, 0, 0);
  }
  if (regenerateEffects) {
    UpdateDependantEffects(0);
    ++RegenCount;
    TraceMsg("CGraphic::OnVectorPathChanged(): RegenCount is now %d", static_cast<int>(RegenCount));
  }
  if (PATHCACHE* cache = PathCache.Made()) cache->Points.clear();
  // A Leave Original outline made from this graphic follows its new shape.
  if (EffectList && LinkID.IsSet() && !(Flags5 & PF5_DYNOUTLINE_DEP))
    COutlineEffect::FollowSource(this);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
  TraceMsg("CGraphic::OnVectorPathChanged : time %d", static_cast<int>(elapsed));
}

void CGraphic::UpdateAllDynamicEffects(bool onlyWithinLimit) {
  CFunctionTimer timer("CGraphic::UpdateAllDynamicEffects", "");
  // The LED layout product never rebuilds dynamic effects here.
  if (Globals.SimplyLEDMode || IsLEDProgram()) return;
  RebuildDynamicEffects(onlyWithinLimit);
}

void CGraphic::UpdateDynamicEffectGraphics() {
  for (CGraphic* dependant :
       {DependantLinks.pDO1, DependantLinks.pDO2, DependantLinks.pDO3, DependantLinks.pDSH})
    if (dependant && IsValidGraphic(dependant)) dependant->Update(0, 0);
}

void CGraphic::InvalidateSoftShadowMask() {
  CGraphic* shadow = SoftShadow.Shadow;
  if (shadow && IsValidGraphic(shadow) && shadow->Blender) shadow->Blender->RebuildMark = 1;
  // The shadow graphic's blurred mask is made again at its next draw.
  if (shadow && IsValidGraphic(shadow) && shadow->ShadowMask) shadow->ShadowMask->NeedsRebuild = 1;
}
