// CHistogramCtrl: a child window that draws the brightness histogram of a
// bitmap graphic or of a bitmap as vertical bars, one per window column, on
// the button-face colour inside a black frame that starts 10 pixels from
// the left. The bar scale stops at 3 % of the pixel count, so that one
// dominant colour leaves the other bins visible.
//
// Ownership: the owner sets the graphic or the bitmap (the bitmap wins) and
// owns both; the control owns only its off-screen canvas, made at the first
// paint. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framework/Wnd.h"
#include "render/DIBRenderSurface.h"

class CGraphic;
class CLeadBitmap;

using BrightnessHistogram = std::array<std::uint32_t, 256>;

class CHistogramCtrl : public CWnd {
 public:
  CGraphic* graphic = nullptr;
  CLeadBitmap* bitmap = nullptr;

  // The 256 bins of the pixels' brightness (0.299 red + 0.587 green + 0.114
  // blue, rounded); all zero without pixels. From the main surface when
  // the bitmap has one, else from its library form.
  static BrightnessHistogram Measure(const CLeadBitmap& bitmap);
  // The histogram of what the control shows, and the count of its pixels.
  bool Collect(BrightnessHistogram& bins, long long& pixels) const;
  // The picture of the control at the size into the device context.
  void Render(HDC dc, int width, int height) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  CDIBRenderSurface canvas_;
};
