#include "platform/windows/FocusCapture.h"

#include <QApplication>
#include <QWidget>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

namespace {

HWND g_capture = nullptr;
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_mouseWindow = nullptr;

HWND Live(HWND& h) {
  if (h && !WindowIsLive(h)) h = nullptr;
  return h;
}

bool Inside(HWND hwnd, HWND window) { return window && (window == hwnd || IsChild(hwnd, window)); }

}  // namespace

HWND SetCapture(HWND hwnd) {
  HWND previous = Live(g_capture);
  if (!WindowIsLive(hwnd)) return nullptr;
  if (hwnd == previous) return previous;
  g_capture = hwnd;
  if (QWidget* old = previous ? WindowWidget(previous) : nullptr) old->releaseMouse();
  if (QWidget* w = WindowWidget(hwnd); w && w->isVisible()) w->grabMouse();
  if (previous) SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = Live(g_capture);
  g_capture = nullptr;
  if (previous) {
    if (QWidget* w = WindowWidget(previous)) w->releaseMouse();
    SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND GetCapture() { return Live(g_capture); }

HWND WindowTrackedFocus() { return Live(g_focus); }

HWND SetFocus(HWND hwnd) {
  if (hwnd && !WindowIsLive(hwnd)) return nullptr;
  HWND previous = Live(g_focus);
  if (!hwnd && !previous) {
    // The focus may sit in a dialog template's control, which only the
    // toolkit knows of: it goes too.
    HWND shown = GetFocus();
    if (shown)
      if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
    return shown;
  }
  if (hwnd == previous) return previous;
  g_focus = hwnd;
  if (previous) {
    SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (g_focus != hwnd) return previous;  // the handler moved the focus on
  }
  if (!hwnd) {
    if (QWidget* w = previous ? WindowWidget(previous) : nullptr) {
      // The toolkit's focus may sit in a widget inside the window (a
      // template's control): it goes with the window's.
      QWidget* inner = QApplication::focusWidget();
      if (inner && inner != w && w->isAncestorOf(inner)) inner->clearFocus();
      w->clearFocus();
    }
    return previous;
  }
  if (!WindowIsLive(hwnd)) {
    g_focus = nullptr;
    return previous;
  }
  // Qt sends key events to its focus widget, so the two must agree.
  if (QWidget* w = WindowWidget(hwnd)) w->setFocus(Qt::OtherFocusReason);
  SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  if (HWND focus = Live(g_focus)) return focus;
  // A dialog template's controls are the toolkit's own widgets, which do
  // not report their focus here: the child window holding the widget that
  // has the keyboard focus answers for them (a top-level window holding
  // the toolkit's focus itself is no control).
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (HWND window = WindowFromWidget(w)) return ::GetParent(window) ? window : nullptr;
  return nullptr;
}

HWND GetActiveWindow() { return Live(g_active); }

HWND SetActiveWindow(HWND hwnd) {
  if (!WindowIsLive(hwnd)) return nullptr;
  HWND previous = Live(g_active);
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (QWidget* w = WindowWidget(root)) w->activateWindow();
  WindowActivate(root, true);
  return previous;
}

void WindowActivate(HWND hwnd, bool active) {
  if (!WindowIsLive(hwnd)) return;
  HWND previous = Live(g_active);
  if (active) {
    if (previous == hwnd) return;
    g_active = hwnd;
    if (previous) {
      SendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                  reinterpret_cast<LPARAM>(hwnd));
    }
    if (g_active == hwnd && WindowIsLive(hwnd)) {
      SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(previous));
    }
  } else if (previous == hwnd) {
    g_active = nullptr;
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  }
}

void WindowLoseStateBeforeDestroy(HWND hwnd) {
  if (Inside(hwnd, Live(g_capture))) ReleaseCapture();
  if (Inside(hwnd, Live(g_focus))) {
    // The focus falls back to the parent of a child window.
    HWND parent = GetAncestor(hwnd, GA_PARENT);
    SetFocus(parent);
  }
  if (Live(g_active) == hwnd) WindowActivate(hwnd, false);
  if (Inside(hwnd, Live(g_mouseWindow))) g_mouseWindow = nullptr;
}

HWND WindowUnderMouse() { return Live(g_mouseWindow); }

void WindowSetUnderMouse(HWND hwnd) { g_mouseWindow = hwnd; }
