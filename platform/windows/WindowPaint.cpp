/*
 * Tracks which parts of each window need repainting and carries a paint from invalidation to the
 * screen. Invalidating adds to a window's update region, lists the window as dirty and wakes the
 * queue; WindowNextToPaint then picks a window for WM_PAINT. BeginPaint moves the update region
 * into the paint region and has the background erased, and EndPaint closes the paint and pushes
 * the backing image to the widget. The two must be paired, because a window marked as painting is
 * passed over until EndPaint. Device contexts and real brushes are reached through hooks that may
 * be unset.
 */
#include "platform/windows/WindowPaint.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <atomic>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/windows/HostWidget.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"

RECT WindowRectOf(const QRect& r) {
  // Computed from the width and height because QRect::right() is one less than the exclusive edge:
  // x 10 with width 30 gives right 40, where right() says 39.
  return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

namespace {

HDC (*g_beginPaint)(HWND, PAINTSTRUCT*) = nullptr;
void (*g_endPaint)(HWND, const PAINTSTRUCT*) = nullptr;
int (*g_fillRect)(HDC, const RECT*, HBRUSH) = nullptr;

// The windows that were given something to paint since they last painted.
// The search for the next window to paint walks the whole window tree; it
// runs at every pass of the message pump, also when nothing waits, so it
// first looks only at these.
std::mutex g_dirtyLock;
std::unordered_set<HWND> g_dirty;
// Of those, the ones that were hidden when last looked at, and the count of
// visibility changes then: they need no look while nothing was shown.
std::unordered_set<HWND> g_hiddenDirty;
unsigned long long g_hiddenAt = 0;
std::atomic<unsigned long long> g_visibilityChanges{0};

// A handle sits in at most one of the two sets. One already known as hidden is not added again,
// since WindowNextToPaint moves it back as soon as the visibility count changes.
void NoteDirty(HWND hwnd) {
  std::lock_guard<std::mutex> guard(g_dirtyLock);
  if (!g_hiddenDirty.count(hwnd)) g_dirty.insert(hwnd);
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRect ClientArea(const WindowState* w) {
  return QRect(0, 0, WindowClientWidth(w), WindowClientHeight(w));
}

// The classic default colours of the system colour indexes (0x00RRGGBB).
QRgb SystemColour(int index) {
  static const QRgb colours[] = {
      0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
      0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
      0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
      0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};
  if (index < 0 || index >= static_cast<int>(sizeof(colours) / sizeof(colours[0]))) return 0;
  return colours[index];
}

// A class background of (HBRUSH)(COLOR_x + 1): the system colour index, or
// -1 for a real brush.
int SystemColourIndexOf(HBRUSH brush) {
  auto v = reinterpret_cast<std::uintptr_t>(brush);
  // The upper bound matches the 31 entries of the colour table. A brush value of 6 gives index 5,
  // white; null and 32 both give -1.
  return (v >= 1 && v <= 31) ? static_cast<int>(v - 1) : -1;
}

// Lists a window before its children, and the children from the top of the z-order down, which is
// the order in which waiting windows are served.
void CollectPaintOrder(HWND hwnd, std::vector<HWND>* out) {
  out->push_back(hwnd);
  if (WindowState* w = WindowLookup(hwnd)) {
    std::vector<HWND> children = w->children;
    for (HWND c : children) CollectPaintOrder(c, out);
  }
}

// Leaves out hwnd itself; RedrawWindow puts it first in its list.
void Descendants(HWND hwnd, std::vector<HWND>* out) {
  if (WindowState* w = WindowLookup(hwnd)) {
    for (HWND c : w->children) {
      out->push_back(c);
      Descendants(c, out);
    }
  }
}

void Validate(WindowState* w, const QRegion& region) {
  w->update -= region;
  // The erase request lasts while some of the region is left. Once nothing is, it must go too, or
  // a later paint would erase without having been asked.
  if (w->update.isEmpty()) w->eraseNeeded = false;
}

// A control window's Qt widget (a list, an edit, a button) paints itself,
// not through WM_PAINT: invalidating the window asks it to paint again, a
// scrolled list through its viewport, where its rows are drawn.
void UpdateQtControls(WindowState* w) {
  if (!w->widget || !IsWindowVisible(w->handle)) return;
  for (QWidget* child : w->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A nested HostWidget stands for a window with its own record and update region, so it is not
    // treated as a control's widget.
    if (dynamic_cast<HostWidget*>(child)) continue;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(child))
      area->viewport()->update();
    else
      child->update();
  }
}

}  // namespace

void SetPaintDCFactory(HDC (*begin)(HWND, PAINTSTRUCT*), void (*end)(HWND, const PAINTSTRUCT*)) {
  g_beginPaint = begin;
  g_endPaint = end;
}

void SetBackgroundFiller(int (*fill)(HDC, const RECT*, HBRUSH)) { g_fillRect = fill; }

QImage* WindowBackingImage(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w ? &w->image : nullptr;
}

// The stride counts pixels, not bytes. Parts of the rectangle outside the image leave their
// destination pixels untouched, and the result is still TRUE.
BOOL CopyWindowPixels(HWND hwnd, const RECT& rect, DWORD* pixels, int stride) {
  const QImage* image = WindowBackingImage(hwnd);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (!image || !pixels || width <= 0 || height <= 0 || stride < width) return FALSE;
  const QImage shown = image->format() == QImage::Format_RGB32
                           ? *image
                           : image->convertToFormat(QImage::Format_RGB32);
  const int x0 = std::max(rect.left, 0);
  const int x1 = std::min(rect.right, shown.width());
  const int y0 = std::max(rect.top, 0);
  const int y1 = std::min(rect.bottom, shown.height());
  for (int y = y0; y < y1 && x0 < x1; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(shown.constScanLine(y)) + x0;
    // The destination is offset by what was clipped away: with rect.left -2, x0 is 0 and writing
    // starts at the third pixel of the row. The top byte is forced to 0xFF so that every copied
    // pixel is opaque.
    DWORD* to = pixels + static_cast<std::ptrdiff_t>(y - rect.top) * stride + (x0 - rect.left);
    for (int x = x0; x < x1; ++x) *to++ = static_cast<DWORD>(*from++) | 0xFF000000u;
  }
  return TRUE;
}

QWidget* WindowWidget(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w ? w->widget : nullptr;
}

HWND WindowFromWidget(QWidget* widget) {
  auto* host = dynamic_cast<HostWidget*>(widget);
  // The handle is looked up as well, because a widget can still exist when its window's record is
  // gone.
  if (!host || !WindowLookup(host->Handle())) return nullptr;
  return host->Handle();
}

void WindowFlush(HWND hwnd, const RECT* rect) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !w->widget || !w->widget->isVisible()) return;
  QRect r = rect ? ToQRect(*rect) & ClientArea(w) : ClientArea(w);
  // The record's coordinates start below the menu band and the widget's above it: with a band of
  // 20, client row 0 is widget row 20. Unlike update(), repaint() draws before it returns.
  if (!r.isEmpty()) w->widget->repaint(r.translated(0, w->menuBand));
}

