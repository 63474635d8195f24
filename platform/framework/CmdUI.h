// The class library's command-update record: a menu item, a toolbar button
// or any other user-interface element asks the command routing, through
// OnCmdMsg with CN_UPDATE_COMMAND_UI, whether its command is enabled,
// checked and what it reads; an update handler answers by calling the
// record's operations. The base record keeps what it was told, so that the
// element (or a test) reads it back afterwards.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// The codes of OnCmdMsg: a command, and a command-update request (the
// extra data is then the CCmdUI record).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdUI {
 public:
  explicit CCmdUI(UINT id = 0) : m_nID(id) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(bool on = true) {
    enabled_ = on;
    enableChanged_ = true;
  }
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1) { check_ = check; }
  virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
  virtual void SetText(const char* text) { text_ = text ? text : ""; }

  bool IsEnabled() const { return enabled_; }
  // Whether any handler decided on the enabled state.
  bool EnableChanged() const { return enableChanged_; }
  int GetCheck() const { return check_; }
  const std::string& GetText() const { return text_; }

  UINT m_nID;

 private:
  bool enabled_ = true;
  bool enableChanged_ = false;
  int check_ = 0;
  std::string text_;
};
