/*
 * Shows one shared tip through QToolTip and remembers its text, so that repeated requests do not
 * show it again. A control's own tip is left to its widget and does not touch that record.
 */
#include "platform/windows/ToolTips.h"

#include <QToolTip>
#include <QWidget>

#include "platform/windows/WindowInternals.h"

std::string& ToolTipShownText() {
  static std::string text;
  return text;
}

void ShowToolTipText(HWND window, POINT client, const char* text) {
  const WindowState* state = window ? WindowLookup(window) : nullptr;
  QWidget* widget = window ? WindowWidget(window) : nullptr;
  if (!widget || !state || !text || !*text) {
    HideToolTip();
    return;
  }
  // Qt can close the tip by itself and leave the stored text behind, hence the visibility test.
  // The same text at another point does not move a visible tip.
  if (ToolTipShownText() == text && QToolTip::isVisible()) return;
  ToolTipShownText() = text;
  const QPoint at(static_cast<int>(client.x), static_cast<int>(client.y) + state->menuBand + 20);
  QToolTip::showText(widget->mapToGlobal(at), QString::fromUtf8(text), widget);
}

void HideToolTip() {
  ToolTipShownText().clear();
  QToolTip::hideText();
}

void SetControlToolTip(HWND control, const char* text) {
  if (QWidget* widget = control ? WindowWidget(control) : nullptr)
    widget->setToolTip(QString::fromUtf8(text ? text : ""));
}
