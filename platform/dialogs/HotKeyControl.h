// The hot-key control: a field that shows one key combination and takes
// the next one typed into it (a key with Shift, Ctrl and Alt as they are
// held; the modifier keys alone change nothing). A typed key tells the
// parent with WM_COMMAND EN_CHANGE. User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"
#include "platform/windows/WinTypes.h"

constexpr const char* kHotKeyControlClass = "msctls_hotkey32";

// wParam MAKEWORD(virtual key, modifiers); the answer of HKM_GETHOTKEY
// has the same form.
constexpr UINT HKM_SETHOTKEY = 0x0401;
constexpr UINT HKM_GETHOTKEY = 0x0402;

// Modifier bits of the control.
constexpr BYTE HOTKEYF_SHIFT_BIT = 0x01;
constexpr BYTE HOTKEYF_CONTROL_BIT = 0x02;
constexpr BYTE HOTKEYF_ALT_BIT = 0x04;

// Registers the class (once); true when it is there.
bool RegisterHotKeyControlClass();
// The text the control shows for a key and modifiers ("Ctrl+Shift+F2",
// "None" for no key).
std::string HotKeyText(int vk, int modifiers);

// The class library's wrapper of the control: a CWnd made as a child of
// any window (Create) or taken over from a dialog's control
// (SubclassDlgItem). Key messages reach WindowProc, whose base handling
// updates the shown combination.
class CHotKeyCtrl : public CWnd {
 public:
  // False when the window cannot be made or the object holds one.
  // Only the tests call it; defined in tests/support/probes.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  // False when the dialog has no such control or the object holds one.
  bool SubclassDlgItem(int id, HWND dialog);
  // The key (virtual key, 0 for none) and the HOTKEYF_ modifier bits.
  // Only the tests call it; defined in tests/support/probes.
  void SetHotKey(WORD vk, WORD modifiers) const;
  // Only the tests call it; defined in tests/support/probes.
  void GetHotKey(WORD* vk, WORD* modifiers) const;
};
