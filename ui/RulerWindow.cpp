// The ruler windows: their state, spacing rule, painting, marker and the
// flagged-guide helpers.
#include "ui/RulerWindow.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Units.h"
#include "core/startup/LibWindowClasses.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "geometry/list.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/text/GdiFontConstants.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/RulerWindowInternals.h"

using ruler_internals::RulerState;
using ruler_internals::StateOf;

namespace {

// The hints of a pointer over a ruler.
constexpr int kHintShiftHorizontal = 7584;
constexpr int kHintShiftVertical = 7585;
constexpr int kHintRuler = 7586;
// Room for one 64-bit pointer: the RulerState that OnCreate stores at offset 0.
constexpr int kExtraBytes = 8;


// Entry i - 1 of lengths belongs to the tick i subdivisions after a major step, so the last used
// entry, 1.0, is the next major step itself. With 8 subdivisions, entry 3 (0.6) is the half step.
struct TickTable {
  int subdivisions;
  bool fractions;
  float lengths[16];
};

// By kind: subdivisions per major step, fraction labels, and the relative
// length of the tick of each subdivision.
constexpr TickTable kTicks[4] = {
    {4, true, {0.4f, 0.6f, 0.4f, 1.0f}},
    {10, false, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 1.0f}},
    {8, true, {0.4f, 0.4f, 0.4f, 0.6f, 0.4f, 0.4f, 0.4f, 1.0f}},
    {16,
     true,
     {0.4f, 0.4f, 0.4f, 0.6f, 0.4f, 0.4f, 0.4f, 0.6f, 0.4f, 0.4f, 0.4f, 0.6f, 0.4f, 0.4f, 0.4f,
      1.0f}},
};

}  // namespace

namespace ruler_internals {

// Null until OnCreate has stored the state, because Windows zeroes the extra bytes, and null again
// after OnDestroy. Message handlers must therefore check the result.
RulerState* StateOf(HWND window) {
  return window ? reinterpret_cast<RulerState*>(GetWindowLongPtr(window, 0)) : nullptr;
}

}  // namespace ruler_internals

namespace {

// The escapement is in tenths of a degree: 0 for level text, 900 for text that runs upwards. The
// negative height asks for a character height of 10 units.
HFONT MakeFont(int escapement) {
  return CreateFont(-10, 0, escapement, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                    VARIABLE_PITCH | FF_SWISS, "Arial");
}

// The ruler's geometry for one paint or marker: thickness, length, the
// two values in display units, units per pixel and the pixel of value A.
struct RulerGeometry {
  bool horizontal = true;
  int thickness = 0;
  int length = 0;
  double a = 0;
  double s = 0;
  double base = 0;

