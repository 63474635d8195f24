// The print dialog's preview (window class "printpreview"): the page drawn
// by the same pass that prints (at the preview's scale, in one strip), on
// the paper's white over the button face, framed by the two rulers of the
// print dialog when it has them. Every paint renders afresh; nothing is
// cached between paints. One preview at a time (PrintPreview()).
// User-interface thread only.
#pragma once

#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;
class CPrintRuler;

constexpr const char* kPrintPreviewClass = "printpreview";
// The dialog's controls the preview takes the place of.
constexpr int kPreviewId = 423;
constexpr int kHorizontalPrintRulerId = 1284;
constexpr int kVerticalPrintRulerId = 1286;

class CPrintPreview {
 public:
  // Makes the preview and the rulers over their placeholders in the
  // dialog (the rulers only when the dialog has them) for the editor.
  void AttachDialog(HWND dialog, CLayoutEditor* editor);
  // Forgets the dialog's windows (they go with the dialog).
  void Detach();
  // Invalidates the preview and the rulers; with updateNow paints at once.
  void Invalidate(bool updateNow);
  // Renders the preview page into the DC of the preview's client area.
  void Render(HDC dc);
  void Paint();
  // The page's world (layout units) and its device rectangle in the
  // preview: handed on to the rulers.
  void SetRanges(const FRECT& world, const RECT& device);
  double Scale() const { return scale_; }
  HWND Window() const { return window_; }
  // The pages the last rendering counted (graphics and summary pages).
  int PageTotal() const { return pageTotal_; }

 private:
  HWND dialog_ = nullptr;
  HWND window_ = nullptr;
  CLayoutEditor* editor_ = nullptr;
  CPrintRuler* horizontal_ = nullptr;
  CPrintRuler* vertical_ = nullptr;
  float worldLeft_ = 0, worldTop_ = 0, worldRight_ = 0, worldBottom_ = 0;
  RECT device_{0, 0, 0, 0};
  double scale_ = 1.0;
  int pageTotal_ = 1;
};

CPrintPreview& PrintPreview();
LRESULT PrintPreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers "printpreview" and the print rulers' class "printruler"; the
// preview's atom.
ATOM RegisterPrintPreviewClass(HINSTANCE module);
