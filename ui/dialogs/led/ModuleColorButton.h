// The colour button of the module editor: a swatch of the module's light
// colour that opens the colour dialog when clicked. The dialog starts with
// the button's colour and offers the palette "Colors" of three light greys
// among its custom colours; a chosen colour is taken and the owner told
// with WM_COMMAND (BN_CLICKED). User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CModuleColorButton : public CWnd {
 public:
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return color_; }
  // Asks for a colour; true when one was chosen (it is then the button's).
  bool ChooseNewColor();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF color_ = 0xFFFFFF;
};