  // The scale stays 0 when GeometryOf returns early and is 0 when both values are equal. PixelOf
  // divides by it, so callers check this first.
  bool Valid() const { return s != 0 && std::isfinite(s); }
  // The ruler pixel of a value in display units.
  int PixelOf(double t) const { return static_cast<int>(std::lround(base + (t - a) / s)); }
  // The inverse of PixelOf apart from its rounding. With a = 2, s = 0.05 and base = 10, pixel 30
  // is 2 + 20 * 0.05 = 3, and the value 3 maps back to pixel 30.
  double ValueAt(double pixel) const { return a + (pixel - base) * s; }
};

RulerGeometry GeometryOf(const RulerState& st) {
  RulerGeometry g;
  RECT client{};
  GetClientRect(st.window, &client);
  g.horizontal = st.orientation != kRulerVertical;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  g.thickness = g.horizontal ? height : width;
  g.length = g.horizontal ? width : height;
  if (!st.first || !st.second || st.span == 0) return g;
  g.a = InchesToDisplayUnits(*st.first);
  const double b = InchesToDisplayUnits(*st.second);
  // Values of 0 and 5 over a span of 100 pixels give 0.05 units per pixel. A span of -100 gives
  // -0.05, so the values then grow towards the top of a vertical ruler.
  g.s = (b - g.a) / st.span;
  // The value A lies at the editor's pixel offset in the parent's client
  // area; the ruler's own pixels start where the ruler sits in it.
  RECT placed{};
  GetWindowRect(st.window, &placed);
  POINT origin{placed.left, placed.top};
  if (HWND parent = GetParent(st.window)) ScreenToClient(parent, &origin);
  // With an offset of 30 and the ruler placed 20 pixels into its parent, value A falls on pixel 11
  // of a horizontal ruler and on pixel 10 of a vertical one.
  g.base = st.offset - (g.horizontal ? origin.x : origin.y) + (g.horizontal ? 1 : 0);
  return g;
}

// A tick of the length from the ruler's outer edge (the bottom of the
// horizontal ruler, the right of the vertical one).
void DrawTick(HDC dc, const RulerGeometry& g, int pixel, int length) {
  // LineTo leaves out its end point, and the start lies one pixel outside the client area. With a
  // thickness of 20 and a length of 8, rows 13 to 19 are visible.
  if (g.horizontal) {
    MoveToEx(dc, pixel, g.thickness, nullptr);
    LineTo(dc, pixel, g.thickness - length);
  } else {
    MoveToEx(dc, g.thickness, pixel, nullptr);
    LineTo(dc, g.thickness - length, pixel);
  }
}

// Draws with an inverting raster operation, so a second call with the same marker and geometry
// removes the line. Any change of the marker must therefore sit between two calls: one to take the
// old line away and one to draw the new.
void DrawMarker(HWND window, const RulerState& st) {
  if (st.marker == kRulerNoMarker) return;
  const RulerGeometry g = GeometryOf(st);
  if (!g.Valid()) return;
  HDC dc = GetDC(window);
  if (!dc) return;
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HGDIOBJ oldPen = SelectObject(dc, st.markerPen);
  DrawTick(dc, g, g.PixelOf(st.marker), g.thickness);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
  ReleaseDC(window, dc);
}

// Fills the whole face itself because WM_ERASEBKGND draws nothing. A ruler without both values,
// with a length of 10 pixels or less, or without a usable scale stays a plain face with no frame
// or ticks.
void Paint(HWND window, HDC dc, const RulerState& st) {
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  HGDIOBJ oldFont = SelectObject(dc, st.font);
  SetBkMode(dc, TRANSPARENT);
  const RulerGeometry g = GeometryOf(st);
  if (!st.first || !st.second || g.length <= 10 || !g.Valid()) {
    SelectObject(dc, oldFont);
    return;
  }
  // Set by ChooseRulerSpacing together with the spacing. The size passed to it covers 50 pixels,
  // which keeps labels from crowding: 0.05 inches per pixel asks for 2.5, gets a step of 4, and
  // puts the labels 80 pixels apart.
  int kind = 1;
  // The spacing is chosen for the size of a step, whichever way the
  // values run (the vertical ruler's span is negative).
  const double spacing = ChooseRulerSpacing(static_cast<float>(std::fabs(g.s) * 50), &kind);
  const TickTable& table = kTicks[kind];
  // Becomes 0 for a fractional spacing such as 0.25, which the tests below use to tell the two
  // cases apart.
  const int wholeSpacing = static_cast<int>(spacing);
  double v0 = g.ValueAt(0);
  double v1 = g.ValueAt(g.length);
  // The loop below counts upwards, but a negative scale puts the larger value at pixel 0.
  if (v0 > v1) std::swap(v0, v1);
  DrawRulerFrame(dc, client);

  // Starts a full step early so that the ticks and label cut by the edge are drawn too. For v0 =
  // 13 and a spacing of 4 this is 13 - 1 - 4 = 8. For v0 = -3, fmod keeps the sign and gives 0,
  // and the extra step moves the start to -4, below the edge.
  double v = wholeSpacing > 0 ? v0 - std::fmod(v0, wholeSpacing) - wholeSpacing : v0;
  // Matters for fractional spacings: a start of 3.7 becomes 3, so the steps count from a whole
  // number.
  v = std::trunc(v);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // A guard against a degenerate mapping painting for ever.
  for (int guard = 0; v < v1 + 1 && guard < 100000; ++guard) {
    const std::string label = FormatRulerLabel(v, static_cast<float>(spacing), kind);
    // Begins at 1 because the tick at v is the last subdivision of the step before.
    for (int i = 1; i <= table.subdivisions; ++i) {
      const double t = v + i * spacing / table.subdivisions;
      const bool whole = std::fabs(t - std::round(t)) < 1e-6;
      // Ticks off the whole units are shortened again. At a thickness of 20, eight subdivisions
      // and a spacing of 1, the half-unit tick is 20 * 0.6 * 0.6 = 7 pixels after truncation, and
      // the whole unit gets the full 20.
      const double length = g.thickness * table.lengths[i - 1] * (whole ? 1.0 : 0.6);
      DrawTick(dc, g, g.PixelOf(t), static_cast<int>(length));
    }
    // The first test also keeps fmod from being called with a divisor of 0.
    const bool labelled =
        wholeSpacing <= 1 || std::fabs(std::fmod(v, static_cast<double>(wholeSpacing))) < 1e-6;
    const int at = g.PixelOf(v);
    if (labelled && (!g.horizontal || at >= -1)) {
      if (g.horizontal) {
        TextOut(dc, at + 3, client.top, label.c_str(), static_cast<int>(label.size()));
      } else {
        HGDIOBJ previous = SelectObject(dc, st.verticalFont);
        TextOut(dc, client.left, at, label.c_str(), static_cast<int>(label.size()));
        SelectObject(dc, previous);
      }
    }
    v += spacing;
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
}

// The low two style bits carry the orientation. The state owns the pen and both fonts made here,
// and OnDestroy must free whatever is added to them.
void OnCreate(HWND window, const CREATESTRUCT* create) {
  auto* st = new RulerState;
  st->window = window;
  const DWORD style = create ? static_cast<DWORD>(create->style) : 0;
  st->orientation = static_cast<int>(style & 3);
  st->downward = static_cast<int>(style & kRulerDownward);
  st->markerPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  st->font = MakeFont(0);
  st->verticalFont = MakeFont(900);
  SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(st));
}

void OnDestroy(HWND window) {
  RulerState* st = StateOf(window);
  if (!st) return;
  DeleteObject(st->markerPen);
  DeleteObject(st->font);
  DeleteObject(st->verticalFont);
  // Cleared before the delete because messages such as WM_NCDESTROY still arrive after WM_DESTROY
  // and must find null rather than freed memory.
  SetWindowLongPtr(window, 0, 0);
  delete st;
}

}  // namespace

