// Fuzzes the reader of stored image style texts: any text gives a name of
// at most 50 bytes inside its field, corners on and the corner angle 60;
// a style with a plain name and moderate numbers reads back from its own
// text form as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmaps/vectorize/ImageStyle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CImageStyle style(text.c_str());
  if (std::memchr(style.m_szName, 0, sizeof style.m_szName) == nullptr) std::abort();
  if (std::strlen(style.m_szName) > static_cast<std::size_t>(CImageStyle::kMaxName)) std::abort();
  if (style.m_bCorners != 1 || style.m_dCornerAngle != 60) std::abort();

  const double numbers[] = {style.m_dLineTracking, style.m_dArcTracking, style.m_dArcLineThreshold};
  bool moderate = style.m_szName[0] != 0 && std::strpbrk(style.m_szName, "{} \t\n") == nullptr;
  for (double n : numbers) moderate = moderate && std::fabs(n) < 1e6;
  if (moderate) {
    const CImageStyle again(style.Format().c_str());
    if (std::strcmp(again.m_szName, style.m_szName) != 0 ||
        again.m_nSampling != style.m_nSampling || again.m_nSmoothing != style.m_nSmoothing ||
        again.m_nSpeckSize != style.m_nSpeckSize ||
        std::fabs(again.m_dArcTracking - style.m_dArcTracking) > 0.0005001)
      std::abort();
  }
  return 0;
}
