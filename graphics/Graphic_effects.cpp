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

LINKID CGraphic::GetParaTextLinkId() const { return ParaText ? ParaText->LinkID : LINKID(); }

void CGraphic::SetParaTextLinkId(const LINKID& id) {
  if (!ParaText) return;
  ParaText->LinkID = id;
  RegenAndUpdate(0);
}
