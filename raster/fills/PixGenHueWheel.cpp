#include "raster/fills/PixGenHueWheel.h"

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"

void PixGenHueWheel::ColourAt(int x, int y) {
  const FPOINT centre(m_cx, m_cy);
  const FPOINT p(static_cast<float>(x), static_cast<float>(y));
  const auto degrees = static_cast<float>(centre.AngleTo(p) * 57.29577950560105);
  CColor6 colour;
  colour.SetHSV(degrees, 90, 90);
  m_color = ColourRefPixel(colour.ToCOLORREF());
}
