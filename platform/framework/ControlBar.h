// The class library's control-bar shape: a child window docked along an
// edge of its frame, with bar styles, borders and a fixed size that the
// frame asks for when it lays out its bars. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

// Bar styles.
constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_FLOATING = 0x0001;

class CControlBar : public CWnd {
 public:
  DWORD GetBarStyle() const { return barStyle_; }
  void SetBarStyle(DWORD style) { barStyle_ = style; }
  void SetBorders(int left, int top, int right, int bottom) {
    borders_ = {left, top, right, bottom};
  }
  RECT GetBorders() const { return borders_; }
  bool IsFloating() const { return (barStyle_ & CBRS_FLOATING) != 0; }
  // The bar's size along its edge; the base is its window size.
  virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);
  // The bar's size for a length and the layout mode bits (stretch 0x01,
  // horizontal 0x02, docked 0x08 or 0x10 ...); the base is the fixed layout.
  virtual SIZE CalcDynamicLayout(int length, DWORD mode) {
    (void)length;
    return CalcFixedLayout((mode & 0x01) != 0, (mode & 0x02) != 0);
  }

 protected:
  DWORD barStyle_ = 0;
  RECT borders_{0, 0, 0, 0};
};