// Each LineTo goes on from the end of the last one, so the order of the calls matters: the light
// pen draws the left and top edges, the shadow pen the right and bottom. The old pen is selected
// back before the deletes, as a pen must not be deleted while selected.
void DrawRulerFrame(HDC dc, const RECT& r) {
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, light);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, shadow);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(shadow);
}

void InstallRulerClass() { SetLibWindowClass(kRulerClass, &RulerWndProc, kExtraBytes); }

// Returns a step for a wanted size w in display units, and the tick table to use with it. Metric
// units take the first listed step not below w, so 2.5 gives 5, always with table 1. Inches up to
// 0.5 use binary fractions, so 0.1 gives 1/8 with table 3.
float ChooseRulerSpacing(float w, int* kind) {
  int k = 1;
  float spacing = 0;
  // Metric as the unit conversion has it: millimetres and centimetres;
  // every other unit shows inches.
  const int unit = GetDisplayUnits();
  if (unit == kUnitsMillimetres || unit == kUnitsCentimetres) {
    static constexpr float kSteps[] = {0.1f, 0.5f,  1,     5,     10,     100,   1000,
                                       5000, 10000, 20000, 50000, 100000, 300000};
    if (w < 0.01f) {
      spacing = 0.01f;
    } else if (w < 0.05f) {
      spacing = 0.05f;
    } else {
      spacing = 1000000;
      for (float step : kSteps) {
        if (w <= step) {
          spacing = step;
          break;
        }
      }
    }
  } else if (w <= 0.5f) {
    k = 3;
    spacing = w <= 1.0f / 16 ? 1.0f / 16 : w <= 1.0f / 8 ? 1.0f / 8 : w <= 0.25f ? 0.25f : 0.5f;
  } else if (w <= 1) {
    k = 2;
    spacing = 1;
  } else if (w <= 2) {
    k = 2;
    // Goes to the next multiple above w, even when w is a multiple itself: 1.5 gives 2, and 2
    // gives 4. The two branches below do the same with 4 and 10.
    spacing = w - std::fmod(w, 2.0f) + 2;
  } else if (w <= 8) {
    k = 2;
    spacing = w - std::fmod(w, 4.0f) + 4;
  } else {
    spacing = w - std::fmod(w, 10.0f) + 10;
  }
  if (kind) *kind = k;
  return spacing;
}

std::string FormatRulerLabel(double v, float spacing, int kind) {
  const TickTable& table = kTicks[kind >= 0 && kind < 4 ? kind : 1];
  char text[64];
  if (static_cast<int>(spacing) > 0) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
  } else if (table.fractions) {
    const double f = v - std::floor(v);
    // The small addend keeps a fraction that falls just short of a subdivision through rounding
    // from dropping to the one below. For 2.25 with 16 subdivisions k is 4, and the label is "1/4"
    // without the whole number.
    const int k = static_cast<int>(std::floor(f * table.subdivisions + 1e-6));
    if (k != 0) return FormatRulerFraction(k, table.subdivisions);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(v)));
  } else {
    std::snprintf(text, sizeof text, "%.2f", v);
  }
  return text;
}

