/*
 * Keeps each window's own record (rectangle, style bits, list of children) and its Qt widget in
 * step, in both directions. Calls such as SetWindowPos and ShowWindow write the record first and
 * then drive the widget, while WindowGeometryFromWidget carries a change that began in Qt back
 * into the record and reports it by message. The record's rectangle is the client area before
 * scroll bars are taken off, relative to the parent's client area for a child; the menu band is
 * added only for widget and screen coordinates. A message handler may destroy the window, so the
 * record is looked up again by handle before it is used after a SendMessage.
 */
#include "platform/windows/WindowPosition.h"

#include <utility>

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/windows/HostWidget.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Puts a window at a new place in its siblings' z-order.
void Restack(WindowState* w, HWND insertAfter) {
  // Top-level windows stand in no parent's list, so only Qt's stacking changes, and every
  // insertAfter but HWND_BOTTOM raises the window to the top.
  if (!w->parent) {
    if (!w->widget) return;
    if (insertAfter == HWND_BOTTOM) {
      w->widget->lower();
    } else {
      w->widget->raise();
    }
    return;
  }
  WindowState* p = WindowLookup(w->parent);
  if (!p) return;
  // The list runs from the top of the z-order to the bottom. The window is taken out before the
  // search, so its handle stays in the list once and the iterator found below is valid: moving A
  // behind C in {A, B, C} gives {B, C} and then {B, C, A}.
  auto& c = p->children;
  c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
  if (insertAfter == HWND_BOTTOM) {
    c.push_back(w->handle);
    if (w->widget) w->widget->lower();
  } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
             insertAfter == HWND_NOTOPMOST) {
    c.insert(c.begin(), w->handle);
    if (w->widget) w->widget->raise();
  } else {
    auto it = std::find(c.begin(), c.end(), insertAfter);
    // An insertAfter that is no sibling, or is the window itself, is not found and counts as
    // HWND_TOP.
    if (it == c.end()) {
      c.insert(c.begin(), w->handle);
      if (w->widget) w->widget->raise();
      WindowPlaceOwnScrollBars(p);
      return;
    }
    c.insert(it + 1, w->handle);
    WindowState* above = WindowLookup(insertAfter);
    if (w->widget && above && above->widget) w->widget->stackUnder(above->widget);
  }
  // The parent's own scroll bars lie outside its client area, above every
  // child.
  WindowPlaceOwnScrollBars(p);
}

// A widget inside another has no minimised or maximised state of its own. Minimised is tested
// first, since Qt can hold both states for a window that was maximised before it was minimised.
WPARAM SizeKindOf(const QWidget* widget) {
  if (!widget->isWindow()) return SIZE_RESTORED;
  if (widget->isMinimized()) return SIZE_MINIMIZED;
  if (widget->isMaximized()) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// Clears both bits before setting one, so a window never has both. IsIconic and IsZoomed read
// these bits and do not ask the widget.
void NoteSizeKind(WindowState* w, WPARAM kind) {
  w->sizeKind = kind;
  w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  if (kind == SIZE_MAXIMIZED) w->style |= WS_MAXIMIZE;
  if (kind == SIZE_MINIMIZED) w->style |= WS_MINIMIZE;
}

// The enabled top-level windows among the widget's Qt descendants: owned
// windows are Qt children of their owner's widget.
void CollectEnabledWindows(QWidget* parent, std::vector<QPointer<QWidget>>& out) {
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child) continue;
    // The walk goes down through controls but stops at a window: once that window carries the
    // disabled mark, Qt's own walk does not reach what lies below it.
    if (child->isWindow()) {
      if (child->isEnabled()) out.emplace_back(child);
    } else {
      CollectEnabledWindows(child, out);
    }
  }
}

// Qt disables every widget below a disabled one, owned top-level windows
// included, while an owned window stays usable when its owner is disabled
// (a modal dialog disables its owner). Qt's walk passes over widgets that
// already carry the disabled mark, so the enabled windows below get the
// mark for the moment of the change and lose it again afterwards: they,
// their controls and their focus are left as they were.
void DisableKeepingOwnedWindows(QWidget* widget) {
  // setEnabled delivers change events, and a handler may delete one of these windows; its QPointer
  // then turns null and the last loop passes over it.
  std::vector<QPointer<QWidget>> kept;
  CollectEnabledWindows(widget, kept);
  for (QPointer<QWidget>& window : kept) window->setAttribute(Qt::WA_Disabled, true);
  widget->setEnabled(false);
  for (QPointer<QWidget>& window : kept) {
    if (window) window->setAttribute(Qt::WA_Disabled, false);
  }
}

