#include "platform/windows/ToolTips.h"

#include <QToolTip>
#include <QWidget>

#include "platform/windows/WindowInternals.h"

namespace {

std::string& Shown() {
  static std::string text;
  return text;
}

}  // namespace

void ShowToolTipText(HWND window, POINT client, const char* text) {
  const WindowState* state = window ? WindowLookup(window) : nullptr;
  QWidget* widget = window ? WindowWidget(window) : nullptr;
  if (!widget || !state || !text || !*text) {
    HideToolTip();
    return;
  }
  if (Shown() == text && QToolTip::isVisible()) return;
  Shown() = text;
  const QPoint at(static_cast<int>(client.x), static_cast<int>(client.y) + state->menuBand + 20);
  QToolTip::showText(widget->mapToGlobal(at), QString::fromUtf8(text), widget);
}

void HideToolTip() {
  Shown().clear();
  QToolTip::hideText();
}

std::string CurrentToolTipText() { return Shown(); }

void SetControlToolTip(HWND control, const char* text) {
  if (QWidget* widget = control ? WindowWidget(control) : nullptr)
    widget->setToolTip(QString::fromUtf8(text ? text : ""));
}
