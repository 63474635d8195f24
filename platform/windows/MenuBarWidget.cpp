/*
 * Shows menu records as Qt menus and turns the user's choices into window messages. Rebuild makes
 * the bar's entries from the record but leaves its pop-ups empty; when one is about to show, the
 * window first gets the chance to update the record, which FillQtMenu then copies into the QMenu.
 * openCount_ rises on show and falls on hide, and holds back a rebuild that would delete a menu in
 * use. Opening by position, by key and choosing by id follow the same path, relying on the show
 * and hide signals to set and clear open_.
 */
#include "platform/windows/MenuBarWidget.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <cctype>

#include "platform/windows/MenuRecord.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"

namespace {

constexpr UINT kGreyFlags = MF_GRAYED | MF_DISABLED;

QString ItemText(const MenuItem& item) {
  return QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size()));
}

// Posting lets the command run from the message loop instead of inside Qt's signal. The id is cut
// to 16 bits, so 0x12345 would arrive as 0x2345.
void PostCommand(HWND owner, UINT id) {
  if (owner) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

// The mnemonic letter of a text ('&' before it; "&&" is a plain '&'), upper
// case; 0 when it has none.
int Mnemonic(const std::string& text) {
  // The bound leaves an '&' in last place without effect. In "A && &B" the pair at 2 and 3 is
  // skipped whole, and the '&' at 5 gives 'B'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::toupper(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

// The enabled action with the id in the menu or its sub-menus.
QAction* FindAction(QMenu* menu, UINT id) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu()) {
      if (QAction* found = FindAction(sub, id)) return found;
    } else if (!action->isSeparator() && action->isEnabled() && action->data().isValid() &&
               action->data().toUInt() == id) {
      return action;
    }
  }
  return nullptr;
}

// QMenu::clear removes the actions but not the QMenu children that addMenu created, so repeated
// fills would pile them up. Deletion is deferred because a fill can run inside a signal of these
// menus.
void DropSubMenus(QMenu* target) {
  for (QMenu* child : target->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->deleteLater();
  }
}

}  // namespace

void FillQtMenu(QMenu* target, HMENU menu, HWND owner, void (*choose)(HWND owner, UINT id)) {
  target->clear();
  DropSubMenus(target);
  MenuRecord* record = MenuLookup(menu);
  if (!record) return;
  // Separators count as positions too, so i matches what GetSubMenu and WM_INITMENUPOPUP expect.
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const MenuItem& item = record->items[i];
    if (item.flags & MF_SEPARATOR) {
      target->addSeparator();
      continue;
    }
    if (item.flags & MF_POPUP) {
      QMenu* sub = target->addMenu(ItemText(item));
      sub->menuAction()->setEnabled(!(item.flags & kGreyFlags));
      HMENU popup = item.popup;
      const int position = static_cast<int>(i);
      // Filled at once as well as on opening, so that FindAction can reach commands in sub-menus
      // that were never shown.
      FillQtMenu(sub, popup, owner, choose);
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, position, owner, choose] {
        if (owner)
          SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                      MAKELPARAM(static_cast<WORD>(position), 0));
        // The owner may have changed the record while handling the message, so the contents are
        // read again.
        FillQtMenu(sub, popup, owner, choose);
      });
      continue;
    }
    QAction* action = target->addAction(ItemText(item));
    action->setData(item.id);
    action->setEnabled(!(item.flags & kGreyFlags));
    if (!item.tip.empty()) {
      action->setToolTip(QString::fromStdString(item.tip));
      target->setToolTipsVisible(true);
    }
    if (item.flags & MF_CHECKED) {
      // Qt ignores setChecked on an action that is not checkable. A click toggles Qt's mark but
      // not the record's, and the next fill restores the record's state.
      action->setCheckable(true);
      action->setChecked(true);
    }
    // Copied out because the lambda outlives item, which is a reference into a vector that may
    // change.
    const UINT id = item.id;
    QObject::connect(action, &QAction::triggered, action,
                     [owner, id, choose] { choose(owner, id); });
  }
}

MenuBarWidget::MenuBarWidget(HWND window, HMENU menu, QWidget* parent)
    : QMenuBar(parent), window_(window), menu_(menu) {
  // Keeps the bar a widget inside the window, even where the platform has a menu bar of its own.
  setNativeMenuBar(false);
  setFocusPolicy(Qt::NoFocus);
}

