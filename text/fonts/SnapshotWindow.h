// The temporary editor window of a font snapshot: an editor without a
// layout whose device mapping shows a given part of the layout on a memory
// device context, for drawing one text graphic off screen.
#pragma once

#include "geometry/device/RealWnd.h"
#include "geometry/frect.h"
#include "graphics/host/GraphicHost.h"

class CSnapshotWindow : public CGraphicHost {
 public:
  // Shows the rectangle whole on the device context's width x height
  // pixels, at one scale for both axes, centred.
  void Show(HDC dc, const FRECT& shown, int width, int height);

  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window_; }
  // Fills and strokes.
  WORD GetViewFlags() const override { return 0x102; }

 private:
  CRealWnd window_;
};
