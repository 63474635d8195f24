// CColorSliderArray: the record the colour picker's controls share. It
// holds the four component sliders (index = component), the owner window
// (the dialog), one spare slot (the colour ramp) and the current colour.
// SetColor gives a colour to every slider and, for a flag word with 0x20,
// tells the owner through the registered message "KV6_UPDATEDLGCALLBACK"
// (wParam the flag word, lParam 0). The ramp sends the owner the same
// message itself (lParam 1). Flag words: 1 fill, 2 stroke, 0x1000 layout
// background, 0x20 the sliders are to be refreshed, 0x80 with erasing,
// 0x800 the button was released, 0x20000 press or drag step, 0x40000
// release, 0x80000 part of a drag, 0x2000000 start of a drag, 0x4000000
// end of a drag.
//
// The record does not own the controls; the dialog that made them clears
// the slots before it destroys them. User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class CColorRamp;
class CColorSlider;

class CColorSliderArray {
 public:
  static constexpr DWORD kRefresh = 0x20;
  static constexpr DWORD kErase = 0x80;
  static constexpr DWORD kDragStart = 0x2000000;

  // Registers the message (once per program run) and keeps its id; the
  // slots start empty and the colour cleared.
  explicit CColorSliderArray(HWND owner);

  // The id of "KV6_UPDATEDLGCALLBACK".
  static UINT Message();

  // Stores the colour, gives it to every slider present (with the flag
  // word) and, with 0x20 in the flag word, tells the owner.
  void SetColor(const CColor6& color, DWORD flags);

  CColorSlider* sliders[4] = {nullptr, nullptr, nullptr, nullptr};
  HWND owner = nullptr;
  CColorRamp* ramp = nullptr;
  CColor6 color;
  UINT message = 0;
};
