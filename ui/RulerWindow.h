// The ruler windows along the top and left of the editor (class "kvruler"):
// ticks and labels in the display unit for the part of the layout the
// editor shows, with a spacing that keeps major ticks about 50 pixels
// apart and fraction labels (1/2, 1/4, ...) in inches; a marker line at the
// pointer, drawn and erased by XOR; a press becomes a command to the
// parent (15002 horizontal, 15001 vertical), which starts a guide drag.
//
// The editor hands the ruler pointers to its view's edge values
// (messages 1026, 1027) and its pixel offset and span (1028, 1029); the
// ruler reads the pointed-to values at every paint, so they must live as
// long as the ruler. The state of each ruler lives in its window's extra
// bytes from WM_CREATE to WM_DESTROY. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CPartEditor;
struct Guideline;

constexpr const char* kRulerClass = "kvruler";
// Creation style bits: the orientation and the downward vertical ruler.
constexpr DWORD kRulerHorizontal = 0x1;
constexpr DWORD kRulerVertical = 0x2;
constexpr DWORD kRulerDownward = 0x4;
// The ruler's messages.
constexpr UINT kRulerSetFirst = 1026;   // lParam: float* (inches)
constexpr UINT kRulerSetSecond = 1027;  // lParam: float* (inches)
constexpr UINT kRulerSetOffset = 1028;  // wParam: pixels; 1 when changed
constexpr UINT kRulerSetSpan = 1029;    // wParam: pixels; 1 when changed
constexpr UINT kRulerSetMarker = 1030;  // lParam: float* (inches)
// The ruler ids and the commands a press sends.
constexpr int kVerticalRulerId = 15001;
constexpr int kHorizontalRulerId = 15002;
// The marker position that means no marker.
constexpr float kRulerNoMarker = 10000000.0f;

// Gives the program library's class "kvruler" its procedure, so that the
// library's initialisation registers it.
void InstallRulerClass();
// InstallRulerClass, then registers the class unless it is; the atom.
// Only the tests call it; defined in tests/support/probes.
ATOM RegisterRulerClass(HINSTANCE module);
// The ruler's window procedure.
LRESULT RulerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The major tick spacing for w, the length in display units 50 pixels
// cover, with the kind of tick table in kind: 1 (ten subdivisions) in
// metric units, 3 (sixteenths) below an inch, 2 (eighths) up to 8 inches,
// 1 beyond.
float ChooseRulerSpacing(float w, int* kind);
// The label of the major tick at v (display units) for the spacing and
// kind ChooseRulerSpacing gave: "%d" with a whole spacing; else a fraction
// of the inch ("1/2" at 2.5) or "%d" on a whole value with a fraction
// kind, "%.2f" otherwise.
std::string FormatRulerLabel(double v, float spacing, int kind);
// The tick table of a kind (0 to 3; others give kind 1): subdivisions per
// major step, whether labels are fractions, and each subdivision's tick
// length as a fraction of the ruler's thickness.
struct RulerTickTable {
  int subdivisions;
  bool fractions;
  const float* lengths;
};
RulerTickTable GetRulerTickTable(int kind);
// The ruler's raised frame round r, one pixel wide: the highlight colour on
// the left and top, the shadow colour on the right and bottom (drawn with
// pens, so the lower-left corner is light). The print preview's rulers
// draw the same frame.
void DrawRulerFrame(HDC dc, const RECT& r);
// "n/d" after halving both while both are even; a static buffer.
const char* FormatRulerFraction(int numerator, int denominator);
// False only when the window's ruler has taken exactly these two values.
bool RulerNeedsUpdate(HWND window, float first, float second);
// The marker position of the ruler in display units (kRulerNoMarker when
// none); for the editor's and the tests' checks.
// Only the tests call it; defined in tests/support/probes.
float GetRulerMarker(HWND window);

// The first guide whose flags share a bit with flags takes the record's
// values (true); without one the record is added as a new guide (false).
bool SetFlaggedGuide(CPartEditor& editor, const Guideline& record, DWORD flags);
