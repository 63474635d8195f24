// One effect attached to a graphic (arc text, text on path, distortions,
// warps ...). Each kind derives from it and copies itself through Clone, so
// that an effect list can be copied without knowing the kinds it holds.
#pragma once

#include <memory>

#include "platform/windows/WinTypes.h"

class CEffect {
 public:
  virtual ~CEffect() = default;
  // An independent copy of the effect.
  virtual std::unique_ptr<CEffect> Clone() const = 0;
  // Bit 0x1 of the flag word: the effect is switched on.
  bool IsEnabled() const { return (Flags & 0x1) != 0; }
  // A linked effect is drawn from another graphic and follows it.
  virtual bool IsLinkedEffect() const { return false; }

  DWORD Flags = 0;
};
