// CColorSlider: one component row of the colour picker. The bar shows the
// colour with its component `index` running from 0 at the left to the
// row's maximum at the right, with a marker at the current value; a press
// or drag sets the component from the pointer's place. The maxima follow
// the colour's model: 255 for RGB, 100 for Process and Spot, 360 for the
// HSV hue and 100 for the other HSV rows, 1 for a colour without a model.
// The slider tells its callback record of every change the user makes.
// User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"

class CColorDlgCallback;

class CColorSlider : public CWnd {
 public:
  // Redraw flags of SetColor and Refresh.
  static constexpr DWORD kRedraw = 32;
  static constexpr DWORD kRedrawNow = 160;

  explicit CColorSlider(CColorDlgCallback* callback) : callback_(callback) {}

  // A visible child window named "Slider".
  bool CreateSlider(const RECT& rect, HWND parent, UINT id);
  // Copies the colour; redraws when the flags hold kRedraw.
  void SetColor(const CColor6& color, DWORD flags);
  const CColor6& GetColor() const { return color_; }
  // The component row 0-3 the slider edits.
  void SetIndex(int index) { index_ = index; }
  int GetIndex() const { return index_; }
  // The row's maximum for the slider's colour (see above).
  int GetMaxValue() const;
  // Sets the component of the slider's colour (in the model's unit); a
  // colour without a model takes the default colour model first.
  void SetComponent(int row, float value);
  // Redraws for flags that hold kRedraw (kRedrawNow paints at once).
  void Refresh(DWORD flags);
  // The value the client x stands for, 0 to the maximum.
  float ValueAt(int x) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  // Sets the component from the pointer and tells the callback.
  void Track(int x);

  CColorDlgCallback* callback_;
  CColor6 color_;
  int index_ = 0;
  bool tracking_ = false;
};
