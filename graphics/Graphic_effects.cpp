// The effect list of a graphic and the upkeep of what depends on its path.
#include "effects/EffectList.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

CEffectList* CGraphic::EnsureEffectList() {
  // A list without effects (a new graphic's) is completed as well: the
  // archive form matches records to the standard kinds by position.
  if (!EffectList) EffectList = new CEffectList;
  if (EffectList->GetCount() == 0) EffectList->AddStandardEffects();
  return EffectList;
}

CEffect* CGraphic::FindEffect(SHORT type) const {
  return EffectList ? EffectList->Find(type) : nullptr;
}

bool CGraphic::IsEffectEnabled(const CGraphic* graphic, SHORT type) {
  const CEffect* effect = graphic ? graphic->FindEffect(type) : nullptr;
  return effect && effect->IsEnabled();
}

int CGraphic::CountEnabledEffects() const { return EffectList ? EffectList->CountEnabled() : 0; }

bool CGraphic::NeedsDependantRegen() const {
  return (Flags2 & (PF2_GENDFROMNEON | PF2_DIMENSION)) ||
         (Flags3 & (PF3_TEXTONPATH | PF3_SOFTSHADOW_SOURCE));
}

void CGraphic::AfterPathChange() {
  if (EffectList && EffectList->CountEnabled() > 0) Update(0, 0);
  UpdateDependantEffects(0);
}

LINKID CGraphic::GetParaTextLinkId() const { return ParaText ? ParaText->LinkID : LINKID(); }

void CGraphic::SetParaTextLinkId(const LINKID& id) {
  if (!ParaText) return;
  ParaText->LinkID = id;
  RegenAndUpdate(0);
}
