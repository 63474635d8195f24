// CBitmapViewCtrl: a child window that shows an image file fitted into the
// window, zoomed by clicks (in by 1.5 with the left button, out with the
// right, about the clicked pixel) or by the wheel (1.5 a notch about the
// pixel under the pointer), shown at one image pixel per window pixel with
// a Ctrl-click, and panned by dragging with the left button. A partner
// view, when set, is kept at the same zoom and pan (two views side by
// side).
//
// Ownership: the control owns its bitmap and canvas; the partner is not
// owned. User-interface thread only.
#pragma once

#include <string>

#include "bitmaps/LeadBitmap.h"
#include "platform/framework/Wnd.h"
#include "render/DIBRenderSurface.h"

class CBitmapViewCtrl : public CWnd {
 public:
  // Loads the image file (at most 259 characters of path); false, with the
  // previous image kept, for a file that cannot be read. Refreshes the
  // view without its partner either way.
  bool LoadFile(const std::string& path);
  // Window pixels per image pixel: 1 in actual-size mode, else the zoom
  // times the scale that fits the whole image into the view.
  float GetScale() const;
  POINT ClientToImage(POINT p) const;
  POINT ImageToClient(POINT p) const;
  // Repaints now; with partner the partner first takes this view's zoom,
  // pan and mode and repaints itself.
  void Refresh(bool withPartner);
  // The picture of the view at its size into the device context.
  void Render(HDC dc, int width, int height);

  CLeadBitmap bitmap;
  CBitmapViewCtrl* partner = nullptr;
  bool actualSize = false;
  POINT down{0, 0};
  POINT last{0, 0};
  POINT pan{0, 0};
  POINT anchor{0, 0};
  RECT view{0, 0, 0, 0};
  float zoom = 1.0f;
  std::string path;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Zooms by the factor about the window point.
  void ZoomAbout(POINT at, float factor);
  void OnPaint();
  CDIBRenderSurface canvas_;
};
