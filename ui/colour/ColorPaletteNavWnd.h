// CColorPaletteNavWnd: the narrow overview ("Nav") beside a palette list
// box: the whole palette compressed to the window's height, pixel row i
// the colour of entry i x (count / height) (plain screen colour, no colour
// management), with the row below the marker painted black. An empty
// palette paints black rows (the lookup answers black outside the
// palette). Painted into an off-screen surface of the client size and
// copied in one blit. The palette and the list are the owner's.
// User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"
#include "render/DIBRenderSurface.h"

class CColorPalette;
class CListBox;

class CColorPaletteNavWnd : public CWnd {
 public:
  static constexpr UINT kId = 7448;

  // Only the tests call it; defined in tests/support/probes.
  CColorPaletteNavWnd();
  ~CColorPaletteNavWnd() override;

  // A visible child window named "Nav" with id 7448.
  // Only the tests call it; defined in tests/support/probes.
  bool CreateNav(const RECT& rect, HWND parent, CListBox* list);
  // Only the tests call it; defined in tests/support/probes.
  void SetPalette(const CColorPalette* palette);
  const CColorPalette* GetPalette() const { return palette_; }
  // Colours per pixel row at the last paint.
  float GetScale() const { return scale_; }
  // Paints the palette into the surface (what WM_PAINT copies to the
  // window); nothing without a palette.
  void PaintRows();
  CDIBRenderSurface& GetSurface() { return surface_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  const CColorPalette* palette_ = nullptr;
  CDIBRenderSurface surface_;
  CListBox* list_ = nullptr;
  float scale_ = 0.0f;
  int marker_ = 0;
};

// True when the window exists, is visible and the cursor lies in its
// client area.
bool IsCursorOverWindow(const CWnd* window);
