/*
 * Draws a ruler with ticks and labels beside the print preview, one CPrintRuler to a window. The
 * window procedure makes the object on WM_CREATE, keeps its pointer in the window's extra bytes
 * and deletes it on WM_DESTROY. The owner sets an offset, a length and the addresses of the two
 * range ends; until these are set, a paint gives only the background. PaintInto turns the range
 * into display units per pixel, picks a step with ChooseStep and walks the steps, calling Label
 * for the text and DrawTick for the marks.
 */
#include "editor/print/PrintRuler.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/Units.h"
#include "core/startup/LibWindowClasses.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiFontConstants.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/RulerWindow.h"

namespace {

// Room for one 64-bit pointer at index 0, which PrintRulerOf reads.
constexpr int kExtraBytes = 8;

// The negative height asks for a character height of 10 pixels. The escapement is in tenths of a
// degree, so 900 makes text that runs upwards.
HFONT MakeLabelFont(int escapement) {
  return CreateFont(-10, 0, escapement, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 2, 1, 0,
                    VARIABLE_PITCH | FF_SWISS, "Arial");
}

}  // namespace

double CPrintRuler::ChooseStep(double v, int* index) {
  int k = 1;
  double step = ChooseRulerSpacing(static_cast<float>(v), &k);
  const int unit = GetDisplayUnits();
  if (unit == kUnitsMillimetres || unit == kUnitsCentimetres) {
    // The preview's page never needs the screen ruler's finer or coarser
    // metric steps.
    step = std::fmin(1000.0, std::fmax(0.1, step));
    // Metric units use tick table 1, whichever table ChooseRulerSpacing picked.
    k = 1;
  }
  if (index) *index = k;
  return step;
}

std::string CPrintRuler::FormatFraction(int n, int d) { return FormatRulerFraction(n, d); }

std::string CPrintRuler::Label(double m, double step, int index) {
  const RulerTickTable table = GetRulerTickTable(index);
  char text[40];
  // A step of 1 or more needs whole numbers only; the tick table decides between a fraction and
  // two decimals for smaller steps.
  if (static_cast<int>(step) > 0) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(m));
  } else if (table.fractions) {
    const double fraction = m - std::floor(m);
    // With 8 subdivisions, 2.25 gives n = 2 and the label is the fraction alone, without the 2.
    // The 1e-6 keeps a value such as 0.37499999 from falling to 2 eighths instead of 3.
    const int n = static_cast<int>(std::floor(fraction * table.subdivisions + 1e-6));
    if (n != 0) return FormatFraction(n, table.subdivisions);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(m)));
  } else {
    std::snprintf(text, sizeof text, "%.2f", m);
  }
  return text;
}

// The settings come from the window style: the low two bits are the orientation, and the flip bit
// turns the direction of a vertical ruler.
CPrintRuler::CPrintRuler(HWND window, DWORD style)
    : window_(window),
      orientation_(static_cast<int>(style & 3)),
      pen_(CreatePen(PS_SOLID, 1, RGB(0, 0, 255))),
      font_(MakeLabelFont(0)),
      verticalFont_(MakeLabelFont(900)),
      flip_(static_cast<int>(style & kPrintRulerFlip)) {}

CPrintRuler::~CPrintRuler() {
  DeleteObject(font_);
  DeleteObject(verticalFont_);
  DeleteObject(pen_);
}

// Keeps the address, not just the value: PaintInto reads through it at each paint, so the float
// must live as long as the ruler uses it. Null stops the drawing of the scale.
void CPrintRuler::SetRangeStart(const float* inches) {
  start_ = inches;
  if (inches) startCopy_ = *inches;
}

void CPrintRuler::SetRangeEnd(const float* inches) {
  end_ = inches;
  if (inches) endCopy_ = *inches;
}

// Needs start_ set and g, the units per pixel, not 0. With start 0, g 0.02 and base 0, the value 1
// lies at x = 3 + 50 = 53; on an unflipped vertical ruler with base 317 it lies at y = 300 - 50 =
// 250.
void CPrintRuler::DrawTick(HDC dc, double g, double value, int tickLength, const RECT& rc,
                           double base) const {
  const double start = InchesToDisplayUnits(*start_);
  if (IsHorizontal()) {
    const int x = static_cast<int>(base + 3 + (value - start) / g);
    MoveToEx(dc, x, rc.bottom - tickLength, nullptr);
    LineTo(dc, x, rc.bottom);
  } else {
    const int y = static_cast<int>(flip_ ? (value - start) / g + base
                                         : (base - 17) - (value - start) / g);
    MoveToEx(dc, rc.right - tickLength, y, nullptr);
    LineTo(dc, rc.right, y);
  }
}

