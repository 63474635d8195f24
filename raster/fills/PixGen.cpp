/*
 * Puts a generator's shared frame into its starting state, maps a blend type to a generator kind,
 * and turns colour values into opaque engine pixels in blue, green, red, alpha order.
 */
#include "raster/fills/PixGen.h"

#include "bitmaps/ColorDef.h"
#include "graphics/Graphic.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"

void PixGen::InitFrame(TransparencyParams& params, const EngineClipState& view) {
  m_color = EnginePixel{0, 0, 0, 255};
  m_nodes.clear();
  m_bClampNodes = 0;
  m_nReserved0 = 0;
  m_nReserved1 = -1;
  m_bEnabled = 1;
  m_nPasses = 1;
  m_nPass = 0;
  m_pEngine = view.owner;
  params.engine = view.owner;
}

PixGenKind SelectFillKind(int blendType, bool hasImage) {
  // An image wins over the blend type: type 2 with an image gives Image, without one
  // CircularGradient.
  if (hasImage) return PixGenKind::Image;
  switch (blendType) {
    case 1:
    case 5:
    case 6:
      return PixGenKind::LinearGradient;
    case 14:
      return PixGenKind::RadialGradient;
    case 2:
      return PixGenKind::CircularGradient;
    case 3:
      return PixGenKind::EllipticalGradient;
    case 13:
      return PixGenKind::FourColorGradient;
    default:
      return PixGenKind::Solid;
  }
}

EnginePixel ColourRefPixel(COLORREF c) {
  // The byte order is swapped: 0x00FF8040 holds red 64, green 128 and blue 255, and becomes {255,
  // 128, 64, 255}.
  return EnginePixel{static_cast<std::uint8_t>((c >> 16) & 255),
                     static_cast<std::uint8_t>((c >> 8) & 255), static_cast<std::uint8_t>(c & 255),
                     255};
}

EnginePixel FillColourPixel(const CGraphic& graphic) {
  // The record itself: no layer colour and no blend colour take part.
  return ColourRefPixel(ColorComponentsToCOLORREF(graphic.FillColor.value));
}
