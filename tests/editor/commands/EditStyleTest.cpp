// The design-style commands that open the style dialog: Edit Style takes
// the current object's style and, with the apply option, puts it back;
// Create New Style starts from "New Style"; copying a style to or from the
// current object applies it as one named undo group. OK keeps a named
// style in the list (a listed name replaced only after the question);
// Cancel records nothing and leaves the style file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/modes/CopyStyleMode.h"
#include "graphics/Graphic.h"
#include "graphics/records/DesignStyle.h"
#include "layers/DesignStyles.h"
#include "layers/StylePropsDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalScript.h"
#include "tests/support/StyleDialogSteps.h"

namespace {

// Runs the style commands against a real style file and a scripted dialog, then compares the
// object, the undo history and the file with their state before. The fixture writes a file that
// holds one style and selects a red square; InDialog then triggers a command and plays the user's
// part in the dialog it opens. Tests that check what was saved empty the list in memory and load
// it again, so that only the file can supply the answer. History is compared by position, against
// a value taken before the command.
CColor6 Rgb(BYTE r, BYTE g, BYTE b) {
  CColor6 colour;
  colour.InitFromCOLORREF(RGB(r, g, b));
  return colour;
}

COLORREF Fill(const CGraphic* g) { return g->FillColor.ToCOLORREF(); }

class EditStyleTest : public BareLayoutEditorTest {
 protected:
  // "Blue" is saved and the list in memory is then emptied, so each test starts with that style in
  // the file only. Its mask holds just the fill colour, so applying it must leave the square's
  // rotation of 0.25 alone.
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    CDesignStyle blue("Blue", true);
    blue.Mask = DS_FILLCOLOR;
    blue.FillColor = Rgb(0, 0, 240);
    GetDesignStyles() = {blue};
    ASSERT_TRUE(SaveStyles());
    GetDesignStyles().clear();
    red = Square("red");
    red->SetFillColor(Rgb(220, 0, 0), 0);
    red->Rotation = 0.25f;
    editor.SelectGraphic(red);
  }
  // The history is a member of this class and is destroyed before the editor of the base class, so
  // the editor's pointer to it has to be cleared here. Removing the file with an error code keeps
  // a failed removal from throwing.
  void TearDown() override {
    history.Clear();
    editor.m_pHistory = nullptr;
    std::error_code ec;
    std::filesystem::remove(GetDesignStylesPath(), ec);
    GetDesignStyles().clear();
    BareLayoutEditorTest::TearDown();
  }
  // Runs the step in the style dialog that the action opens; false when
  // no dialog came.
  bool InDialog(const std::function<void(HWND)>& step, const std::function<void()>& action) {
    // The script must be in place before the action runs and stay alive until it returns. The step
    // has to close the dialog, as a modal dialog holds up the action until then; the steps here
    // end by pressing OK or Cancel.
    bool shown = false;
    ModalScript script([&](HWND dialog) {
      shown = true;
      step(dialog);
    });
    action();
    return shown;
  }
  static void Press(HWND dialog, int id) {
    // SendMessage returns only after the dialog has handled the click, so a step can rely on its
    // effect at once.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // The user types the name: the box reports its edit.
  static void TypeName(HWND dialog, const char* name) {
    SetDlgItemText(dialog, kStyleNameCombo, name);
    // Sent after the text is set, so that a handler reading the box finds the new name.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kStyleNameCombo, CBN_EDITCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, kStyleNameCombo)));
  }
  static std::string Title(HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    return text;
  }

  CActionHistory history;
  CGraphic* red = nullptr;
};

TEST_F(EditStyleTest, EditStyleWithApplyKeepsTheObjectsStyleInTheListAndTheObjectAsItWas) {
  bool applyShownOn = false;
  std::string title;
  const int steps = history.GetPosition();
  ASSERT_TRUE(InDialog(
      [&](HWND dialog) {
        title = Title(dialog);
        applyShownOn = IsWindowVisible(GetDlgItem(dialog, kStyleApplyCheck)) &&
                       IsDlgButtonChecked(dialog, kStyleApplyCheck) == BST_CHECKED;
        // "Red" is not in the list yet, so keeping it replaces nothing.
        TypeName(dialog, "Red");
        Press(dialog, IDOK);
      },
      [&] { EXPECT_EQ(editor.OnCommand(23738, 0), 1); }));
  EXPECT_EQ(title, "Design Style");
  EXPECT_TRUE(applyShownOn) << "the apply option is offered, on, with a current object";

  EXPECT_EQ(Fill(red), RGB(220, 0, 0));
  EXPECT_EQ(red->Rotation, 0.25f);
  EXPECT_STREQ(red->Style.GetName(), "Red");
  // The object looks the same afterwards, but applying its own style under the new name still
  // counts as a step.
  EXPECT_EQ(history.GetPosition(), steps + 1) << "one \"Apply Style\" step";

  GetDesignStyles().clear();
  ASSERT_TRUE(LoadStyles());
  const CDesignStyle* kept = GetStyleByName("Red");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->FillColor.ToCOLORREF(), RGB(220, 0, 0));
  EXPECT_EQ(kept->Rotation, 0.25f);
  // Saving the new style must not drop the one that was already in the file.
  EXPECT_NE(GetStyleByName("Blue"), nullptr);
}

