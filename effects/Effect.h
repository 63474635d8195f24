// One effect attached to a graphic (arc text, text on path, distortions,
// warps ...). Each kind derives from it and copies itself through Clone, so
// that an effect list can be copied without knowing the kinds it holds.
#pragma once

#include <memory>

class CEffect {
 public:
  virtual ~CEffect() = default;
  // An independent copy of the effect.
  virtual std::unique_ptr<CEffect> Clone() const = 0;
};
