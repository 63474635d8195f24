/*
 * Draws and edits one component of a colour as a horizontal track. Mouse messages go to Step,
 * which turns x into a value through ValueAt, stores the new colour and hands it to the shared
 * slider array; Draw goes the other way and places the marker through PositionOf. The array's
 * table of sliders, filled by SetComponentIndex, is also what lets Refresh redraw all rows
 * together. Both conversions measure the client area, so they need an existing window.
 */
#include "ui/colour/ColorSlider.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"
#include "ui/colour/ColorSliderArray.h"

namespace {

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  CTempPen pen(dc, colour, PS_SOLID, 1);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// The index has to be 0 to 3, which SetComponentIndex guarantees for index_. The empty fourth
// strings keep that index valid for models with three components.
const char* Letter(const CColor6& color, int index) {
  static const char* const kRGB[] = {"R", "G", "B", ""};
  static const char* const kCMYK[] = {"C", "M", "Y", "K"};
  static const char* const kHSV[] = {"H", "S", "V", ""};
  if (color.IsRGB()) return kRGB[index];
  if (color.IsProcessOrSpot()) return kCMYK[index];
  if (color.IsHSV()) return kHSV[index];
  return "X";
}

}  // namespace

bool CColorSlider::CreateSlider(const RECT& rect, HWND parent, UINT id) {
  dragging_ = false;
  return CreateEx(0, nullptr, "Slider", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorSlider::SetColor(const CColor6& color, DWORD flags) {
  color_ = color;
  // Without the redraw bit the colour is stored silently, and the window shows the old one until
  // something else invalidates it.
  if (flags & kRedraw) Refresh(flags);
}

void CColorSlider::SetComponentIndex(int index) {
  index_ = std::clamp(index, 0, 3);
  // The array keeps a plain pointer to this slider, and a slider that already held the index is
  // replaced there.
  if (array_) array_->sliders[index_] = this;
}

int CColorSlider::GetMaximum() const {
  if (color_.IsRGB()) return 255;
  if (color_.IsProcessOrSpot()) return 100;
  if (color_.IsHSV()) return index_ == 0 ? 360 : 100;
  return 1;
}

// Changes only the stored colour: neither the array nor the window hears of it, unlike a change
// made through Step.
void CColorSlider::SetComponent(int index, float value) {
  value = std::clamp(value, 0.0f, static_cast<float>(GetMaximum()));
  TraceMsg("CColorSlider::SetComponent(%d, %f)", index, value);
  SetColorComponent(color_.value, index, value, true);
}

void CColorSlider::Refresh(DWORD flags) {
  TraceMsg("CColorSlider::Refresh()");
  if (!(flags & kRedraw)) {
    if (m_hWnd) Invalidate(true);
    return;
  }
  const bool erase = (flags & 0x80) != 0;
  bool self = false;
  // Each band is drawn with the values of the other components too, so a change in one row alters
  // the look of all of them. The self flag covers a slider that is not in the array's table, which
  // is then invalidated on its own.
  if (array_)
    for (CColorSlider* slider : array_->sliders)
      if (slider && slider->m_hWnd) {
        slider->Invalidate(erase);
        self = self || slider == this;
      }
  if (!self && m_hWnd) Invalidate(erase);
}

float CColorSlider::ValueAt(int x) const {
  const RECT client = GetClientRect();
  const int length = static_cast<int>(client.right) - kTrackLeft - kRightMargin;
  // A window of 27 pixels or less has no track, and the division below would fail or change sign.
  if (length <= 0) return 0.0f;
  // In an RGB row 227 pixels wide the track is 200 long, so x = 120 gives 100 / 200 x 255 = 127.5.
  // Points beyond either end are clamped to 0 or 255.
  const float v = static_cast<float>(x - kTrackLeft) / static_cast<float>(length) *
                  static_cast<float>(GetMaximum());
  return std::clamp(v, 0.0f, static_cast<float>(GetMaximum()));
}

int CColorSlider::PositionOf(float value) const {
  const RECT client = GetClientRect();
  const int length = static_cast<int>(client.right) - kTrackLeft - kRightMargin;
  // The cast cuts off the fraction, so the way back can land a pixel to the left: value 127 on a
  // track of 200 gives 99.6 and thus x = 119. The value is not clamped here; Draw limits the
  // result itself.
  return kTrackLeft + static_cast<int>(value * static_cast<float>(length) /
                                       static_cast<float>(std::max(1, GetMaximum())));
}

bool CColorSlider::IsBlank() const { return index_ == 3 && !color_.IsProcessOrSpot(); }

void CColorSlider::Step(int x, DWORD flags) {
  // The value is whole units of the component.
  const float v = static_cast<float>(static_cast<int>(ValueAt(x)));
  CColor6 changed = color_;
  SetColorComponent(changed.value, index_, v, true);
  color_ = changed;
  // The name described the colour before the step, so it is replaced before the array receives the
  // colour.
  color_.SetName(nullptr);
  color_.MakeAutoName();
  if (array_) array_->SetColor(color_, flags);
  // The slider repaints itself here as well, so it shows the new value even when it has no array.
  if (m_hWnd) Invalidate(false);
}

void CColorSlider::Draw(HDC dc, int w, int h) {
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  const RECT all{0, 0, w, h};
  // The whole area has to be filled: the bitmap starts with undefined content, and WM_ERASEBKGND
  // paints nothing. For a blank row this fill is the entire picture.
  FillSolid(dc, all, background);
  if (IsBlank()) return;
  // An odd height gives the extra row to the band: a height of 25 makes the band 13 rows high.
  const int band = h - h / 2;
  const int right = w - kRightMargin;
  const float maximum = static_cast<float>(GetMaximum());
  // The colour band: each column the colour with this component at the
  // column's value.
  CColor6 sample = color_;
  if (sample.IsSet())
    for (int x = kTrackLeft; x < right; ++x) {
      SetColorComponent(sample.value, index_, ValueAt(x), false);
      // The hue row ignores the colour's own saturation and value; a grey, for instance, would
      // otherwise give a band without any visible hues.
      if (sample.IsHSV() && index_ == 0) {
        SetColorComponent(sample.value, 1, 100, false);
        SetColorComponent(sample.value, 2, 100, false);
      }
      const RECT column{x, 0, x + 1, band};
      // The mask clears the top byte of the COLORREF, which GDI would read as a palette selector
      // rather than as part of the colour.
      FillSolid(dc, column, sample.ToCOLORREF() & 0xFFFFFF);
    }
  // The marker: a triangle 12 wide and 6 high whose apex points up at
  // the band.
  const int apex = std::clamp(PositionOf(color_.GetComponent(index_)), kTrackLeft, right);
  {
    CTempPen pen(dc, RGB(0, 0, 0), PS_SOLID, 1);
    CTempBrush ink(dc, RGB(0, 0, 0));
    POINT triangle[3] = {{apex, band}, {apex - 6, band + 6}, {apex + 6, band + 6}};
    Polygon(dc, triangle, 3);
  }
  // The sunken frame around the band.
  const int frameRight = w - 6;
  Line(dc, kTrackLeft - 1, band, kTrackLeft - 1, 0, GetSysColor(COLOR_BTNSHADOW));
  Line(dc, kTrackLeft - 1, 0, frameRight, 0, GetSysColor(COLOR_BTNSHADOW));
  Line(dc, frameRight, 0, frameRight, band, GetSysColor(COLOR_BTNHIGHLIGHT));
  // LineTo does not draw its end point, so the line aims one pixel further, at kTrackLeft - 2, to
  // include the corner at kTrackLeft - 1.
  Line(dc, frameRight, band, kTrackLeft - 2, band, GetSysColor(COLOR_BTNHIGHLIGHT));
  // The component's letter.
  RECT letter{0, 0, kTrackLeft, h};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawText(dc, Letter(color_, index_), -1, &letter, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
}

void CColorSlider::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    // The size is at least 1 by 1, so a window without a client area still gets a usable bitmap.
    const int w = std::max<int>(1, client.right), h = std::max<int>(1, client.bottom);
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is made from the window's DC: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Draw(memory, w, h);
    BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CColorSlider::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Read as signed because a captured drag can pass the left edge: 0xFFF6 is -10, which ValueAt
  // turns into 0.
  const int x = static_cast<short>(LOWORD(lParam));
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      dragging_ = true;
      SetCapture(m_hWnd);
      Step(x, kPressWord);
      return 0;
    case WM_MOUSEMOVE:
      // The button is tested as well as the flag, so a drag whose release went elsewhere does not
      // keep changing the colour.
      if (dragging_ && (wParam & MK_LBUTTON)) Step(x, kDragWord);
      return 0;
    case WM_LBUTTONUP:
      // A release that no press on the slider began changes nothing.
      if (!dragging_) return 0;
      dragging_ = false;
      if (GetCapture() == m_hWnd) ReleaseCapture();
      Step(x, kReleaseWord);
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel is consumed here; default handling would pass it up to the parent window.
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