const QRegion* WindowPaintRegion(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return (w && w->painting) ? &w->paintRegion : nullptr;
}

// A region wholly outside the client area changes nothing, not even the erase flag. The flag is
// only ever set here, so an earlier erase request survives a later call without one. A hidden
// window still collects its region but does not wake the queue.
void WindowInvalidateRegion(WindowState* w, const QRegion& region, bool erase) {
  QRegion r = region & ClientArea(w);
  if (r.isEmpty()) return;
  w->update |= r;
  NoteDirty(w->handle);
  if (erase) w->eraseNeeded = true;
  if (IsWindowVisible(w->handle)) QueueWake();
}

LRESULT WindowEraseBackground(HWND hwnd, HDC hdc) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !w->cls->background) return 0;
  int index = SystemColourIndexOf(w->cls->background);
  if (index >= 0) {
    if (w->image.isNull()) return 1;
    QPainter painter(&w->image);
    // Inside a paint the update region has already been emptied, so the clip comes from the paint
    // region; outside one the whole client area is filled.
    QRegion region = w->painting ? w->paintRegion : QRegion(ClientArea(w));
    painter.setClipRegion(region);
    painter.fillRect(ClientArea(w), QColor::fromRgb(SystemColour(index)));
    return 1;
  }
  if (!g_fillRect || !hdc) return 0;
  RECT client = WindowRectOf(ClientArea(w));
  return g_fillRect(hdc, &client, w->cls->background) ? 1 : 0;
}

void WindowNoteVisibilityChange() { ++g_visibilityChanges; }

