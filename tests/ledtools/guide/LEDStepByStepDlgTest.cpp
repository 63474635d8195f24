// The step-by-step window: quarter turns of the whole layout (two either
// way leave every graphic where it was, grouped; one turn keeps the
// layout's centre; an empty layout is left alone) each one undo step, the
// LED command showing and hiding the one window with Simply LED Mode kept
// on until Close, and the window's place kept for the next start.
#include "led/guide/LEDStepByStepDlg.h"

#include "ledtools/commands/LEDCommands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/groups/Group.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

class LEDStepByStepTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    savedStore_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    mode_ = Globals.SimplyLEDMode;
  }
  void TearDown() override {
    Globals.SimplyLEDMode = mode_;
    CurrentSettingsStore = savedStore_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  static FPOINT Centre(CBaseGraphic* g) {
    const FRECT r = g->GetRotatedBounds();
    return FPOINT((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* savedStore_ = nullptr;
  std::int32_t mode_ = 0;
};

TEST_F(LEDStepByStepTest, TwoTurnsEachWayLeaveEveryGraphicWhereItWas) {
  CGraphic* a = Square("A", 1, 1, 2);
  CGraphic* b = Square("B", 6, 2, 1);
  const FPOINT a0 = Centre(a), b0 = Centre(b);
  editor.DeselectObj(true);
  ASSERT_TRUE(TurnLayout(editor, 1.570796327f));
  CGroup* group = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(group, nullptr);
  // A quarter turn about the middle of the pair, (4, 2): B, right of A, is
  // now above it.
  EXPECT_NEAR(Centre(a).x, 4, 1e-3);
  EXPECT_NEAR(Centre(a).y, 0, 1e-3);
  EXPECT_NEAR(Centre(b).x, 3.5, 1e-3);
  EXPECT_NEAR(Centre(b).y, 4.5, 1e-3);
  ASSERT_TRUE(TurnLayout(editor, 1.570796327f));
  ASSERT_TRUE(TurnLayout(editor, -1.570796327f));
  ASSERT_TRUE(TurnLayout(editor, -1.570796327f));
  EXPECT_NEAR(Centre(a).x, a0.x, 1e-3);
  EXPECT_NEAR(Centre(a).y, a0.y, 1e-3);
  EXPECT_NEAR(Centre(b).x, b0.x, 1e-3);
  EXPECT_NEAR(Centre(b).y, b0.y, 1e-3);
  EXPECT_NE(CBaseGraphic::GetOwnerGroup(a), nullptr);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(a), CBaseGraphic::GetOwnerGroup(b)) << "the layout stays grouped";

  // The last turn is one step of its own.
  const FPOINT before = Centre(b);
  history.Undo();
  EXPECT_GT(std::fabs(Centre(b).x - before.x) + std::fabs(Centre(b).y - before.y), 0.5f);
}

TEST_F(LEDStepByStepTest, AnEmptyLayoutIsNotTurned) {
  EXPECT_FALSE(TurnLayout(editor, 1.570796327f));
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(LEDStepByStepTest, TheCommandShowsAndHidesTheWindowAndCloseEndsSimplyLEDMode) {
  Globals.SimplyLEDMode = 0;
  HWND hwnd = ToggleLEDStepByStep(MakeStepByStepHost(editor));
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(Globals.SimplyLEDMode, 1);
  EXPECT_EQ(IsDlgButtonChecked(hwnd, kStepSimplyLEDMode), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(ToggleLEDStepByStep(MakeStepByStepHost(editor)), hwnd) << "one window";
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(Globals.SimplyLEDMode, 1) << "hiding by the command keeps the mode";
  ToggleLEDStepByStep(MakeStepByStepHost(editor));
  EXPECT_TRUE(IsWindowVisible(hwnd));

  // The window's place is stored as it moves and taken by the next window.
  MoveWindow(hwnd, 140, 120, 240, 340, TRUE);
  SendMessage(hwnd, WM_MOVE, 0, 0);
  EXPECT_EQ(store_.GetIntDefault("StepByStepWindow.left", 0), 140);
  EXPECT_EQ(store_.GetIntDefault("StepByStepWindow.bottom", 0), 460);
  CLEDStepByStepDlg again(MakeStepByStepHost(editor));
  HWND next = again.Create(nullptr);
  ASSERT_NE(next, nullptr);
  RECT rect{};
  GetWindowRect(next, &rect);
  EXPECT_EQ(rect.left, 140);
  EXPECT_EQ(rect.top, 120);
  DestroyWindow(next);

  SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(Globals.SimplyLEDMode, 0);
}

}  // namespace
