// CLEDRenderer: the base of the LED renderers. A renderer is given its two
// target words, then Render runs its two rendering steps. Renderers are
// destroyed through their own type: the base has no virtual destructor and
// cannot be deleted through a base pointer.
#pragma once

#include <cstdint>

class CLEDRenderer {
 public:
  CLEDRenderer() = default;

  // Stores the two target words; nothing else.
  virtual void SetTarget(std::uint32_t first, std::uint32_t second) {
    target_[0] = first;
    target_[1] = second;
  }
  virtual void Render() = 0;
  virtual void RenderFirstStep() = 0;
  virtual void RenderSecondStep() = 0;

  std::uint32_t GetTarget(int index) const { return target_[index & 1]; }

 protected:
  ~CLEDRenderer() = default;
  CLEDRenderer(const CLEDRenderer&) = default;
  CLEDRenderer& operator=(const CLEDRenderer&) = default;

 private:
  // Unset until SetTarget.
  std::uint32_t target_[2];
};