TEST_F(EditStyleTest, AStyleChosenInEditStyleGoesOntoTheObjectAndApplyOffLeavesItAlone) {
  ASSERT_TRUE(InDialog(
      [&](HWND dialog) {
        ChooseStyleName(dialog, "Blue");
        Press(dialog, IDOK);
      },
      [&] { editor.OnCommand(23738, 0); }));
  EXPECT_EQ(Fill(red), RGB(0, 0, 240));
  EXPECT_EQ(red->Rotation, 0.25f) << "the style carries only the fill";
  EXPECT_TRUE(MessageBoxScript::Shown().empty()) << "an unchanged listed style asks nothing";

  // Taken before the fill is put back, so the equality at the end also requires that SetFillColor
  // called with 0 records no step.
  const int steps = history.GetPosition();
  // Red again, because the first half left the square blue and a wrongly applied "Blue" would not
  // show.
  red->SetFillColor(Rgb(220, 0, 0), 0);
  ASSERT_TRUE(InDialog(
      [&](HWND dialog) {
        ChooseStyleName(dialog, "Blue");
        CheckDlgButton(dialog, kStyleApplyCheck, BST_UNCHECKED);
        Press(dialog, IDOK);
      },
      [&] { editor.OnCommand(23738, 0); }));
  EXPECT_EQ(Fill(red), RGB(220, 0, 0));
  EXPECT_EQ(history.GetPosition(), steps);
}

TEST_F(EditStyleTest, AListedNameIsReplacedOnlyAfterTheQuestion) {
  const std::string before = ReadBytes(GetDesignStylesPath());
  // The red object's style under the listed name "Blue": No keeps the list.
  for (const int answer : {IDNO, IDYES}) {
    MessageBoxScript::Clear();
    // The answer has to be queued before the dialog opens, since the question comes up while OK is
    // being handled.
    MessageBoxScript::Push(answer);
    ASSERT_TRUE(InDialog(
        [&](HWND dialog) {
          TypeName(dialog, "Blue");
          // With apply off the square keeps its own look, so both passes offer the same red style
          // under the name "Blue".
          CheckDlgButton(dialog, kStyleApplyCheck, BST_UNCHECKED);
          Press(dialog, IDOK);
        },
        [&] { editor.OnCommand(23738, 0); }));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << answer;
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Style has changed. Save it?");
    GetDesignStyles().clear();
    ASSERT_TRUE(LoadStyles());
    ASSERT_NE(GetStyleByName("Blue"), nullptr);
    if (answer == IDNO) {
      EXPECT_EQ(ReadBytes(GetDesignStylesPath()), before);
    } else {
      EXPECT_EQ(GetStyleByName("Blue")->FillColor.ToCOLORREF(), RGB(220, 0, 0));
      // One entry means that the listed style was replaced and not joined by a second one of the
      // same name.
      EXPECT_EQ(GetDesignStyles().size(), 1u);
    }
  }
}

TEST_F(EditStyleTest, CreateNewStyleStartsFromNewStyleWithNothingSelected) {
  std::string name;
  // Starts as true, so the false expected below must have been read from the dialog.
  bool applyShown = true;
  ASSERT_TRUE(InDialog(
      [&](HWND dialog) {
        char text[64] = {};
        GetDlgItemText(dialog, kStyleNameCombo, text, sizeof text);
        name = text;
        applyShown = IsWindowVisible(GetDlgItem(dialog, kStyleApplyCheck));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1534), BST_UNCHECKED) << "an empty mask";
        CheckDlgButton(dialog, 1520, BST_CHECKED);
        Press(dialog, IDOK);
      },
      [&] { EXPECT_EQ(editor.OnCommand(23746, 0), 1); }));
  EXPECT_EQ(name, "New Style");
  EXPECT_FALSE(applyShown);
  // The square is still the current object from SetUp, yet this command neither offers to apply
  // the style nor changes the square.
  EXPECT_EQ(Fill(red), RGB(220, 0, 0));
  GetDesignStyles().clear();
  ASSERT_TRUE(LoadStyles());
  ASSERT_NE(GetStyleByName("New Style"), nullptr);
  // The mask started empty and one box was checked, so exactly one flag may be set.
  EXPECT_EQ(GetStyleByName("New Style")->Mask, DS_ROTATION);
}

