/*
 * Stands in for the user when menus run without a screen. One static Script holds the switch, a
 * queue of choices and a log: Push fills the queue, and Answer takes from it and logs each tracked
 * menu. The bar functions keep no state here; they find the window's MenuBarWidget and forward to
 * it, giving false or null when there is none.
 */
#include "platform/windows/MenuScript.h"

#include <QGuiApplication>
#include <deque>

#include "platform/windows/MenuBarWidget.h"
#include "platform/windows/WindowInternals.h"

namespace {

struct Script {
  bool enabled = false;
  std::deque<UINT> answers;
  std::vector<MenuScriptRecord> tracked;
};

Script& S() {
  static Script script;
  return script;
}

// The downcast relies on SetMenu, which stores a MenuBarWidget in menuBar.
MenuBarWidget* Bar(HWND window) {
  WindowState* w = WindowLookup(window);
  return w ? static_cast<MenuBarWidget*>(w->menuBar) : nullptr;
}

}  // namespace

void MenuScript::Enable() { S().enabled = true; }
void MenuScript::Disable() { S().enabled = false; }

bool MenuScript::Active() {
  if (S().enabled) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == "offscreen" || platform == "minimal";
}

void MenuScript::Push(UINT id) { S().answers.push_back(id); }

std::vector<MenuScriptRecord> MenuScript::Tracked() { return S().tracked; }

// Leaves the enabled switch as it is.
void MenuScript::Clear() {
  S().answers.clear();
  S().tracked.clear();
}

// Choices are matched to menus by order alone: after Push(5) and Push(7) the first menu gets 5,
// the second 7 and a third 0. The logged copy carries the answer given.
UINT MenuScript::Answer(MenuScriptRecord record) {
  record.answer = 0;
  if (!S().answers.empty()) {
    record.answer = S().answers.front();
    S().answers.pop_front();
  }
  S().tracked.push_back(record);
  return record.answer;
}

bool MenuScript::OpenBarPopup(HWND window, int position) {
  MenuBarWidget* bar = Bar(window);
  return bar && bar->OpenPopup(position);
}

HMENU MenuScript::OpenBarMenu(HWND window) {
  MenuBarWidget* bar = Bar(window);
  return bar ? bar->OpenMenu() : nullptr;
}

bool MenuScript::ChooseBarItem(HWND window, UINT id) {
  MenuBarWidget* bar = Bar(window);
  return bar && bar->Choose(id);
}

void MenuScript::CloseBarMenus(HWND window) {
  if (MenuBarWidget* bar = Bar(window)) bar->CloseMenus();
}
