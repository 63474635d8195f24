// The effects of a graphic, in order. The list owns its effects; a copy of
// the list holds a clone of each.
#pragma once

#include <memory>
#include <vector>

#include "effects/Effect.h"

class CEffectList {
 public:
  CEffectList() = default;
  CEffectList(const CEffectList& other);
  CEffectList& operator=(const CEffectList&) = delete;

  void Add(std::unique_ptr<CEffect> effect);
  int GetCount() const { return static_cast<int>(effects_.size()); }
  CEffect* GetAt(int i) const { return effects_[static_cast<std::size_t>(i)].get(); }

 private:
  std::vector<std::unique_ptr<CEffect>> effects_;
};