// A top-level window made while its owner was disabled took the owner's
// disabled state from Qt; its own state is what counts.
void EnableTopLevelByItsOwnState(WindowState* w) {
  if (w->parent || !w->widget || (w->style & WS_DISABLED)) return;
  // This works even while the owner is still disabled, because Qt ties only widgets that are not
  // windows to their parent's state.
  if (!w->widget->isEnabled()) w->widget->setEnabled(true);
}

// Commands left out here, such as SW_MINIMIZE and SW_SHOWMINNOACTIVE, show the window without
// activating it.
bool ActivatingCommand(int command) {
  return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED ||
         command == SW_RESTORE || command == SW_SHOWDEFAULT || command == SW_SHOWMINIMIZED;
}

// The menu band of the window a child sits in; 0 for a top-level window.
int ParentBand(const WindowState* w) {
  if (!w->parent) return 0;
  const WindowState* p = WindowLookup(w->parent);
  return p ? p->menuBand : 0;
}

}  // namespace

// Turns the recorded client area into widget geometry. With a band of 25, a child at (10, 20) gets
// its widget at (10, 45), and a top-level client area of 400 by 300 at (100, 125) gets a 400 by
// 325 widget at (100, 100).
QRect WindowWidgetRect(const WindowState* w) {
  const RECT& r = w->rect;
  if (w->parent) return QRect(r.left, r.top + ParentBand(w), Width(r), Height(r));
  return QRect(r.left, r.top - w->menuBand, Width(r), Height(r) + w->menuBand);
}

void WindowSetMenuBand(HWND hwnd, int band) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || w->parent || band == w->menuBand) return;
  // The new band must be stored before the loop, as WindowWidgetRect reads it from the parent. The
  // children move so that they keep their client coordinates, and the top-level widget keeps its
  // size: the client area gives up the rows. A 325-row widget whose band goes from 0 to 25 is left
  // with 300.
  w->menuBand = std::max(band, 0);
  for (HWND child : w->children) {
    WindowState* c = WindowLookup(child);
    if (c && c->widget) c->widget->setGeometry(WindowWidgetRect(c));
  }
  if (w->widget) {
    WindowGeometryFromWidget(hwnd);
  }
}

// The vertical bar takes from the width and, below, the horizontal one from the height. A bar
// thicker than the window gives 0, never a negative size.
int WindowClientWidth(const WindowState* w) {
  return std::max(Width(w->rect) - WindowOwnScrollBarThickness(w, SB_VERT), 0);
}

int WindowClientHeight(const WindowState* w) {
  return std::max(Height(w->rect) - WindowOwnScrollBarThickness(w, SB_HORZ), 0);
}

void WindowResizeImage(WindowState* w) {
  // Done before the early return, so the bars are placed even when the image keeps its size.
  WindowPlaceOwnScrollBars(w);
  QSize size(WindowClientWidth(w), WindowClientHeight(w));
  if (w->image.size() == size && !w->image.isNull()) return;
  // With no area there is nothing to paint, so the pending update goes too. When the window grows
  // again the old image is null and the whole new area becomes invalid.
  if (size.isEmpty()) {
    w->image = QImage();
    w->update = QRegion();
    return;
  }
  QImage old = w->image;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Starts with everything invalid and takes away what the old picture still covers. Growing from
  // 100 by 50 to 120 by 50 leaves only columns 100 to 119 to paint; with CS_HREDRAW the whole
  // image is painted again.
  QRegion invalid(0, 0, size.width(), size.height());
  if (!old.isNull()) {
    QPainter painter(&image);
    painter.drawImage(0, 0, old);
    bool widthChanged = old.width() != size.width();
    bool heightChanged = old.height() != size.height();
    bool redrawAll = ((w->cls->style & CS_HREDRAW) && widthChanged) ||
                     ((w->cls->style & CS_VREDRAW) && heightChanged);
    if (!redrawAll) invalid -= QRegion(0, 0, old.width(), old.height());
  }
  w->image = image;
  // An update region left from a larger size is cut down, so no paint is asked for outside the
  // image.
  w->update &= QRegion(0, 0, size.width(), size.height());
  if (!invalid.isEmpty()) WindowInvalidateRegion(w, invalid, true);
}