RulerTickTable GetRulerTickTable(int kind) {
  const TickTable& t = kTicks[kind >= 0 && kind < 4 ? kind : 1];
  return RulerTickTable{t.subdivisions, t.fractions, t.lengths};
}

// Halves both numbers while both are even, so 12/16 becomes 3/4. The result lives in a static
// buffer that the next call overwrites; FormatRulerLabel copies it into a string at once.
const char* FormatRulerFraction(int numerator, int denominator) {
  static char text[50];
  while (numerator % 2 == 0 && denominator % 2 == 0 && denominator != 0) {
    numerator /= 2;
    denominator /= 2;
  }
  std::snprintf(text, sizeof text, "%d/%d", numerator, denominator);
  return text;
}

// Compares with the copies taken when the value pointers were last set, not with what the pointers
// show now. A window without state answers true.
bool RulerNeedsUpdate(HWND window, float first, float second) {
  const RulerState* st = StateOf(window);
  return !(st && st->firstCopy == first && st->secondCopy == second);
}

LRESULT RulerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RulerState* st = StateOf(window);
  switch (message) {
    case WM_CREATE:
      OnCreate(window, reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case kRulerSetFirst:
      if (!st) return 0;
      // The pointer itself is kept and read again at each paint and marker move, so the caller's
      // float must stay alive while it is set. A null stops the scale from being drawn and leaves
      // the old copy in place.
      st->first = reinterpret_cast<const float*>(lParam);
      if (st->first) st->firstCopy = *st->first;
      return 0;
    case kRulerSetSecond:
      if (!st) return 0;
      st->second = reinterpret_cast<const float*>(lParam);
      if (st->second) st->secondCopy = *st->second;
      return 0;
    case kRulerSetOffset:
    case kRulerSetSpan: {
      if (!st) return 0;
      int& field = message == kRulerSetOffset ? st->offset : st->span;
      // Passing through a signed type keeps a negative span negative. The answer tells the sender
      // whether the field changed; nothing is repainted here.
      const int value = static_cast<int>(static_cast<std::intptr_t>(wParam));
      const bool changed = field != value;
      field = value;
      return changed ? 1 : 0;
    }
    case kRulerSetMarker: {
      const auto* inches = reinterpret_cast<const float*>(lParam);
      if (!st || !st->first || !st->second || !inches) return 0;
      DrawMarker(window, *st);  // the old line goes
      st->marker = static_cast<float>(InchesToDisplayUnits(*inches));
      DrawMarker(window, *st);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids a flash before Paint fills it.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(window, &ps);
      if (dc && st) {
        Paint(window, dc, *st);
        // The marker stays across paints.
        EndPaint(window, &ps);
        DrawMarker(window, *st);
        return 0;
      }
      EndPaint(window, &ps);
      return 0;
    }
    // A click is reported to the parent as a command with the ruler's identifier, and the parent
    // has handled it by the time this returns.
    case WM_LBUTTONDOWN:
      if (st)
        SendMessage(GetParent(window), WM_COMMAND,
                    st->orientation == kRulerVertical ? kVerticalRulerId : kHorizontalRulerId, 0);
      return 0;
    case WM_RBUTTONDOWN:
      return 0;
    case WM_MOUSEMOVE:
      if (st && IsInfoMessagesEnabled()) {
        if (CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor()) {
          const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
          editor->ShowHint(!shift                                ? kHintRuler
                           : st->orientation == kRulerHorizontal ? kHintShiftHorizontal
                                                                 : kHintShiftVertical);
        }
      }
      break;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Overwrites the first guide that has any of the given flags and returns true, or adds the record
// as a new guide and returns false. The record must carry the flag itself, since it replaces the
// whole guide; otherwise the next call would not find it and would add another.
bool SetFlaggedGuide(CPartEditor& editor, const Guideline& record, DWORD flags) {
  void* position = nullptr;
  while (Guideline* guide = editor.GetNextGuide(position)) {
    if (!(guide->flags & flags)) continue;
    // Invalidated both before and after the copy, so that the old place and the new one are
    // redrawn.
    guide->Invalidate(editor);
    *guide = record;
    guide->Invalidate(editor);
    return true;
  }
  record.Invalidate(editor);
  if (Guideline* added = editor.AddGuide(record, false)) added->Invalidate(editor);
  return false;
}

