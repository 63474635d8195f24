// CColorDlgCallback: the record through which the colour picker's controls
// share their colour and tell the dialog about a change. It holds the four
// component sliders, the owner window, the colour ramp (the fifth slot) and
// the colour last set by a control. A control the user changed copies its
// colour into the record and into every other control, then sends the
// owner the registered message "KV6_UPDATEDLGCALLBACK" (no parameters).
// The record does not own the controls; the dialog that made them clears
// the slots before it destroys them. User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class CColorRamp;
class CColorSlider;

class CColorDlgCallback {
 public:
  // Registers the message (once per program run) and keeps its id; the
  // slots start empty.
  explicit CColorDlgCallback(HWND owner);

  // The id of "KV6_UPDATEDLGCALLBACK".
  static UINT Message();

  // Takes the colour a control set and gives it to every slot but the
  // sender (sliders redraw), then tells the owner.
  void ColorChangedBy(const void* sender, const CColor6& color);

  CColorSlider* sliders[4] = {nullptr, nullptr, nullptr, nullptr};
  HWND owner = nullptr;
  CColorRamp* ramp = nullptr;
  CColor6 color;
  UINT message = 0;
};
