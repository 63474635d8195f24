// The user's steps in the design-style dialog for the tests that drive it:
// picking a name from the names box's list, as the list reports it.
#pragma once

#include <gtest/gtest.h>

#include "layers/StylePropsDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"

inline void ChooseStyleName(HWND dialog, const char* name) {
  const LRESULT index =
      SendDlgItemMessage(dialog, kStyleNameCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(name));
  ASSERT_GE(index, 0) << name;
  SendDlgItemMessage(dialog, kStyleNameCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kStyleNameCombo, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, kStyleNameCombo)));
}
