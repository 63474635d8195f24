#include "platform/windows/ControlKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/windows/HostWidget.h"
#include "platform/windows/InputTranslation.h"
#include "platform/windows/Menus.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

namespace {

ControlKeyTranslator g_translator = nullptr;

ControlKeyUse UseOf(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget))
    return line->isReadOnly() ? ControlKeyUse::ReadOnlyText : ControlKeyUse::Text;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    return plain->isReadOnly() ? ControlKeyUse::ReadOnlyText : ControlKeyUse::Text;
  if (auto* rich = qobject_cast<QTextEdit*>(widget))
    return rich->isReadOnly() ? ControlKeyUse::ReadOnlyText : ControlKeyUse::Text;
  if (qobject_cast<QAbstractSpinBox*>(widget)) return ControlKeyUse::Text;
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
    return ControlKeyUse::Text;
  return ControlKeyUse::Other;
}

// The window a widget belongs to: its own or its nearest parent's.
HWND WindowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (HWND hwnd = WindowFromWidget(w)) return hwnd;
  return nullptr;
}

bool IsModifierKey(int vk) {
  return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LWIN || vk == VK_RWIN ||
         vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

// Watches every key press of the application for those of controls.
class ControlKeyFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !g_translator) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A window's own keys go through the message queue (HostWidget); a key
    // passed on to the parents of its widget was offered already.
    if (!widget || widget != QApplication::focusWidget() || dynamic_cast<HostWidget*>(widget) ||
        QApplication::activePopupWidget())
      return false;
    HWND control = WindowOf(widget);
    if (!control) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int vk = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool alt = key->modifiers() & Qt::AltModifier;
    if (vk == 0 || IsModifierKey(vk) || ControlKeepsKey(UseOf(widget), vk, ctrl, alt)) return false;
    if (alt && !ctrl) {
      HWND root = GetAncestor(control, GA_ROOT);
      if (!root || !GetMenu(root)) return false;
      InputFromKey(control, key);
      return true;
    }
    return InputOfferKeyNow(control, key, g_translator);
  }
};

}  // namespace

ControlKeyTranslator SetControlKeyTranslator(ControlKeyTranslator translator) {
  static ControlKeyFilter* filter = nullptr;
  if (!filter && translator && qApp) {
    filter = new ControlKeyFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
  const ControlKeyTranslator before = g_translator;
  g_translator = translator;
  return before;
}

bool ControlKeepsKey(ControlKeyUse use, int vk, bool ctrl, bool alt) {
  if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB) return true;
  if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
      vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT)
    return !alt || vk == VK_UP || vk == VK_DOWN;
  if (alt || (vk >= VK_F1 && vk <= VK_F24)) return false;
  switch (use) {
    case ControlKeyUse::Text:
      return !ctrl || vk == 'A' || vk == 'C' || vk == 'V' || vk == 'X' || vk == 'Z' || vk == 'Y' ||
             vk == VK_INSERT || vk == VK_DELETE || vk == VK_BACK;
    case ControlKeyUse::ReadOnlyText:
      return ctrl ? vk == 'A' || vk == 'C' || vk == VK_INSERT : vk == VK_SPACE;
    case ControlKeyUse::Other:
      break;
  }
  return !ctrl && vk == VK_SPACE;
}
