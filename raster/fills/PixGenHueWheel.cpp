#include "raster/fills/PixGenHueWheel.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"

namespace {

// The colour record keeps a hue in hundredths of a degree, so a wheel has
// at most 36,000 colours, and the conversion to RGB is most of a pixel's
// cost: each hue's pixel is kept once made. 0 means not made yet (every
// made pixel is opaque); an entry is stored whole, so threads making the
// same one at once store the same value.
constexpr std::int64_t kHues = 36000;
std::atomic<std::uint32_t> g_huePixels[kHues];

EnginePixel HuePixel(float degrees) {
  CColor6 colour;
  colour.SetHSV(degrees, 90, 90);
  return ColourRefPixel(colour.ToCOLORREF());
}

}  // namespace

void PixGenHueWheel::ColourAt(int x, int y) {
  const FPOINT centre(m_cx, m_cy);
  const FPOINT p(static_cast<float>(x), static_cast<float>(y));
  const auto degrees = static_cast<float>(centre.AngleTo(p) * 57.29577950560105);
  // The hue's key as the colour record truncates it.
  const double hundredths = std::trunc(static_cast<double>(degrees * 100.0f));
  if (!(hundredths >= 0.0 && hundredths < static_cast<double>(kHues))) {
    m_color = HuePixel(degrees);
    return;
  }
  std::atomic<std::uint32_t>& slot = g_huePixels[static_cast<std::int64_t>(hundredths)];
  std::uint32_t word = slot.load(std::memory_order_relaxed);
  if (word == 0) {
    const EnginePixel made = HuePixel(degrees);
    std::memcpy(&word, &made, sizeof word);
    slot.store(word, std::memory_order_relaxed);
  }
  std::memcpy(&m_color, &word, sizeof word);
}
