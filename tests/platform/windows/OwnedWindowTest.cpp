// An owned top-level window stays usable while its owner is disabled, as a
// dialog must while the modal loop of another dialog disables their owner.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

constexpr int kValue = 1007;
int g_okClicks = 0;

INT_PTR CountingProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) ++g_okClicks;
  return msg == WM_INITDIALOG || msg == WM_COMMAND;
}

TEST(OwnedWindow, StaysUsableWhileItsOwnerIsDisabled) {
  HWND owner = CreateWindowEx(0, RecorderClass(), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  HWND tool = CreateDialogParam(nullptr, "SETTING", owner, CountingProc, 0);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(GetWindow(tool, GW_OWNER), owner);
  auto* edit = qobject_cast<QLineEdit*>(DialogControlWidget(GetDlgItem(tool, kValue)));
  auto* ok = qobject_cast<QPushButton*>(DialogControlWidget(GetDlgItem(tool, IDOK)));
  ASSERT_TRUE(edit && ok);
  edit->setFocus();
  QWidget* form = WindowWidget(tool);
  ASSERT_EQ(form->focusWidget(), edit);
  // A control the program disabled stays so throughout.
  EnableWindow(GetDlgItem(tool, IDCANCEL), FALSE);

  g_okClicks = 0;
  EnableWindow(owner, FALSE);
  EXPECT_FALSE(WindowWidget(owner)->isEnabled());
  EXPECT_TRUE(IsWindowEnabled(tool));
  EXPECT_TRUE(form->isEnabled());
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_EQ(form->focusWidget(), edit);  // the owned window keeps its focus
  ok->click();
  EXPECT_EQ(g_okClicks, 1);
  EXPECT_FALSE(DialogControlWidget(GetDlgItem(tool, IDCANCEL))->isEnabledTo(form));

  // A window made while the owner is disabled is usable once shown.
  HWND later = CreateDialogParam(nullptr, "SETTING", owner, CountingProc, 0);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(WindowWidget(later)->isEnabled());
  // An owned window disabled in its own right stays disabled.
  EnableWindow(later, FALSE);

  EnableWindow(owner, TRUE);
  EXPECT_TRUE(WindowWidget(owner)->isEnabled());
  EXPECT_TRUE(form->isEnabled());
  EXPECT_FALSE(WindowWidget(later)->isEnabled());
  EXPECT_FALSE(IsWindowEnabled(later));
  EXPECT_FALSE(DialogControlWidget(GetDlgItem(tool, IDCANCEL))->isEnabledTo(form));
  EnableWindow(owner, FALSE);
  EXPECT_FALSE(WindowWidget(later)->isEnabled());
  EnableWindow(owner, TRUE);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(tool));
  EXPECT_FALSE(IsWindow(later));
}

}  // namespace
