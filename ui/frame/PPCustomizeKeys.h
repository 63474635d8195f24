// CPPCustomizeKeys: the "Keyboard" page of the options (dialog 23234,
// template resources/dialogs/options/KEYBOARD.ui). It lists every command of the
// main menu ("File | Edit | Copy" and its keys after a tab, one row per
// key, "---" for a command without one), shows the selected row's key in
// the hot-key field, and lets the user assign a typed key to the command
// (a key belongs to one command only: its old owner loses it), remove a
// key and reset both tables to the program's own. Plain letters and
// digits (alone or with Shift) go to the alpha table, every other key to
// the main table. The hot-key field is a CHotKeyCtrl2: the page looks up
// the owner of each key as it is pressed, from the field's notification
// that follows the key. The page works on the live tables; Apply saves them and
// rewrites the menu's key texts. A command holds at most 10 keys: an
// eleventh is refused with a message.
//
// Ownership: the page owns its window and, when it had to make one, the
// main table; the tables it is given stay the caller's. User-interface
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/HotKeyCtrl2.h"
#include "ui/frame/AccelArray.h"

// Controls of the page.
enum : int {
  kKeysAssign = 3,
  kKeysRemove = 4,
  kKeysRemoveOnly = 1013,
  kKeysReset = 1014,
  kKeysHotKey = 1298,
  kKeysList = 1305,
  kKeysNote = 1306,
  kKeysCommand = 1307,
};
constexpr unsigned kKeyboardPageId = 23234;
constexpr int kMostKeysPerCommand = 10;

class CPPCustomizeKeys {
 public:
  struct Row {
    std::string text;  // "<menu path> | <item>\t<key text>"
    ACCEL2 record;     // the row's key (key 0 for a command without one)
  };

  // The menu whose commands are listed and the two live tables; without a
  // main table the page makes "Custom Accelerators" itself.
  CPPCustomizeKeys(HMENU menu, CAccelArray* main, CAccelArray* alpha);
  ~CPPCustomizeKeys();
  CPPCustomizeKeys(const CPPCustomizeKeys&) = delete;
  CPPCustomizeKeys& operator=(const CPPCustomizeKeys&) = delete;

  // Opens the page as a window of its own (tests and scripted use); null
  // when the template cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create(HWND owner);
  // Makes the page's window as a hidden child of the options sheet
  // (ui/options/KeyboardOptionsPage.h); null when it cannot be made.
  HWND CreateAsPage(HWND sheet);
  // Called each time the page's tables change (the sheet's Apply follows).
  void SetModifiedHook(std::function<void()> hook) { modifiedHook_ = std::move(hook); }
  HWND GetSafeHwnd() const { return window_; }

  bool OnInitDialog();
  bool OnSetActive() { return true; }
  // Saves and rebuilds both tables and rewrites the menu's key texts.
  bool OnApply();
  bool IsModified() const { return modified_; }

  const std::vector<Row>& GetRows() const { return rows_; }
  // The first row whose text begins with the text; -1.
  // Only the tests call it; defined in tests/support/probes.
  int FindRow(const std::string& text) const;
  void SelectRow(int index);
  int GetSelectedRow() const;
  // The command id of the buttons and notifications.
  void OnCommand(int id, int code);

 private:
  static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void FillList();
  void Walk(HMENU menu, const std::string& prefix);
  void OnHotKeyChanged();
  // Assign (remove false) or Remove (remove true) with the selected row.
  void AssignOrRemove(bool remove);
  void Reset();
  // The first row with the key and the same Shift, Ctrl and Alt; -1.
  int FindOwner(WORD key, WORD fVirt) const;
  void ReadHotKey(WORD* key, int* modifiers) const;

  HMENU menu_;
  CAccelArray* main_;
  CAccelArray* alpha_;
  std::unique_ptr<CAccelArray> ownMain_;
  std::vector<Row> rows_;
  void MarkModified();

  HWND window_ = nullptr;
  bool modified_ = false;
  CHotKeyCtrl2 hotKey_;
  std::function<void()> modifiedHook_;
};