void WindowGeometryFromWidget(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !w->widget) return;
  QRect g = w->widget->geometry();
  // The record holds the client area: below a top-level window's menu band,
  // or a child's place inside its parent's client area.
  if (w->parent) {
    g.translate(0, -ParentBand(w));
  } else {
    // QRect::bottom() is the last row inside, so bottom() + 1 gives height 0. A widget of 20 rows
    // at y 100 with a band of 25 gets top 120, not 125, and the height does not go negative.
    g.setTop(std::min(g.top() + w->menuBand, g.bottom() + 1));
  }
  RECT now{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
  WPARAM kind = SizeKindOf(w->widget);
  bool moved = now.left != w->rect.left || now.top != w->rect.top;
  // A change of size kind counts as sizing even when the rectangle is the same, so minimising or
  // maximising is always reported without SWP_NOSIZE.
  bool sized =
      Width(now) != Width(w->rect) || Height(now) != Height(w->rect) || kind != w->sizeKind;
  if (!moved && !sized) return;
  w->rect = now;
  NoteSizeKind(w, kind);
  WindowResizeImage(w);
  WINDOWPOS pos{
      hwnd,
      nullptr,
      now.left,
      now.top,
      Width(now),
      Height(now),
      SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0u : SWP_NOMOVE) | (sized ? 0u : SWP_NOSIZE)};
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

