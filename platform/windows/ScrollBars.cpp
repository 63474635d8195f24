#include "platform/windows/ScrollBars.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

namespace {

QScrollBar* BarOf(HWND window, int bar) {
  if (bar != SB_CTL || !IsWindow(window)) return nullptr;
  return qobject_cast<QScrollBar*>(DialogControlWidget(window));
}

// Sends one scroll message of the bar to its dialog.
void Report(HWND control, WORD code, int position) {
  QScrollBar* bar = BarOf(control, SB_CTL);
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

// The record of a window's own bar; null for SB_CTL and unknown windows.
WindowState::OwnScrollBar* OwnBarOf(HWND window, int bar) {
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  WindowState* w = WindowLookup(window);
  return w ? &w->scroll[bar] : nullptr;
}

}  // namespace

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL) {
  if (auto* own = OwnBarOf(window, bar)) {
    own->minimum = minimum;
    own->maximum = maximum;
    own->position = std::clamp(own->position, minimum, std::max(minimum, maximum));
    return TRUE;
  }
  QScrollBar* b = BarOf(window, bar);
  if (!b) return FALSE;
  QSignalBlocker quiet(b);
  b->setRange(minimum, maximum);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  if (auto* own = OwnBarOf(window, bar)) {
    if (minimum) *minimum = own->minimum;
    if (maximum) *maximum = own->maximum;
    return TRUE;
  }
  QScrollBar* b = BarOf(window, bar);
  if (!b) return FALSE;
  if (minimum) *minimum = b->minimum();
  if (maximum) *maximum = b->maximum();
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL) {
  if (auto* own = OwnBarOf(window, bar)) {
    int previous = own->position;
    own->position = std::clamp(position, own->minimum, std::max(own->minimum, own->maximum));
    return previous;
  }
  QScrollBar* b = BarOf(window, bar);
  if (!b) return 0;
  int previous = b->value();
  QSignalBlocker quiet(b);
  b->setValue(position);
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  if (auto* own = OwnBarOf(window, bar)) return own->position;
  QScrollBar* b = BarOf(window, bar);
  return b ? b->value() : 0;
}

void ConnectScrollBarControl(HWND control) {
  QScrollBar* bar = BarOf(control, SB_CTL);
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
