/*
 * Checks the message box helpers without showing a box, because MessageBoxScript answers each one
 * and records what it would have shown. A test may push an answer, calls a helper and reads the
 * record back. The script is shared state, so the fixture clears it around each test, and a test
 * that shows several boxes clears it between them. Real windows are made only to check which
 * window becomes the owner and where the focus goes.
 */
#include "core/AppMessageBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ProductCaption.h"
#include "core/SystemError.h"
#include "platform/windows/FocusCapture.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

namespace {

class AppMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }

  // Expects exactly one recorded box. With none it returns an empty record, so the test fails on
  // its comparisons and does not read the front of an empty vector.
  static MessageBoxRecord Only() {
    std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? MessageBoxRecord{} : shown.front();
  }
};

TEST_F(AppMessageBoxTest, EmptyCaptionReadsTheProductNameAndBoxesAreTaskModal) {
  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(AppMessageBox("Save changes?", "", MB_YESNO | MB_ICONQUESTION), IDNO);
  MessageBoxRecord box = Only();
  EXPECT_EQ(box.caption, "Lumaform 7");
  EXPECT_EQ(box.text, "Save changes?");
  // The caller never passes MB_TASKMODAL. The helper adds it to the given style.
  EXPECT_EQ(box.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
  EXPECT_EQ(box.buttons, (std::vector<int>{IDYES, IDNO}));

  MessageBoxScript::Clear();
  AppMessageBox("x", nullptr, MB_OK);
  EXPECT_EQ(Only().caption, "Lumaform 7");

  MessageBoxScript::Clear();
  std::string longCaption(300, 'c');
  AppMessageBox("x", longCaption.c_str(), MB_OK);
  // A long caption is cut to 199 characters and not refused.
  EXPECT_EQ(Only().caption, std::string(199, 'c'));
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(AppMessageBoxTest, OwnerIsThePopupAboveTheFocusAndGetsTheFocusBack) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "AppMessageBoxTestWindow";
  RegisterClassEx(&wc);
  HWND dialog = CreateWindowEx(0, wc.lpszClassName, "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
  HWND pane = CreateWindowEx(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, dialog,
                             nullptr, nullptr, nullptr);
  HWND edit = CreateWindowEx(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, pane,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(dialog && pane && edit);
  // The focus goes to the innermost window, two levels down, so the search for the owner has to
  // climb past the pane to reach the popup.
  SetFocus(edit);
  EXPECT_EQ(GetFocusPopupWindow(), dialog);

  AppMessageBox("text", "caption", MB_OK);
  EXPECT_EQ(Only().owner, dialog);
  // After the box closes, the focus is on the owner and not on the edit that had it before.
  EXPECT_EQ(GetFocus(), dialog);

  // Destroying the popup also destroys its children, so the window that had the focus is gone too.
  DestroyWindow(dialog);
  SetFocus(nullptr);
  EXPECT_EQ(GetFocusPopupWindow(), nullptr);
}

TEST_F(AppMessageBoxTest, SystemErrorBoxesComposeTheSystemText) {
  SetProductCaption("Lumaform");
  std::string noFile = GetSystemErrorText(2);

  ShowFileOpenError("/tmp/a.lm", 2, MB_OK);
  MessageBoxRecord box = Only();
  EXPECT_EQ(box.text,
            "There was a problem opening the file:\n\n/tmp/a.lm\n\n"
            "The error message from Windows was:\n\n" +
                noFile);
  EXPECT_EQ(box.caption, "Lumaform");
  EXPECT_EQ(box.owner, nullptr);

  MessageBoxScript::Clear();
  ShowFileWriteError(nullptr, 2, MB_OK);
  // Without a path the lead-in is left out as well, and only the system's text remains.
  EXPECT_EQ(Only().text, noFile);

  MessageBoxScript::Clear();
  ShowSystemError("Saving", 2, MB_OK);
  EXPECT_EQ(Only().text, "Saving: " + noFile);

  // The box text is cut to 399 characters.
  MessageBoxScript::Clear();
  std::string longPath(600, 'p');
  ShowFileWriteError(longPath.c_str(), 2, MB_OK);
  EXPECT_EQ(Only().text.size(), 399u);
  // The caption outlives the test, and others expect the default one, so it is reset here.
  SetProductCaption(nullptr);
}

}  // namespace