TEST_F(EditStyleTest, CopyingAStyleToAndFromTheCurrentObjectIsOneNamedGroup) {
  CGraphic* other = Square("other", 3);
  other->SetFillColor(Rgb(0, 200, 0), 0);
  // The direction is seen from the red square: with copyTo its style goes to the other one,
  // otherwise the other one's style comes to it. Both squares end up with the source's fill, so
  // red to green gives 220, 0, 0 twice and the reverse gives 0, 200, 0 twice.
  struct Case {
    bool copyTo;
    const char* group;
    COLORREF redAfter;
    COLORREF otherAfter;
  };
  const Case cases[] = {
      {true, "Copy Style To", RGB(220, 0, 0), RGB(220, 0, 0)},
      {false, "Copy Style From", RGB(0, 200, 0), RGB(0, 200, 0)},
  };
  for (const Case& c : cases) {
    // The previous case left both squares with one fill and the other square selected, so fills
    // and selection are set anew before the position is read.
    red->SetFillColor(Rgb(220, 0, 0), 0);
    other->SetFillColor(Rgb(0, 200, 0), 0);
    editor.SelectGraphic(red);
    const int steps = history.GetPosition();
    ASSERT_TRUE(InDialog([&](HWND dialog) { Press(dialog, IDOK); },
                         [&] { EXPECT_TRUE(CopyStyleBetween(editor, red, other, c.copyTo)); }))
        << c.group;
    EXPECT_EQ(Fill(red), c.redAfter) << c.group;
    EXPECT_EQ(Fill(other), c.otherAfter) << c.group;
    EXPECT_EQ(history.GetPosition(), steps + 1) << c.group;
    ASSERT_NE(history.GetCurrentAction(), nullptr);
    EXPECT_STREQ(history.GetCurrentAction()->GetName(), c.group);
    EXPECT_EQ(editor.GetCurrentObject(), c.copyTo ? other : red) << "the target is selected";
  }
}

TEST_F(EditStyleTest, CancelFromEveryStyleCommandRecordsNothingAndLeavesTheFile) {
  CGraphic* other = Square("other", 3);
  const std::string before = ReadBytes(GetDesignStylesPath());
  // The methods are called directly, as their false result is how a cancelled dialog is reported
  // to the caller.
  const std::function<void()> commands[] = {
      [&] { EXPECT_FALSE(editor.EditStyle()); },
      [&] { EXPECT_FALSE(editor.CreateNewStyle()); },
      [&] { EXPECT_FALSE(CopyStyleBetween(editor, red, other, true)); },
      [&] { EXPECT_FALSE(CopyStyleBetween(editor, red, other, false)); },
  };
  int index = 0;
  // The commands run one after another on the same squares and file, so anything a cancelled one
  // left behind would also show in the next round.
  for (const auto& command : commands) {
    const int steps = history.GetPosition();
    ASSERT_TRUE(InDialog(
        [&](HWND dialog) {
          // A listed name typed and a value edited, then cancelled (the
          // name box loses the focus as the dialog closes).
          TypeName(dialog, "Blue");
          SetDlgItemText(dialog, 1528, "45");
          Press(dialog, IDCANCEL);
        },
        command))
        << index;
    EXPECT_EQ(history.GetPosition(), steps) << index;
    EXPECT_EQ(ReadBytes(GetDesignStylesPath()), before) << index;
    EXPECT_EQ(red->Rotation, 0.25f) << index;
    // "Blue" is a listed name and the values differ from it, which would bring up the question on
    // OK; Cancel must not ask.
    EXPECT_TRUE(MessageBoxScript::Shown().empty()) << index;
    ++index;
  }
}

TEST_F(EditStyleTest, TheCopyCommandsStartTheModeOnlyWithACurrentObject) {
  for (const WPARAM command : {WPARAM{23741}, WPARAM{23742}}) {
    editor.SelectGraphic(red);
    EXPECT_EQ(editor.OnCommand(command, 0), 1);
    ASSERT_NE(editor.m_pMode, nullptr) << command;
    // The procedure identifies the kind of mode, which is what justifies the unchecked cast on the
    // next line.
    EXPECT_EQ(editor.m_pMode->proc, &CopyStyleModeProc);
    auto* mode = static_cast<CCopyStyleMode*>(editor.m_pMode);
    EXPECT_EQ(mode->source, red);
    EXPECT_EQ(mode->copyTo, command == 23741);
    // The mode is ended and the pointer replaced by the result, so that the null check further
    // down speaks for the second command alone.
    editor.m_pMode = DeleteMode(editor.m_pMode, &editor);

    editor.SelectGraphic(nullptr);
    // The beep counter keeps running through the test, so only its increase by one is compared.
    const unsigned beeps = GetMessageBeepCount();
    editor.OnCommand(command, 0);
    EXPECT_EQ(editor.m_pMode, nullptr) << command;
    EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  }
}

}  // namespace
