#include "effects/EffectList.h"

CEffectList::CEffectList(const CEffectList& other) {
  effects_.reserve(other.effects_.size());
  for (const auto& effect : other.effects_) effects_.push_back(effect->Clone());
}

void CEffectList::Add(std::unique_ptr<CEffect> effect) {
  if (effect) effects_.push_back(std::move(effect));
}