void MenuBarWidget::Rebuild() {
  if (openCount_ > 0) {
    pendingRebuild_ = true;
    return;
  }
  pendingRebuild_ = false;
  for (QAction* action : actions()) {
    // clear() does not delete the pop-ups, which are children of the bar.
    if (QMenu* menu = action->menu()) menu->deleteLater();
  }
  clear();
  MenuRecord* record = MenuLookup(menu_);
  if (!record) return;
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const MenuItem& item = record->items[i];
    if (item.flags & MF_SEPARATOR) {
      addSeparator();
      continue;
    }
    if (item.flags & MF_POPUP) {
      QMenu* popup = addMenu(ItemText(item));
      popup->menuAction()->setEnabled(!(item.flags & kGreyFlags));
      const int position = static_cast<int>(i);
      connect(popup, &QMenu::aboutToShow, this,
              [this, popup, position] { OnPopupAboutToShow(popup, nullptr, position); });
      connect(popup, &QMenu::aboutToHide, this, [this, popup] {
        if (openCount_ > 0) --openCount_;
        if (open_ == popup) {
          open_ = nullptr;
          openMenu_ = nullptr;
        }
        // Run from the event loop, once the pop-up has finished hiding. If another pop-up has
        // opened by then, Rebuild just marks itself pending again.
        if (pendingRebuild_ && openCount_ == 0) QTimer::singleShot(0, this, [this] { Rebuild(); });
      });
      continue;
    }
    QAction* action = addAction(ItemText(item));
    action->setData(item.id);
    action->setEnabled(!(item.flags & kGreyFlags));
    const UINT id = item.id;
    HWND window = window_;
    connect(action, &QAction::triggered, this, [window, id] { PostCommand(window, id); });
  }
}

// Counts the pop-up as open before any message goes out: a handler that calls DrawMenuBar then
// only sets pendingRebuild_, and popup stays alive for the fill below.
void MenuBarWidget::OnPopupAboutToShow(QMenu* popup, HMENU, int position) {
  ++openCount_;
  // The window sets grey and check marks, texts and recent files first.
  SendMessage(window_, WM_INITMENU, reinterpret_cast<WPARAM>(menu_), 0);
  HMENU sub = GetSubMenu(menu_, position);
  if (sub)
    SendMessage(window_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub),
                MAKELPARAM(static_cast<WORD>(position), 0));
  // Looked up again, since the WM_INITMENUPOPUP handler may have replaced or removed the sub-menu;
  // a null one leaves the pop-up empty.
  sub = GetSubMenu(menu_, position);
  FillQtMenu(popup, sub, window_, &PostCommand);
  open_ = popup;
  openMenu_ = sub;
}

bool MenuBarWidget::OpenPopup(int position) {
  MenuRecord* record = MenuLookup(menu_);
  if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
    return false;
  // The last pop-up has closed but its timer has not fired yet; rebuilding now brings the actions
  // back in step with the record.
  if (pendingRebuild_ && openCount_ == 0) Rebuild();
  // The bar's actions follow the record's items one for one.
  const QList<QAction*> list = actions();
  if (position >= list.size()) return false;
  QAction* action = list[position];
  QMenu* popup = action->menu();
  if (!popup || !action->isEnabled()) return false;
  // Hiding clears open_ through aboutToHide, so a non-null open_ afterwards means the new pop-up
  // was shown. A rebuild set off here waits for the event loop, so action and popup stay valid.
  CloseMenus();
  setActiveAction(action);
  if (!open_) popup->popup(mapToGlobal(actionGeometry(action).bottomLeft()));
  return open_ != nullptr;
}

bool MenuBarWidget::OpenByKey(int key) {
  MenuRecord* record = MenuLookup(menu_);
  if (!record) return false;
  const int wanted = std::toupper(key & 0xFF);
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const MenuItem& item = record->items[i];
    // Greyed items are passed over, so a later enabled item with the same letter can still answer.
    if (Mnemonic(item.text) != wanted || (item.flags & kGreyFlags)) continue;
    if (item.flags & MF_POPUP) return OpenPopup(static_cast<int>(i));
    if (!(item.flags & MF_SEPARATOR)) {
      PostCommand(window_, item.id);
      return true;
    }
  }
  return false;
}

HMENU MenuBarWidget::OpenMenu() const { return open_ ? openMenu_ : nullptr; }

bool MenuBarWidget::Choose(UINT id) {
  if (!open_) return false;
  // Must come before CloseMenus, which resets open_. The action itself survives the hiding and can
  // be triggered afterwards.
  QAction* action = FindAction(open_, id);
  if (!action) return false;
  CloseMenus();
  action->trigger();
  return true;
}

void MenuBarWidget::CloseMenus() {
  if (QMenu* menu = open_) menu->hide();
  for (QAction* action : actions()) {
    if (QMenu* menu = action->menu(); menu && menu->isVisible()) menu->hide();
  }
}
