// CColorRamp: the colour picker's hue ring around a saturation and value
// area (its ramp model, HSVRampModel). A press picks: the left button
// inside the area keeps picking from the area for the whole drag, outside
// it from the ring (hue only); the right button picks from the area while
// the pointer is inside it and from the ring outside. Each pick becomes the
// ramp's colour and, converted to the model of the first slider's colour
// (a Spot colour becomes Process) with a name made from its value, goes to
// the slider array with the flag word of the gesture:
//
// | Source                 | Press     | Drag step | Release   |
// | left button            | 0x20A0821 | 0xA0021   | 0x40C0801 |
// | left button with Ctrl  | 0x20A1820 | 0xA1020   | 0x40C1800 |
// | right button           | 0x20A0822 | 0xA0022   | 0x40C0802 |
//
// The press and the release also tell the parent ("KV6_UPDATEDLGCALLBACK",
// the word without 0x2000000, lParam 1). A left double click sends the
// parent WM_COMMAND 1012 (the picker's Close). The tip is "Color Ramp".
// User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"
#include "ui/colour/HSVRampModel.h"

class CColorSliderArray;

class CColorRamp : public CWnd {
 public:
  static constexpr DWORD kLeftPress = 0x20A0821;
  static constexpr DWORD kLeftDrag = 0xA0021;
  static constexpr DWORD kLeftRelease = 0x40C0801;
  static constexpr DWORD kCtrlPress = 0x20A1820;
  static constexpr DWORD kCtrlDrag = 0xA1020;
  static constexpr DWORD kCtrlRelease = 0x40C1800;
  static constexpr DWORD kRightPress = 0x20A0822;
  static constexpr DWORD kRightDrag = 0xA0022;
  static constexpr DWORD kRightRelease = 0x40C0802;
  static constexpr UINT kCloseCommand = 1012;

  CColorRamp() = default;

  // A visible child window named "ColorRamp" with its tip.
  bool CreateRamp(const RECT& rect, HWND parent, UINT id);
  void SetSliderArray(CColorSliderArray* array) { array_ = array; }
  // A colour set from outside: the model takes it and the ramp repaints.
  void SetColor(const CColor6& color);
  const CColor6& GetColor() const { return color_; }
  HSVRampModel& GetModel() { return model_; }
  // Picks the colour at the client point (see above); notify tells the
  // parent.
  void PickColor(int x, int y, DWORD flags, bool notify);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  CColorSliderArray* array_ = nullptr;
  HSVRampModel model_;
  bool areaDrag_ = false;
  bool ringDrag_ = false;
  CColor6 color_;
  POINT last_{};
};
