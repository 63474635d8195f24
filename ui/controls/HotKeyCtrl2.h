// CHotKeyCtrl2: the hot-key control that tells its parent about every key
// message it receives. For WM_KEYDOWN, WM_KEYUP and WM_CHAR the control
// first handles the message as usual (so the shown combination is up to
// date), then sends its parent WM_NOTIFY with wParam 0 and an NMHDR whose
// sender is the control's window, whose id is 0 and whose code is the
// message's number (256, 257 or 258): the keyboard page reacts to each
// stroke while the user types a shortcut. The object belongs to its
// creator. User-interface thread only.
#pragma once

#include "platform/dialogs/HotKeyControl.h"

class CHotKeyCtrl2 : public CHotKeyCtrl {
 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
