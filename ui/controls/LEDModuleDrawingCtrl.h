// A window that shows the drawing of one LED module, fitted to its client
// area on white. The owner copies a module in with SetModule. User-
// interface thread only.
#pragma once

#include "led/modules/LEDModule.h"
#include "platform/framework/Wnd.h"

class CLEDModuleDrawingCtrl : public CWnd {
 public:
  // Copies the module and repaints.
  void SetModule(const CLEDModule& module);
  const CLEDModule& GetModule() const { return module_; }
  // Paints into the rectangle: white, then the drawing of a valid module
  // in the module's colour. False when there was nothing to draw.
  bool PaintInto(HDC dc, const RECT& rect) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CLEDModule module_;
};
