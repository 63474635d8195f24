// A click on the name label of an LED letter filled with modules names the
// letter through the letter-name dialog, as one undo step; a drag, a
// centre-line letter and a letter without a drawn label open nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/dialogs/DialogHelpers.h"
#include "core/undo/ActionHistory.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/LEDizedLetterFixture.h"
#include "tests/support/ModalScript.h"
#include "ui/dialogs/led/LetterNameDlg.h"

namespace {

constexpr UINT kCmdUndo = 23694;

class LetterNameClickTest : public CLEDizedLetterFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpLetters());
    Globals.ShowDensityAndLettersForAll = 1;
    Editor().DBUpdate(kRedrawAll, nullptr);
    Pump();
  }
  void TearDown() override {
    Globals.ShowDensityAndLettersForAll = labels_;
    TearDownLetters();
  }
  // The letter as the freehand tool leaves it, filled with modules by hand
  // (no source path), its label drawn.
  CGraphic* Letter(char name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Name[0] == name && (g->Flags3 & PF3_LED) && g->LEDParams.Runs) {
        g->LEDParams.Runs->SrcPts.clear();
        Editor().DBUpdate(kRedrawAll, nullptr);
        return g;
      }
    return nullptr;
  }
  void Mouse(UINT message, POINT p, WPARAM keys) {
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(p.x, p.y));
    Pump();
  }
  // Presses at the point, moves by (dx, dy) and releases there; the dialog
  // (when it opens) is answered with the text and OK. The number of
  // dialogs that opened.
  int ClickOrDrag(POINT p, int dx, int dy, const char* text) {
    int opened = 0;
    ModalScript script([&](HWND dialog) {
      ++opened;
      shown_ = GetDlgItemString(dialog, kLetterNameEdit);
      GetWindowRect(dialog, &placed_);
      SetDlgItemText(dialog, kLetterNameEdit, text);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    });
    Mouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
    const POINT to{p.x + dx, p.y + dy};
    if (dx || dy) Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to, 0);
    return opened;
  }
  static POINT Middle(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  int labels_ = Globals.ShowDensityAndLettersForAll;
  std::string shown_;
  RECT placed_{};
};

TEST_F(LetterNameClickTest, AClickOnTheLabelNamesTheLetterAsOneUndoStep) {
  CGraphic* letter = Letter('L');
  ASSERT_NE(letter, nullptr);
  ASSERT_TRUE(HasEmptyLEDRuns(letter));
  const std::string old = letter->Name;
  RECT label{};
  ASSERT_TRUE(letter->GetNameLabelBox(label));
  CActionHistory& history = *CActionHistory::GetCurrent();
  CAction* before = history.GetCurrentAction();
  ASSERT_EQ(ClickOrDrag(Middle(label), 0, 0, "B"), 1);
  EXPECT_EQ(shown_, old);
  EXPECT_STREQ(letter->Name, "B");
  // At the label's lower-left corner plus (5, 5) on the screen.
  POINT corner{label.left + 5, label.bottom + 5};
  ClientToScreen(Editor().GetWorkWindow(), &corner);
  EXPECT_EQ(placed_.left, corner.x);
  EXPECT_EQ(placed_.top, corner.y);
  CAction* step = history.GetCurrentAction();
  ASSERT_NE(step, before);
  EXPECT_STREQ(step->GetName(), "Set Name");
  // The label follows the name at the next paint, and Undo gives the old
  // name back.
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(std::string(letter->Name), old);
  EXPECT_EQ(history.GetCurrentAction(), before);
}

TEST_F(LetterNameClickTest, ADefaultNameShowsEmptyAndOtherClicksOpenNothing) {
  CGraphic* letter = Letter('L');
  ASSERT_NE(letter, nullptr);
  letter->SetNameInline("Vector Graphic 7");
  Editor().DBUpdate(kRedrawAll, nullptr);
  RECT label{};
  ASSERT_TRUE(letter->GetNameLabelBox(label));
  ASSERT_EQ(ClickOrDrag(Middle(label), 0, 0, "Q"), 1);
  EXPECT_EQ(shown_, "");
  EXPECT_STREQ(letter->Name, "Q");
  Editor().DBUpdate(kRedrawAll, nullptr);
  ASSERT_TRUE(letter->GetNameLabelBox(label));

  // A drag from the label.
  EXPECT_EQ(ClickOrDrag(Middle(label), 30, 0, "X"), 0);
  EXPECT_STREQ(letter->Name, "Q");
  // A centre-line letter (its runs follow a source path).
  letter->LEDParams.Runs->SrcPts.push_back(FPOINT(1.8f, 4));
  EXPECT_EQ(ClickOrDrag(Middle(label), 0, 0, "X"), 0);
  letter->LEDParams.Runs->SrcPts.clear();
  EXPECT_STREQ(letter->Name, "Q");
  // A letter whose label is not drawn: no box after the paint.
  Globals.ShowDensityAndLettersForAll = 0;
  Editor().DBUpdate(kRedrawAll, nullptr);
  EXPECT_FALSE(letter->GetNameLabelBox(label));
  EXPECT_EQ(ClickOrDrag(Middle(label), 0, 0, "X"), 0);
  EXPECT_STREQ(letter->Name, "Q");
}

}  // namespace
