// What an edit box asks of the property bar that owns it: the bar's
// reaction to a changed control, its apply, its apply-immediately setting,
// its focused-control record, its lost-focus handling and the characters
// bound to its items; and what a radio button of the bar tells it. The property-bar base implements
// it; dialogs and tests may too. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CWnd;

class CEditBoxOwner {
 public:
  virtual ~CEditBoxOwner() = default;
  // A control's text changed (every EN_CHANGE of an edit box).
  virtual void Setting(CWnd* control) = 0;
  // The bar's tool applies the bar's settings; code 1026 after a spin,
  // 0 after a lost focus.
  virtual void Apply(CWnd* control, int code) = 0;
  // Edit boxes apply on spin and on losing the focus when this is set.
  virtual bool AppliesImmediately() const = 0;
  // Remembers the control that has the keyboard focus.
  virtual void SetFocusedControl(CWnd* control) = 0;
  // A control lost the focus: applies at once when the bar applies
  // immediately.
  virtual void OnControlKillFocus(CWnd* control) {
    if (AppliesImmediately()) Apply(control, 0);
  }
  // True when one of the bar's items is bound to the character.
  virtual bool HasKeyItem(UINT ch) const {
    (void)ch;
    return false;
  }
  // Receives such a character instead of the edit box.
  virtual void OnKeyItem(UINT ch) { (void)ch; }
  // One of the bar's radio buttons was clicked.
  virtual void OnRadioClick(CWnd* button) { (void)button; }
};

// The bar whose edit box has the keyboard focus; null otherwise.
CEditBoxOwner* GetFocusedBar();
void SetFocusedBar(CEditBoxOwner* bar);
