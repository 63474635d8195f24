// The design-style dialog over the program's style file: an edited value
// checks its property, choosing another style after an edit asks "Style
// has changed. Save it?" once (Yes saves the edit under the name it was
// made for), and OK hands the shown style back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "layers/DesignStyles.h"
#include "layers/StylePropsDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/StyleDialogSteps.h"

namespace {

class StylePropsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    CDesignStyle red("Red");
    red.TextHeight = 2;
    CDesignStyle blue("Blue");
    blue.TextHeight = 4;
    GetDesignStyles() = {red, blue};
    ASSERT_TRUE(SaveStyles());
    GetDesignStyles().clear();
    caller = red;
  }
  void TearDown() override {
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    std::error_code ec;
    std::filesystem::remove(GetDesignStylesPath(), ec);
    GetDesignStyles().clear();
    MessageBoxScript::Clear();
  }
  std::string Text(int id) {
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // The user picks the name from the list.
  void Choose(const char* name) { ChooseStyleName(dialog, name); }
  int Boxes(const char* text) {
    int n = 0;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) n += box.text == text;
    return n;
  }

  CDesignStyle caller;
  HWND dialog = nullptr;
};

constexpr const char* kQuestion = "Style has changed. Save it?";

TEST_F(StylePropsDlgTest, ChoosingAnotherStyleAfterAnEditAsksOnce) {
  caller.Mask = 0;
  CStylePropsDlg props(nullptr, &caller);
  dialog = props.Create();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(kStyleNameCombo), "Red");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kStyleSaveButton)));

  SetDlgItemText(dialog, 1526, "7");
  EXPECT_TRUE(props.IsChanged());
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1521), BST_CHECKED) << "the edited value's box";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kStyleSaveButton)));

  MessageBoxScript::Push(IDNO);
  Choose("Blue");
  EXPECT_EQ(Boxes(kQuestion), 1);
  EXPECT_EQ(Text(1526), "4") << "the chosen style is shown";
  EXPECT_FALSE(props.IsChanged());
  Choose("Red");
  EXPECT_EQ(Boxes(kQuestion), 1) << "no edit, no question";
  EXPECT_EQ(GetStyleByName("Red")->TextHeight, 2.0f) << "No saved nothing";

  // Yes saves the edit under the style it was made for.
  SetDlgItemText(dialog, 1526, "9");
  MessageBoxScript::Push(IDYES);
  Choose("Blue");
  EXPECT_EQ(Boxes(kQuestion), 2);
  GetDesignStyles().clear();
  ASSERT_TRUE(LoadStyles());
  ASSERT_NE(GetStyleByName("Red"), nullptr);
  EXPECT_EQ(GetStyleByName("Red")->TextHeight, 9.0f);
  EXPECT_EQ(GetStyleByName("Blue")->TextHeight, 4.0f);

  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_STREQ(caller.Name, "Blue");
  EXPECT_EQ(caller.TextHeight, 4.0f);
}

}  // namespace
