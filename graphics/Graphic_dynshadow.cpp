// Rebuilding a graphic's dynamic shadow: the outline grown by the spread
// (beyond the dynamic outline's rings), joined with a copy of itself moved
// by the shift, filled with the shadow colour and laid beneath the source
// and its other dynamic dependants.
#include <cmath>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DynOutline.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldContext.h"
#include "graphics/Graphic.h"
#include "graphics/dyneffects/DynEffectWork.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/LayersPanelHook.h"

namespace {

constexpr const char* kShadowName = "Dynamic Shadow";
constexpr DWORD kRelief = 0x2;
// The outline offsets leave the update to the caller.
constexpr std::uint64_t kOffsetNoUpdate = 0x10000;
// The graphic model keeps the shadow's bounds and origin as built.
constexpr DWORD kPF5KeepBounds = 0x8000000;
// Marks the lowest of a source's dependants.
constexpr DWORD kPF5FirstDependant = 0x40000000;
// The smallest spread: the outline never offsets by nothing.
constexpr float kLeastSpread = 0.001f;

}  // namespace

void CGraphic::ClearStroke() {
  GetActiveStrokeRecord().Init();
  Stroke.Init();
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::MarkFirstDynDependant(const CGraphics& deps) {
  for (int i = 0; i < deps.GetSize(); ++i)
    if (CGraphic* g = deps.GetAt(i)->GetAsGraphic()) g->Flags5 &= ~kPF5FirstDependant;
  if (deps.GetSize() > 0)
    if (CGraphic* g = deps.GetAt(0)->GetAsGraphic()) g->Flags5 |= kPF5FirstDependant;
}

void CGraphic::UpdateDynamicShadow(bool onlyWithinLimit) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !Blender || IsDynamicDependant()) return;
  const DynEffectSettings settings = Blender->DynShadow;
  if (!settings.IsOn()) {
    if (CGraphic* shadow = editor->FindDependant(LinkID, kShadowName, nullptr, false, nullptr)) {
      editor->UnlinkPart(shadow);
      UpdateLayersPanel(1);
    }
    DependantLinks.pDSH = nullptr;
    return;
  }
  if (!DynEffectRebuildAllowed(*this, onlyWithinLimit)) return;
  NeedsRegenBeforeEffects = 0;

  // The grown outline: beyond the rings of the dynamic outline by the
  // spread, never by nothing.
  std::unique_ptr<CGraphic> content = DynEffectLayoutCopy(*this);
  const float size = GetEffectTextHeight();
  float spread = settings.Width * size;
  if (std::fabs(spread) < kLeastSpread) spread = spread < 0 ? -kLeastSpread : kLeastSpread;
  float distance = DynOutlineExtent(*this, false) + spread;
  if (distance == 0) distance = kLeastSpread;
  const float threshold = GetCornerThreshold(true);
  content->OffsetOutline(distance, kOffsetNoUpdate, threshold, 0, 0, nullptr, 10);
  if (!content->Vecs) return;

  // The copy moved by the shift, turned with the source; with relief the
  // grown outline runs backwards, so that only what it does not cover of
  // the moved copy remains.
  CGraphic moved(*content, 0);
  FPOINT shift(settings.OffsetX * size, settings.OffsetY * size);
  shift.RotateAround(FPOINT(0, 0), Rotation);
  if (moved.Vecs) moved.Vecs->Offset(shift.x, shift.y);
  if (settings.Options & kRelief) content->ReverseAllLoops();
  content->Vecs->AppendList(moved.Vecs);
  content->Vecs->WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  content->CalcBoundsFromVectors();

  CGraphic* existing = editor->FindDependant(LinkID, kShadowName, nullptr, false, nullptr);
  CGraphic* shadow = FillDynDependant(*editor, *this, existing, *content);
  if (!shadow) return;
  if (!existing) editor->MoveGraphicBefore(shadow, this);
  shadow->SetName(kShadowName);
  shadow->Flags5 |= PF5_DYNSHADOW_DEP | kPF5KeepBounds;
  shadow->ClearStroke();
  CBaseGraphic::SetOwnerLink(shadow, nullptr);
  if (settings.Color.IsSet()) shadow->SetFillColor(settings.Color, 0);
  if (shadow->Blender) shadow->Blender->DynShadow.Source = this;
  Blender->DynShadow.ScaleRatio = scale != 0 ? shadow->scale / scale : 1.0f;

  // Beneath every other dynamic dependant of the source.
  CGraphics deps;
  CollectDynDeps(deps, 0, false, nullptr);
  if (deps.GetSize() > 0 && deps.GetAt(0) != shadow)
    if (CGraphic* lowest = deps.GetAt(0)->GetAsGraphic()) editor->MoveGraphicBefore(shadow, lowest);
  MarkFirstDynDependant(deps);
  DependantLinks.pDSH = shadow;
  UpdateLayersPanel(1);
}
