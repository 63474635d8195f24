/*
 * Shows a bitmap with zoom and pan driven by the mouse. GetScale turns zoom and actualSize into
 * the one scale that drawing and the two coordinate conversions share, so clicks and picture stay
 * in step. Input handlers change this state and call Refresh, which repaints at once and, when
 * asked, copies the state to partner so that two views move together. WindowProc keeps last and
 * down to tell a click from a drag.
 */
#include "ui/controls/bitmap/BitmapViewCtrl.h"

#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "core/files/FileHelpers.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr float kZoomStep = 1.5f;
constexpr std::size_t kPathLimit = 259;

}  // namespace

bool CBitmapViewCtrl::LoadFile(const std::string& file) {
  path = file.substr(0, kPathLimit);
  std::string bytes;
  bool loaded = false;
  if (ReadFileIntoString(bytes, path.c_str()) && !bytes.empty()) {
    // Decoding goes into a separate bitmap, so a file that fails to load leaves the shown picture
    // as it was, though path already names the new file.
    CLeadBitmap fresh;
    if (fresh.LoadMemory(bytes, nullptr) == LEAD_SUCCESS) {
      bitmap.CopyFrom(fresh);
      loaded = true;
    }
  }
  Refresh(false);
  return loaded;
}

float CBitmapViewCtrl::GetScale() const {
  if (actualSize) return 1.0f;
  const int iw = bitmap.GetWidth();
  const int ih = bitmap.GetHeight();
  const float vw = static_cast<float>(view.right - view.left);
  const float vh = static_cast<float>(view.bottom - view.top);
  if (iw <= 0 || ih <= 0 || vw <= 0 || vh <= 0) return zoom;
  // The tighter side decides: an 800 x 400 image in a 400 x 300 view fits by width, 400 / 800 =
  // 0.5, and at zoom 1.5 the scale is 0.75.
  const float fit = vh / vw < static_cast<float>(ih) / iw ? vh / ih : vw / iw;
  return zoom * fit;
}

POINT CBitmapViewCtrl::ClientToImage(POINT p) const {
  const float s = GetScale();
  return POINT{static_cast<LONG>((p.x - pan.x) / s), static_cast<LONG>((p.y - pan.y) / s)};
}

POINT CBitmapViewCtrl::ImageToClient(POINT p) const {
  const float s = GetScale();
  return POINT{static_cast<LONG>(p.x * s + pan.x), static_cast<LONG>(p.y * s + pan.y)};
}

void CBitmapViewCtrl::Refresh(bool withPartner) {
  if (m_hWnd) {
    view = GetClientRect();
    Invalidate(true);
    UpdateWindow(m_hWnd);
  }
  if (withPartner && partner && partner != this) {
    partner->zoom = zoom;
    partner->pan = pan;
    partner->actualSize = actualSize;
    // Passing false ends the exchange here; two views that are each other's partner would
    // otherwise refresh without end.
    partner->Refresh(false);
  }
}

void CBitmapViewCtrl::Render(HDC dc, int width, int height) {
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  const int iw = bitmap.GetWidth();
  const int ih = bitmap.GetHeight();
  if (iw <= 0 || ih <= 0) return;
  const float s = GetScale();
  const RECT destination{pan.x, pan.y, pan.x + static_cast<LONG>(iw * s),
                         pan.y + static_cast<LONG>(ih * s)};
  const RECT source{0, 0, iw, ih};
  const RECT paint{0, 0, width, height};
  PaintLeadBitmap(&bitmap, dc, source, source, destination, paint, SRCCOPY);
}

void CBitmapViewCtrl::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  const RECT client = GetClientRect();
  view = client;
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  if (dc && w > 0 && h > 0) {
    if (!canvas_.IsAllocated() || canvas_.GetWidth() != w || canvas_.GetHeight() != h)
      canvas_.Create(w, h, 0, "bitmapview");
    if (HDC memory = canvas_.GetMemDC()) {
      Render(memory, w, h);
      BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    }
  }
  EndPaint(m_hWnd, &ps);
}

void CBitmapViewCtrl::ZoomAbout(POINT at, float factor) {
  // The image point under the pointer is taken before the zoom changes, then pan moves it back
  // there. With pan 0 and scale 0.5, client 100 is image 200; at scale 0.75 it lands on 150, so
  // pan becomes -50.
  anchor = ClientToImage(at);
  zoom *= factor;
  actualSize = false;
  const POINT moved = ImageToClient(anchor);
  pan.x += at.x - moved.x;
  pan.y += at.y - moved.y;
  Refresh(true);
}

LRESULT CBitmapViewCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: with the mouse captured, a pointer left of the window gives
  // a negative x.
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      view = GetClientRect();
      if (view.right > 0 && view.bottom > 0)
        canvas_.Create(view.right, view.bottom, 0, "bitmapview");
      return 0;
    case WM_LBUTTONDOWN:
      if ((wParam & MK_CONTROL) || (GetKeyState(VK_CONTROL) & 0x8000)) {
        actualSize = true;
        Refresh(true);
        return 0;
      }
      down = last;
      SetCapture(m_hWnd);
      return 0;
    case WM_LBUTTONUP:
      if (p.x == down.x && p.y == down.y) {
        down = last;
        ZoomAbout(p, kZoomStep);
      }
      ReleaseCapture();
      return 0;
    case WM_RBUTTONDOWN:
      down = last;
      SetCapture(m_hWnd);
      return 0;
    case WM_RBUTTONUP:
      if (p.x == down.x && p.y == down.y) ZoomAbout(p, 1.0f / kZoomStep);
      ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) {
        pan.x += p.x - last.x;
        pan.y += p.y - last.y;
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        Refresh(true);
      }
      // Stored after the pan above, which needs the previous position.
      last = p;
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel gives the pointer in screen coordinates.
      POINT at = p;
      ScreenToClient(m_hWnd, &at);
      // Whole notches only: a delta of 60 gives 0 and no zoom, while -240 gives -2 and the factor
      // 1 / 2.25.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / 120;
      if (notches != 0) ZoomAbout(at, std::pow(kZoomStep, static_cast<float>(notches)));
      return CWnd::WindowProc(msg, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
