// CColorSlider: one component row of the colour picker. The first 20
// pixels hold the component's letter; the track runs from x = 20 to the
// right margin (7 pixels), so value v lies at x = 20 + v x L / maximum (L =
// width - 27). The upper rows show the colour with this component running
// from 0 to the maximum (the hue row of an HSV colour at full saturation
// and value), in a sunken frame; below it a triangle points at the current
// value. The fourth row of an RGB or HSV colour is blank. Maxima: 255 for
// RGB, 100 for Process and Spot, 360 for the HSV hue and 100 for the other
// HSV rows, 1 for any other model. A press, a drag and the release set the
// component from the pointer and give the colour to the slider array with
// the flag words 0x20, 0x21 and 0x821. Painted off screen and copied in one
// blit. User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"

class CColorSliderArray;

class CColorSlider : public CWnd {
 public:
  // Redraw flags of SetColor and Refresh.
  static constexpr DWORD kRedraw = 0x20;
  static constexpr DWORD kRedrawNow = 0xA0;
  // The letter's column and the right margin.
  static constexpr int kTrackLeft = 20;
  static constexpr int kRightMargin = 7;
  // Flag words of the press, a drag step and the release.
  static constexpr DWORD kPressWord = 0x20;
  static constexpr DWORD kDragWord = 0x21;
  static constexpr DWORD kReleaseWord = 0x821;

  explicit CColorSlider(CColorSliderArray* array) : array_(array) {}

  // A visible child window named "Slider".
  bool CreateSlider(const RECT& rect, HWND parent, UINT id);
  // Copies the colour; with 0x20 in the flag word, Refresh with it.
  void SetColor(const CColor6& color, DWORD flags);
  const CColor6& GetColor() const { return color_; }
  // The component the slider edits (0 to 3); enters the slider in its
  // array at that index.
  void SetComponentIndex(int index);
  int GetComponentIndex() const { return index_; }
  // The maximum of the slider's own component for its colour.
  int GetMaximum() const;
  // Sets component `index` of the slider's colour, clamped to 0 … the
  // maximum; a colour without a model takes the default colour model
  // first.
  void SetComponent(int index, float value);
  // Without 0x20 the slider is invalidated (erasing); with 0x20 every
  // slider of its array, erasing only with 0x80.
  void Refresh(DWORD flags);
  // The value the client x stands for, 0 to the maximum.
  float ValueAt(int x) const;
  // The client x of a value.
  int PositionOf(float value) const;
  // Whether the slider shows nothing but its background (the fourth row
  // of a colour with three components).
  bool IsBlank() const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void Draw(HDC dc, int w, int h);
  // Sets the component from the pointer and gives the colour to the array.
  void Step(int x, DWORD flags);

  CColorSliderArray* array_;
  CColor6 color_;
  int index_ = 0;
  bool dragging_ = false;
};
