// The states that the menu rules give commands, command by command: whether
// each is enabled or greyed, whether it carries a check mark, and a text
// that replaces its menu text. A rule that sets a state a second time
// overrides the first, so the rules run in their fixed order and the last
// one for a command wins. A command no rule spoke of has no state: its menu
// entry, button or other element is left as it stands.
//
// The same record serves the menu (ApplyToMenu, just before a menu opens)
// and the command-update requests of toolbar buttons (UpdateCmdUI), so that
// a menu entry and a button of one command never disagree. User-interface
// thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/windows/WinTypes.h"

class CCmdUI;

class CCommandStates {
 public:
  struct State {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<std::string> text;
    std::optional<std::string> tip;
  };

  void Enable(UINT id, bool on) { states_[id].enabled = on; }
  void Grey(UINT id) { Enable(id, false); }
  void Check(UINT id, bool on) { states_[id].checked = on; }
  void SetText(UINT id, const std::string& text) { states_[id].text = text; }
  // The entry's tooltip; empty takes it away.
  void SetTip(UINT id, const std::string& tip) { states_[id].tip = tip; }
  // Each id of a zero-terminated list enabled or greyed.
  void EnableList(const UINT* ids, bool on);

  // The command's state; null when no rule spoke of it.
  const State* Find(UINT id) const;
  bool IsEnabled(UINT id) const;
  // Only the tests call it; defined in tests/support/probes.
  bool IsChecked(UINT id) const;
  void Clear() { states_.clear(); }
  bool Empty() const { return states_.empty(); }

  // Writes every state into the menu's entries by command (pop-ups
  // included): greyed or enabled, checked or unchecked, and a new text
  // that keeps the entry's id and flags, and a tooltip. Entries the menu
  // lacks are skipped.
  void ApplyToMenu(HMENU menu) const;
  // Answers a command-update request from the command's state: true when
  // the command has one (the record is then told its enabled and checked
  // state), false when no rule spoke of it.
  bool UpdateCmdUI(CCmdUI* ui) const;

 private:
  std::map<UINT, State> states_;
};
