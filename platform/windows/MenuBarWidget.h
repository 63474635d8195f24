// The Qt side of menus: the menu bar of a top-level window, and the filling
// of a Qt pop-up from a menu record just before it opens. Platform layer
// only.
#pragma once

#include <QMenuBar>
#include <QPointer>

#include "platform/windows/WinTypes.h"

class QMenu;

// Fills a Qt menu from the record: texts ('&' mnemonics, a tab before the
// shortcut text), grey and check marks, separators, and pop-ups that send
// WM_INITMENUPOPUP to the owner and fill themselves when they open. A
// chosen item calls choose with its id.
void FillQtMenu(QMenu* target, HMENU menu, HWND owner, void (*choose)(HWND owner, UINT id));

class MenuBarWidget : public QMenuBar {
 public:
  MenuBarWidget(HWND window, HMENU menu, QWidget* parent);

  HMENU Menu() const { return menu_; }
  // Rebuilds the bar's items from the record; while a pop-up is open the
  // rebuild waits until it closes.
  void Rebuild();
  // Opens the pop-up at a position of the bar, as a click on it would;
  // true when it opened.
  bool OpenPopup(int position);
  // Opens the pop-up whose mnemonic is the key (any case); true when one
  // opened.
  bool OpenByKey(int key);
  // The record of the pop-up open now; null when none.
  HMENU OpenMenu() const;
  // Chooses an enabled command of the open pop-up, as a click would: the
  // menu closes and WM_COMMAND is posted. False when the open pop-up has
  // no such enabled item.
  bool Choose(UINT id);
  void CloseMenus();

 private:
  void OnPopupAboutToShow(QMenu* popup, HMENU sub, int position);

  HWND window_;
  HMENU menu_;
  bool pendingRebuild_ = false;
  int openCount_ = 0;
  QPointer<QMenu> open_;
  HMENU openMenu_ = nullptr;
};
