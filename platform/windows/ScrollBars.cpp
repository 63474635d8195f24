#include "platform/windows/ScrollBars.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cstring>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/HostWidget.h"
#include "platform/windows/WindowInternals.h"

QScrollBar* ScrollBarWidgetOf(HWND window, int bar) {
  if (bar != SB_CTL || !IsWindow(window)) return nullptr;
  return qobject_cast<QScrollBar*>(DialogControlWidget(window));
}

// The record of a window's own bar; null for SB_CTL and unknown windows.
WindowState::OwnScrollBar* WindowOwnScrollBarOf(HWND window, int bar) {
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  WindowState* w = WindowLookup(window);
  return w ? &w->scroll[bar] : nullptr;
}

namespace {

// Sends one scroll message of the bar to its dialog.
void Report(HWND control, WORD code, int position) {
  QScrollBar* bar = ScrollBarWidgetOf(control, SB_CTL);
  HWND dialog = GetParent(control);
  if (!bar || !dialog) return;
  UINT msg = bar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
  SendMessage(dialog, msg, MAKEWPARAM(code, static_cast<WORD>(position)),
              reinterpret_cast<LPARAM>(control));
}

WORD CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    default:
      return SB_THUMBTRACK;
  }
}

// The class names of the controls, whose widgets scroll themselves.
bool IsControlClass(const char* name) {
  for (const char* control :
       {kButtonClass, kEditClass, kComboBoxClass, kListBoxClass, kStaticClass, "ScrollBar"})
    if (name && strcasecmp(name, control) == 0) return true;
  return false;
}

// A window's own bar tells its window what the user did, as a control
// tells its dialog, with no control handle.
void ConnectOwnBar(HWND window, QScrollBar* bar) {
  const UINT msg = bar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [window, bar, msg](int action) {
    if (action == QAbstractSlider::SliderNoAction || !IsWindow(window)) return;
    const int position = bar->sliderPosition();
    const WORD code = CodeOf(action);
    SendMessage(window, msg, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    if (IsWindow(window) && code != SB_THUMBTRACK)
      SendMessage(window, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(position)), 0);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [window, bar, msg] {
    if (!IsWindow(window)) return;
    const int position = bar->sliderPosition();
    SendMessage(window, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
    if (IsWindow(window))
      SendMessage(window, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(position)), 0);
  });
}

// The own bar's widget shows the record's range and position; the window
// sets the bar's position itself after a scroll message, as on Windows.
void ShowOwnBar(const WindowState::OwnScrollBar& own) {
  if (!own.widget) return;
  QSignalBlocker quiet(own.widget);
  own.widget->setRange(own.minimum, std::max(own.minimum, own.maximum));
  own.widget->setValue(own.position);
}

}  // namespace

void WindowMakeOwnScrollBars(WindowState* w, const char* className) {
  if (!w || !w->widget || IsControlClass(className)) return;
  const struct {
    int bar;
    DWORD style;
    Qt::Orientation orientation;
  } bars[] = {{SB_HORZ, WS_HSCROLL, Qt::Horizontal}, {SB_VERT, WS_VSCROLL, Qt::Vertical}};
  for (const auto& b : bars) {
    if (!(w->style & b.style) || w->scroll[b.bar].widget) continue;
    auto* bar = new QScrollBar(b.orientation, w->widget);
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::NoFocus);
    w->scroll[b.bar].widget = bar;
    ConnectOwnBar(w->handle, bar);
    ShowOwnBar(w->scroll[b.bar]);
    bar->show();
  }
  WindowPlaceOwnScrollBars(w);
}

int WindowOwnScrollBarThickness(const WindowState* w, int bar) {
  if (!w || (bar != SB_HORZ && bar != SB_VERT) || !w->scroll[bar].widget) return 0;
  return w->scroll[bar].widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void WindowPlaceOwnScrollBars(WindowState* w) {
  if (!w || !w->widget) return;
  const int width = w->rect.right - w->rect.left;
  const int height = w->rect.bottom - w->rect.top;
  const int across = WindowOwnScrollBarThickness(w, SB_VERT);
  const int down = WindowOwnScrollBarThickness(w, SB_HORZ);
  // A top-level window's client area starts below its menu band.
  const int top = w->parent ? 0 : w->menuBand;
  if (QScrollBar* h = w->scroll[SB_HORZ].widget) {
    h->setGeometry(0, top + height - down, std::max(width - across, 0), down);
    h->raise();
  }
  if (QScrollBar* v = w->scroll[SB_VERT].widget) {
    // The vertical bar runs down to the bottom edge, so that no corner is
    // left unpainted where the two meet.
    v->setGeometry(width - across, top, across, height);
    v->raise();
  }
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL) {
  if (auto* own = WindowOwnScrollBarOf(window, bar)) {
    own->minimum = minimum;
    own->maximum = maximum;
    own->position = std::clamp(own->position, minimum, std::max(minimum, maximum));
    ShowOwnBar(*own);
    return TRUE;
  }
  QScrollBar* b = ScrollBarWidgetOf(window, bar);
  if (!b) return FALSE;
  QSignalBlocker quiet(b);
  b->setRange(minimum, maximum);
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL) {
  if (auto* own = WindowOwnScrollBarOf(window, bar)) {
    int previous = own->position;
    own->position = std::clamp(position, own->minimum, std::max(own->minimum, own->maximum));
    ShowOwnBar(*own);
    return previous;
  }
  QScrollBar* b = ScrollBarWidgetOf(window, bar);
  if (!b) return 0;
  int previous = b->value();
  QSignalBlocker quiet(b);
  b->setValue(position);
  return previous;
}

void ConnectScrollBarControl(HWND control) {
  QScrollBar* bar = ScrollBarWidgetOf(control, SB_CTL);
  if (!bar) return;
  // Qt has moved the slider when it reports the action; the value follows
  // right after, so the message carries the slider's new position.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [control, bar](int action) {
    if (action == QAbstractSlider::SliderNoAction) return;
    int position = bar->sliderPosition();
    bar->setValue(position);
    WORD code = CodeOf(action);
    Report(control, code, position);
    if (code != SB_THUMBTRACK) Report(control, SB_ENDSCROLL, position);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [control, bar] {
    Report(control, SB_THUMBPOSITION, bar->sliderPosition());
    Report(control, SB_ENDSCROLL, bar->sliderPosition());
  });
}