BOOL ShowWindow(HWND hwnd, int command) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  if (show != wasVisible) {
    // Sent before WS_VISIBLE changes, so the handler still finds the old visibility.
    SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if ((w = WindowLookup(hwnd)) == nullptr) return wasVisible;
  }
  if (show) {
    w->style |= WS_VISIBLE;
    WindowNoteVisibilityChange();
    EnableTopLevelByItsOwnState(w);
  } else {
    w->style &= ~WS_VISIBLE;
    WindowNoteVisibilityChange();
  }
  QWidget* widget = w->widget;
  // A message-only window keeps the style bit set above, but its widget is not shown.
  if (widget && !w->messageOnly) {
    if (!show) {
      widget->hide();
    } else if (!widget->isWindow()) {
      widget->show();
    } else if (command == SW_SHOWMAXIMIZED) {
      widget->showMaximized();
    } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
               command == SW_SHOWMINNOACTIVE) {
      widget->showMinimized();
    } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
      widget->showNormal();
    } else {
      // The other commands, SW_SHOW among them, leave the widget's minimised or maximised state as
      // it is.
      widget->show();
    }
  }
  // Showing or hiding a widget delivers Qt events at once, and their handlers may destroy the
  // window.
  if ((w = WindowLookup(hwnd)) == nullptr) return wasVisible;
  if (widget && widget->isWindow()) {
    if (show && ActivatingCommand(command)) {
      widget->activateWindow();
      WindowActivate(hwnd, true);
    } else if (!show) {
      WindowActivate(hwnd, false);
    }
  }
  // A shown window, or a child of it that waited while it was hidden, may
  // have something to paint.
  if (WindowLookup(hwnd) != nullptr && show) QueueWake();
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || w->messageOnly) return FALSE;
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!w->parent) return TRUE;
    // A parent whose record is gone ends the loop, and the window counts as not visible.
    w = WindowLookup(w->parent);
  }
  return FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  // The present values stand in for those the flags tell to ignore, so the handler of
  // WM_WINDOWPOSCHANGING gets a full rectangle and the comparison below finds no change.
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = Width(w->rect);
    pos.cy = Height(w->rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if ((w = WindowLookup(hwnd)) == nullptr) return FALSE;
  }
  // Clamped after the message, since the handler may have put in a negative size as well as the
  // caller.
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);
  bool moved = pos.x != w->rect.left || pos.y != w->rect.top;
  bool sized = pos.cx != Width(w->rect) || pos.cy != Height(w->rect);
  // Lets WM_WINDOWPOSCHANGED tell what stayed the same: a MoveWindow that keeps the size arrives
  // with SWP_NOSIZE.
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  if (moved || sized) {
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    // The record changes first, so the widget's own resize event finds
    // nothing new to report.
    if (w->widget) w->widget->setGeometry(WindowWidgetRect(w));
    if (sized) WindowResizeImage(w);
  }
  // From here pos.flags counts rather than the argument, so the handler can also change the
  // stacking and the visibility.
  if (!(pos.flags & SWP_NOZORDER)) Restack(w, pos.hwndInsertAfter);
  // Acts only when the visibility really changes, and showing wins when both flags are given.
  // WM_SHOWWINDOW and activation belong to ShowWindow and do not happen here.
  if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    WindowNoteVisibilityChange();
    EnableTopLevelByItsOwnState(w);
    if (w->widget && !w->messageOnly) w->widget->show();
    QueueWake();
  } else if ((pos.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    WindowNoteVisibilityChange();
    if (w->widget) w->widget->hide();
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, WindowClientWidth(w), WindowClientHeight(w)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !point) return FALSE;
  // Each rectangle is relative to the parent's client area, so adding the corners up to the
  // top-level window gives screen coordinates. Point (5, 5) in a child at (10, 20) of a window at
  // (100, 125) becomes (115, 150).
  while (w) {
    point->x += w->rect.left;
    point->y += w->rect.top;
    w = w->parent ? WindowLookup(w->parent) : nullptr;
  }
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  if (!point) return FALSE;
  POINT origin{0, 0};
  if (!ClientToScreen(hwnd, &origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreenAsInput(HWND hwnd, POINT* point) {
  if (!point) return FALSE;
  WindowState* w = WindowLookup(hwnd);
  QWidget* widget = w ? WindowWidget(hwnd) : nullptr;
  if (!widget) return ClientToScreen(hwnd, point);
  // Widget coordinates begin at the top of the menu band, so client row 0 is widget row menuBand;
  // ScreenToClientAsInput takes the band off again.
  const QPoint global = widget->mapToGlobal(QPoint(point->x, point->y + w->menuBand));
  *point = POINT{global.x(), global.y()};
  return TRUE;
}

BOOL ScreenToClientAsInput(HWND hwnd, POINT* point) {
  if (!point) return FALSE;
  WindowState* w = WindowLookup(hwnd);
  QWidget* widget = w ? WindowWidget(hwnd) : nullptr;
  if (!widget) return ScreenToClient(hwnd, point);
  const QPoint local = widget->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{local.x(), local.y() - w->menuBand};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !rect) return FALSE;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // A top-level window's rectangle takes in its menu bar.
  *rect = RECT{origin.x, origin.y - (w->parent ? 0 : w->menuBand), origin.x + Width(w->rect),
               origin.y + Height(w->rect)};
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // The window is already in the state asked for, so no message is sent.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (!enable) {
    // Lets the window end a mouse capture or another mode while it is still enabled.
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    if ((w = WindowLookup(hwnd)) == nullptr) return FALSE;
    w->style |= WS_DISABLED;
  } else {
    w->style &= ~WS_DISABLED;
  }
  if (w->widget) {
    if (enable) {
      w->widget->setEnabled(true);
    } else {
      DisableKeepingOwnedWindows(w->widget);
    }
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  // Looks at the window's own bit only; a disabled parent does not count.
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return (w && (w->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return (w && (w->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}

namespace {

bool HoldsScreenPoint(HWND hwnd, POINT screen) {
  RECT r{};
  if (!IsWindowVisible(hwnd) || !GetWindowRect(hwnd, &r)) return false;
  // Right and bottom lie outside, so two windows that touch at x 100 do not both hold that column.
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

BOOL FindTopLevel(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<std::pair<POINT, HWND>*>(lParam);
  if (GetParent(hwnd) == nullptr && HoldsScreenPoint(hwnd, search->first)) {
    search->second = hwnd;
    // FALSE ends the enumeration, which makes the first match the result.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND WindowFromPoint(POINT screen) {
  std::pair<POINT, HWND> search{screen, nullptr};
  EnumChildWindows(nullptr, &FindTopLevel, reinterpret_cast<LPARAM>(&search));
  HWND found = search.second;
  // Each round goes one level down. A child is tested only once its parent holds the point, so a
  // part of it that reaches outside the parent is not found.
  while (found) {
    HWND child = GetWindow(found, GW_CHILD);
    HWND next = nullptr;
    for (; child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (HoldsScreenPoint(child, screen)) {
        next = child;
        break;
      }
    }
    if (!next) break;
    found = next;
  }
  return found;
}
