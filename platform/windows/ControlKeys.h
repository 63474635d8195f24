// The keys typed into the toolkit's own controls (edit boxes, combo boxes,
// lists, buttons of a bar, a pane or a dialog), which reach the control's
// widget rather than the message queue. As a message loop translates a key
// before it dispatches it, such a key is first offered to the program's
// shortcuts, unless the control keeps it for itself (ControlKeepsKey): the
// characters and the editing keys of a text box, every control's own
// navigation. A key the shortcuts take never reaches the control. Alt with a
// key goes to the control's window as a system key, where the menu bar of
// its top-level window takes it by its mnemonic. Keys of an open pop-up (a
// dropped list, a menu) stay its own. User-interface thread only.
#pragma once

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

// Offered the key-down message (hwnd the control's window) of a key typed
// into a control; true when it took the key.
using ControlKeyTranslator = bool (*)(MSG* msg);

// Installs the translator (null: none, controls keep every key); answers the
// one installed before.
ControlKeyTranslator SetControlKeyTranslator(ControlKeyTranslator translator);

// How a control uses the keyboard.
enum class ControlKeyUse {
  Text,          // an edit box, a spin box or an editable combo: typed into
  ReadOnlyText,  // a text shown to read, select and copy
  Other,         // buttons, check boxes, lists, combo boxes, tabs, sliders
};

// Whether a control of the use keeps the key (a VK_ code with the modifiers
// held) for itself, so that no shortcut sees it: Enter, Escape and Tab (they
// have their own ways: default buttons, a bar's apply, the focus order), the
// arrows, Home, End, Page Up and Page Down with any modifier, and Alt with Up
// or Down (a combo's list); a text box also every key without Ctrl or Alt
// but the function keys, and Ctrl with A, C, V, X, Z, Y, Insert, Delete or
// Backspace; a read-only text Space and Ctrl with A, C or Insert; the
// other controls Space.
bool ControlKeepsKey(ControlKeyUse use, int vk, bool ctrl, bool alt);