void CPrintRuler::PaintInto(HDC dc, const RECT& rc) {
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &rc, face);
  DeleteObject(face);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  const bool horizontal = IsHorizontal();
  const int along = horizontal ? rc.right - rc.left : rc.bottom - rc.top;
  const int thickness = horizontal ? rc.bottom - rc.top : rc.right - rc.left;
  const double base = offset_ - (horizontal ? rc.bottom : rc.right) - 2;
  SetBkMode(dc, TRANSPARENT);
  if (start_ && end_ && length_ != 0) {
    const double start = InchesToDisplayUnits(*start_);
    const double end = InchesToDisplayUnits(*end_);
    // The length may be negative (vertical ruler), so its size alone gives the scale: 0 to 10 over
    // 500 pixels is 0.02 units a pixel.
    const double g = (end - start) / std::abs(length_);
    int index = 1;
    // Asks for a step near 50 pixels wide, here 0.02 * 50 = 1 unit. An empty range gives g = 0 and
    // no scale.
    const double step = g != 0 ? ChooseStep(std::fabs(g) * 50, &index) : 0;
    if (step > 0 && std::isfinite(g) && g != 0) {
      const RulerTickTable table = GetRulerTickTable(index);
      const int t = static_cast<int>(step);
      // Carries the range on beside the page. For a horizontal ruler 600 long and 20 thick, with
      // offset 22, length 500 and end 10, last is 10 + 78 * 0.02 = 11.56.
      const double first = start - base * g;
      const double last = end + (along - (offset_ + length_)) * g;
      // A range that runs backwards makes g negative; the loop needs the lower end first.
      const double lo = std::fmin(first, last), hi = std::fmax(first, last);
      DrawRulerFrame(dc, rc);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      // Starts on a multiple of t one step before lo, since a step's ticks lie after its m: with t
      // = 5, a lo of 12 starts at 5 and a lo of -3 at -5.
      double m = t > 0 ? std::trunc(lo - std::fmod(lo, t) - t) : std::trunc(lo);
      // A guard against a degenerate mapping painting for ever.
      for (int guard = 0; m < hi + 1 && guard < 100000; ++guard, m += step) {
        const std::string label = Label(m, step, index);
        for (int j = 0; j < table.subdivisions; ++j) {
          // The ticks run from just after m up to the next step: m = 2, step 1 and 8 subdivisions
          // give 2.125 to 3. The tick at m itself belongs to the step before.
          const double value = m + (j + 1) * step / table.subdivisions;
          const bool whole = std::fabs(value - std::round(value)) < 1e-6;
          // Ticks off the whole numbers are cut to 0.6: at thickness 20 and a table length of 0.5,
          // 6 pixels instead of 10.
          const int tick =
              static_cast<int>(thickness * table.lengths[j] * (whole ? 1.0 : 0.6));
          DrawTick(dc, g, value, tick, rc, base);
        }
        // With t of 2 or more only multiples of t get text, so a step of 2.5 labels 0 but not 2.5.
        const bool labelled = t <= 1 || std::fabs(std::fmod(m, static_cast<double>(t))) < 1e-6;
        if (!labelled) continue;
        if (horizontal) {
          const int x = static_cast<int>((m - start) / g + base);
          TextOut(dc, x + 6, rc.top, label.c_str(), static_cast<int>(label.size()));
        } else {
          // The 17 that DrawTick takes off is left in here, so on an unflipped ruler the upward
          // text starts 17 pixels below its tick.
          const int y = static_cast<int>(flip_ ? (m - start) / g + base : base - (m - start) / g);
          HGDIOBJ previous = SelectObject(dc, verticalFont_);
          TextOut(dc, rc.left, y, label.c_str(), static_cast<int>(label.size()));
          SelectObject(dc, previous);
        }
      }
      SelectObject(dc, oldPen);
    }
  }
  // The ruler owns its fonts and deletes them later, so none may stay selected in the caller's DC.
  SelectObject(dc, oldFont);
}

void CPrintRuler::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  if (!dc) return;
  RECT client{};
  GetClientRect(window_, &client);
  PaintInto(dc, client);
  EndPaint(window_, &ps);
}

// Only for windows of the ruler class, whose extra bytes hold the pointer. They start as zero, so
// the answer is null until WM_CREATE has been handled.
CPrintRuler* PrintRulerOf(HWND window) {
  return window ? reinterpret_cast<CPrintRuler*>(GetWindowLongPtr(window, 0)) : nullptr;
}

LRESULT PrintRulerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CPrintRuler* ruler = PrintRulerOf(window);
  // Messages that come before WM_CREATE or after WM_DESTROY find no object and get the default
  // handling.
  if (!ruler) {
    if (message == WM_CREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      auto* state = new CPrintRuler(window, create ? static_cast<DWORD>(create->style) : 0);
      SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT:
      ruler->Paint();
      return 0;
    case WM_DESTROY:
      // Cleared before the delete, so that later messages such as WM_NCDESTROY do not reach the
      // deleted object.
      SetWindowLongPtr(window, 0, 0);
      delete ruler;
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

void InstallPrintRulerClass() {
  SetLibWindowClass(kPrintRulerClass, &PrintRulerWndProc, kExtraBytes);
}

ATOM RegisterPrintRulerClass(HINSTANCE module) {
  // The procedure and the extra bytes must be in place before the class is registered. An atom
  // that already exists skips the registration, so repeated calls are harmless.
  InstallPrintRulerClass();
  if (!GetLibWindowClassAtom(kPrintRulerClass)) RegisterLibWindowClasses(module, kLibClassesFirst);
  return GetLibWindowClassAtom(kPrintRulerClass);
}
