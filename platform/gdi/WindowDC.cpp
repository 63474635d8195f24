/*
 * Hands out device contexts that draw into a window's backing image, and gathers what they change
 * until it is shown. Touched grows one pending rectangle per window and queues a single flush on
 * the event loop; ReleaseDC and WindowDcFlushAll can empty that store sooner through FlushWindow.
 * CS_OWNDC windows keep one DC in OwnDCs, while other DCs end at ReleaseDC. The installed hooks
 * lead painting and the end of a window through the same functions.
 */
#include "platform/gdi/WindowDC.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/ImageDcTarget.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Rectangles window DCs changed and not yet shown, by window.
std::map<HWND, RECT>& Pending() {
  static std::map<HWND, RECT> pending;
  return pending;
}
bool g_flushQueued = false;

void FlushWindow(HWND hwnd) {
  auto it = Pending().find(hwnd);
  if (it == Pending().end()) return;
  const RECT r = it->second;
  // Erased before the flush, so a change recorded while WindowFlush runs starts a new entry and is
  // not lost.
  Pending().erase(it);
  if (WindowIsLive(hwnd)) WindowFlush(hwnd, &r);
}

// The target of a window DC: the window's current backing image, kept
// opaque; changes are queued for the screen.
class WindowDcTarget : public ImageDcTarget {
 public:
  // The callback looks the image up anew at each call and gives null once the window is gone.
  explicit WindowDcTarget(HWND hwnd)
      : ImageDcTarget([hwnd] { return WindowIsLive(hwnd) ? WindowBackingImage(hwnd) : nullptr; },
                      true, hwnd) {}
  void Touched(const RECT& r) override {
    ImageDcTarget::Touched(r);
    const HWND hwnd = Window();
    auto [it, inserted] = Pending().emplace(hwnd, r);
    if (!inserted) {
      // The union can cover untouched ground: (0, 0, 10, 10) and (90, 90, 100, 100) become (0, 0,
      // 100, 100).
      RECT& p = it->second;
      p.left = std::min(p.left, r.left);
      p.top = std::min(p.top, r.top);
      p.right = std::max(p.right, r.right);
      p.bottom = std::max(p.bottom, r.bottom);
    }
    // One timer serves all windows until WindowDcFlushAll clears the flag. Without an application
    // object no timer is started, and the rectangle waits for ReleaseDC or a direct flush.
    if (!g_flushQueued && QCoreApplication::instance()) {
      g_flushQueued = true;
      QTimer::singleShot(0, [] { WindowDcFlushAll(); });
    }
  }
};

// A DC of the screen: measures only.
class ScreenDcTarget : public DcTarget {
 public:
  PixelSurface* Acquire() override { return nullptr; }
};

// The one DC of each CS_OWNDC window.
std::map<HWND, HDC>& OwnDCs() {
  static std::map<HWND, HDC> own;
  return own;
}

void DropDC(HDC hdc) {
  if (DeviceContextRecord* dc = DcFromHandle(hdc)) {
    // Unregistered before it is freed, so the registry is not left pointing at a deleted record.
    GdiObjectRegistry::Instance().RemoveDC(dc);
    delete dc;
  }
}

// Own DCs of windows that are gone go with them.
void PurgeOwnDCs() {
  for (auto it = OwnDCs().begin(); it != OwnDCs().end();) {
    if (WindowIsLive(it->first)) {
      ++it;
    } else {
      DropDC(it->second);
      it = OwnDCs().erase(it);
    }
  }
}

// A destroyed window's own DC and its changes not yet shown go with it.
void ForgetWindowDCs(HWND hwnd) {
  Pending().erase(hwnd);
  auto own = OwnDCs().find(hwnd);
  if (own == OwnDCs().end()) return;
  DropDC(own->second);
  OwnDCs().erase(own);
}

bool HasOwnDC(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w && w->cls && (w->cls->style & CS_OWNDC);
}

HDC NewWindowDC(HWND hwnd) {
  return RegisterDC(new DeviceContextRecord(std::make_unique<WindowDcTarget>(hwnd)));
}

HDC BeginPaintDC(HWND hwnd, PAINTSTRUCT* ps) {
  HDC hdc = GetDC(hwnd);
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return nullptr;
  // Painting is clipped to the region being painted.
  if (const QRegion* region = WindowPaintRegion(hwnd)) {
    // The region is rebuilt from exclusive right and bottom edges. A rectangle at x 10 of width 5
    // ends at 15, where QRect::right() would say 14.
    SpanRegion clip;
    for (const QRect& r : *region) {
      clip = SpanRegion::Combine(
          clip, SpanRegion::FromRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()),
          SpanRegion::Op::Or);
    }
    dc->St().clip = clip;
    dc->St().hasClip = true;
  }
  return hdc;
}

void EndPaintDC(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return;
  if (DeviceContextRecord* dc = DcFromHandle(ps->hdc)) {
    // A window's own DC outlives ReleaseDC with its state, so the paint clip must come off here or
    // it would limit later drawing.
    dc->St().hasClip = false;
    dc->St().clip = SpanRegion();
  }
  ReleaseDC(hwnd, ps->hdc);
}

// Installed when the program starts.
const bool g_hooksInstalled = (InstallWindowDcHooks(), true);

}  // namespace

void InstallWindowDcHooks() {
  SetPaintDCFactory(&BeginPaintDC, &EndPaintDC);
  SetBackgroundFiller(&FillRect);
  SetWindowGoneHook(&ForgetWindowDCs);
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) return RegisterDC(new DeviceContextRecord(std::make_unique<ScreenDcTarget>()));
  if (!WindowIsLive(hwnd)) return nullptr;
  PurgeOwnDCs();
  if (HasOwnDC(hwnd)) {
    HDC& own = OwnDCs()[hwnd];
    // Covers both the first request and a stored handle that no longer leads to a record.
    if (!DcFromHandle(own)) own = NewWindowDC(hwnd);
    return own;
  }
  return NewWindowDC(hwnd);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !dc->Target()) return 0;
  // A DC is released only under the window it was made for; a mismatch returns 0 and leaves the DC
  // alive.
  if (dc->Target()->Window() != hwnd) return 0;
  if (hwnd) FlushWindow(hwnd);
  auto own = OwnDCs().find(hwnd);
  if (own != OwnDCs().end() && own->second == hdc) return 1;  // kept for the window
  DropDC(hdc);
  return 1;
}

void WindowDcFlushAll() {
  // Cleared first, so that a change made during the flushes can queue another run.
  g_flushQueued = false;
  // The handles are copied because FlushWindow erases from Pending, which would invalidate the
  // iterator of a loop over it.
  std::vector<HWND> windows;
  for (const auto& [hwnd, rect] : Pending()) windows.push_back(hwnd);
  for (HWND hwnd : windows) FlushWindow(hwnd);
}

HWND WindowFromDC(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  DcTarget* target = dc ? dc->Target() : nullptr;
  return target ? target->Window() : nullptr;
}