HWND WindowNextToPaint(HWND filter) {
  // Windows with nothing to paint (or gone) leave the list; when no window
  // of it may paint now, none of the tree may. One that may is the answer
  // when it is the only one; otherwise the tree's order decides.
  HWND only = nullptr;
  int candidates = 0;
  {
    std::lock_guard<std::mutex> guard(g_dirtyLock);
    // The count is read before any visibility test. A change arriving during the scan therefore
    // differs from the stored value next time, and the hidden windows are looked at again.
    const unsigned long long changes = g_visibilityChanges.load();
    if (changes != g_hiddenAt) {
      g_dirty.insert(g_hiddenDirty.begin(), g_hiddenDirty.end());
      g_hiddenDirty.clear();
      g_hiddenAt = changes;
    }
    for (auto it = g_dirty.begin(); it != g_dirty.end();) {
      const HWND h = *it;
      WindowState* w = WindowLookup(h);
      if (!w || (w->update.isEmpty() && !w->internalPaint)) {
        // Dropping the window loses nothing, as NoteDirty lists it again when it next gets
        // something to paint.
        it = g_dirty.erase(it);
        continue;
      }
      if (!IsWindowVisible(h)) {
        g_hiddenDirty.insert(h);
        it = g_dirty.erase(it);
        continue;
      }
      // A window that is being painted or fails the filter stays listed, because it may qualify on
      // a later call.
      ++it;
      if (w->painting || !WindowMatchesFilter(h, filter)) continue;
      only = h;
      ++candidates;
    }
  }
  if (candidates == 0) return nullptr;
  if (candidates == 1) return only;
  // The lock is released by now, so it covers only the scan of the sets. The walk meets clean and
  // hidden windows too, hence the same tests again.
  std::vector<HWND> order;
  for (HWND top : WindowTopLevels()) CollectPaintOrder(top, &order);
  for (HWND h : order) {
    WindowState* w = WindowLookup(h);
    if (!w || w->painting || (w->update.isEmpty() && !w->internalPaint)) continue;
    if (!IsWindowVisible(h) || !WindowMatchesFilter(h, filter)) continue;
    return h;
  }
  return nullptr;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  // A null handle invalidates every live window and always asks for erasing, whatever the erase
  // argument says.
  if (!hwnd) {
    for (HWND h : WindowAll()) {
      if (WindowState* w = WindowLookup(h)) WindowInvalidateRegion(w, ClientArea(w), true);
    }
    return TRUE;
  }
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  WindowInvalidateRegion(w, rect ? QRegion(ToQRect(*rect)) : QRegion(ClientArea(w)), erase);
  UpdateQtControls(w);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  Validate(w, rect ? QRegion(ToQRect(*rect)) : QRegion(ClientArea(w)));
  // Only validating the whole window cancels a requested internal paint; a rectangle leaves it
  // waiting.
  if (!rect) w->internalPaint = false;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  // WM_PAINT is sent directly instead of waiting for the queue. The painting test keeps a call
  // made between BeginPaint and EndPaint from starting a nested paint.
  if ((!w->update.isEmpty() || w->internalPaint) && !w->painting && IsWindowVisible(hwnd)) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  // The layer cannot read the drawing layer's regions: a region redraws the
  // whole client area, which covers it.
  QRegion area = (rect && !region) ? QRegion(ToQRect(*rect)) : QRegion(ClientArea(w));
  std::vector<HWND> targets{hwnd};
  if (flags & RDW_ALLCHILDREN) Descendants(hwnd, &targets);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  for (HWND h : targets) {
    WindowState* t = WindowLookup(h);
    if (!t) continue;
    POINT o{0, 0};
    ClientToScreen(h, &o);
    // The area is in hwnd's client coordinates and is shifted through the screen into each
    // target's. With origins (100,100) and (130,140) the shift is (-30,-40), so a left edge of 50
    // becomes 20 in the child.
    QRegion local = area.translated(origin.x - o.x, origin.y - o.y);
    if (flags & RDW_INVALIDATE) {
      WindowInvalidateRegion(t, local, (flags & RDW_ERASE) && !(flags & RDW_NOERASE));
      if (flags & RDW_INTERNALPAINT) {
        t->internalPaint = true;
        // Needed even after the invalidation above, which returns before listing the window when
        // the area misses its client area.
        NoteDirty(h);
        if (IsWindowVisible(h)) QueueWake();
      }
    } else if (flags & RDW_VALIDATE) {
      Validate(t, local);
      if (flags & RDW_NOERASE) t->eraseNeeded = false;
      if (flags & RDW_NOINTERNALPAINT) t->internalPaint = false;
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // A paint handler may destroy windows further down the list; UpdateWindow looks each handle up
    // afresh and skips those.
    for (HWND h : targets) UpdateWindow(h);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !ps) return nullptr;
  std::memset(ps, 0, sizeof(*ps));
  bool erase = w->eraseNeeded;
  w->paintRegion = w->update & ClientArea(w);
  // The update region is emptied before any handler runs, so whatever is invalidated during the
  // paint gathers for the next WM_PAINT instead of being lost.
  w->update = QRegion();
  w->eraseNeeded = false;
  w->internalPaint = false;
  w->painting = true;
  ps->rcPaint =
      w->paintRegion.isEmpty() ? RECT{0, 0, 0, 0} : WindowRectOf(w->paintRegion.boundingRect());
  // The device context must exist before the erase message, which carries it in wParam.
  ps->hdc = g_beginPaint ? g_beginPaint(hwnd, ps) : nullptr;
  if (erase) {
    LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
    // fErase stays TRUE when the handler returned 0, telling the program that the background is
    // still to be erased. The record is not touched after the message, whose handler could have
    // destroyed the window.
    ps->fErase = erased ? FALSE : TRUE;
  }
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  // The device context is handed back before the lookup, so this happens even if the window was
  // destroyed during its paint.
  if (g_endPaint) g_endPaint(hwnd, ps);
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  w->painting = false;
  w->paintRegion = QRegion();
  // An empty rcPaint gives an empty rectangle, and WindowFlush then repaints nothing.
  WindowFlush(hwnd, &ps->rcPaint);
  return TRUE;
}

COLORREF GetSysColor(int index) {
  QRgb c = SystemColour(index);
  // COLORREF holds red in the low byte, the reverse of QRgb: index 2, 0x99B4D1, is returned as
  // 0xD1B499.
  return static_cast<COLORREF>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}
