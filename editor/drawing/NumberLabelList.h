// The number labels drawn over the layout: LED run numbers and neon tube
// numbers, each a point in layout units, its number and the graphic it
// belongs to. The list remembers the device rectangle it drew last.
// User-interface thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CRealWnd;

struct NUMBERLABEL {
  float x = 0;
  float y = 0;
  int number = 0;
  CBaseGraphic* graphic = nullptr;
};

class CNumberLabelList {
 public:
  // Output kinds of Draw.
  static constexpr int kScreen = 1;
  static constexpr int kPlot = 2;
  static constexpr int kExportRaster = 3;

  CNumberLabelList();

  // Only the tests call it; defined in tests/support/probes.
  void Add(float x, float y, int number, CBaseGraphic* graphic);
  void Clear() { labels_.clear(); }
  int GetCount() const { return static_cast<int>(labels_.size()); }
  const RECT& GetDrawnRect() const { return drawn_; }
  LOGFONT& GetFont() { return font_; }

  // Draws every label (those the filter accepts, when one is given),
  // centred on its point moved by the offset, in a font as high as the
  // output kind asks; answers the number drawn.
  int Draw(HDC dc, const CRealWnd& window, int outputKind, float scale,
           const std::function<bool(const CBaseGraphic*)>& filter, const POINT* offset);

 private:
  std::vector<NUMBERLABEL> labels_;
  RECT drawn_{0, 0, 0, 0};
  LOGFONT font_;
};

// The LED run numbers and the neon tube numbers of the layout.
CNumberLabelList& GetLEDRunNumberLabels();
CNumberLabelList& GetNeonTubeNumberLabels();
