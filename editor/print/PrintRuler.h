// The print preview's rulers (window class "printruler"): passive strips
// along the preview that show the page's extent in the display unit with
// graduated ticks and labels. The preview hands each ruler the page's
// offset and length in pixels and pointers to the values at the page's two
// ends (inches); a ruler shows nothing until both pointers are set, and the
// pointed-to values must outlive it. The state lives in the window's first
// extra word from WM_CREATE to WM_DESTROY. User-interface thread only.
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

constexpr const char* kPrintRulerClass = "printruler";
// Creation style bits: the orientation (1 horizontal, 2 vertical) and, for
// a vertical ruler, values growing downwards.
constexpr DWORD kPrintRulerHorizontal = 0x1;
constexpr DWORD kPrintRulerVertical = 0x2;
constexpr DWORD kPrintRulerFlip = 0x4;

class CPrintRuler {
 public:
  // The labelled step for v, the display units 50 pixels cover, and the
  // tick-table index (ui/RulerWindow.h's tables): in millimetres or
  // centimetres index 1 with steps 0.1, 0.5, 1, 5, 10, 100 and at most 1000;
  // in inches 1/16 to 1/2 (index 3), 1 (index 2), the next multiple of 2 up
  // to 2 and of 4 up to 8 (index 2), else of 10 (index 1).
  static double ChooseStep(double v, int* index);
  // "n/d" after halving both while both are even (8, 16 gives "1/2").
  static std::string FormatFraction(int n, int d);
  // The label at value m for the step and index: "%d" of m with a whole
  // step; with a fractional step, the fraction of m's fractional part in
  // subdivisions when the index has fraction labels (a whole m as "%d"),
  // else "%.2f".
  static std::string Label(double m, double step, int index);

  explicit CPrintRuler(HWND window, DWORD style);
  ~CPrintRuler();
  CPrintRuler(const CPrintRuler&) = delete;
  CPrintRuler& operator=(const CPrintRuler&) = delete;

  void SetOffset(int pixels) { offset_ = pixels; }
  // Negative for the vertical ruler, whose values run upwards.
  void SetLength(int pixels) { length_ = pixels; }
  void SetRangeStart(const float* inches);
  void SetRangeEnd(const float* inches);
  bool IsHorizontal() const { return orientation_ != kPrintRulerVertical; }
  HWND Window() const { return window_; }

  // Paints the ruler into the window's paint DC.
  void Paint();
  // Paints the ticks and labels into the DC over the client rectangle.
  void PaintInto(HDC dc, const RECT& client);

 private:
  void DrawTick(HDC dc, double g, double value, int tickLength, const RECT& rc, double base) const;

  HWND window_;
  const float* start_ = nullptr;
  const float* end_ = nullptr;
  float startCopy_ = 0;
  float endCopy_ = 0;
  int orientation_;
  int offset_ = 0;
  int length_ = 0;
  float marker_ = 1e7f;  // no setter: a print ruler never shows a marker
  HPEN pen_;
  HFONT font_;
  HFONT verticalFont_;
  int flip_;
};

// The window procedure of "printruler" windows.
LRESULT PrintRulerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Gives the program library's class "printruler" its procedure, so that
// the library's initialisation registers it.
void InstallPrintRulerClass();
// InstallPrintRulerClass, then registers the class unless it is; the atom.
ATOM RegisterPrintRulerClass(HINSTANCE module);
// The ruler of a "printruler" window, or null.
CPrintRuler* PrintRulerOf(HWND window);
