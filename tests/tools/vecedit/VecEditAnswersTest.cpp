// What the vector edit tool answers the editor for a command: 0 for one it
// takes, done or not for want of a pick or a graphic, so that the command
// goes no further; 1 for one it leaves to the editor's other dispatchers.
#include <gtest/gtest.h>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WinMessages.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ModalScript.h"
#include "tests/tools/vecedit/VecEditListTest.h"

namespace {

class VecEditAnswersTest : public VecEditListTest {
 protected:
  const char* Shape() const override {
    return "S 0,0 L 10,0 L 20,0 L 20,10 L 10,10 L 0,10 L 0,0 E S 30,0 L 35,5 L 30.2,10 E";
  }
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedGlobals_ = Globals;
    MessageBoxScript::Enable();
    VecEditListTest::SetUp();
  }
  void TearDown() override {
    VecEditListTest::TearDown();
    MessageBoxScript::Clear();
    CurrentDialogWindow = nullptr;
    Globals = savedGlobals_;
    CurrentSettingsStore = saved_;
  }
  // The answer to the command, with or without a pick on a middle node;
  // an operation the command starts is ended after it.
  LRESULT Answer(UINT id, bool pick) {
    if (pick)
      Pick(2, kPickNode);
    else
      tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    const LRESULT answer = tool_->OnCommand(id, 0);
    tool_->EndVecEditOp();
    return answer;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  decltype(Globals) savedGlobals_;
};

TEST_F(VecEditAnswersTest, TheToolsCommandsGoNoFurtherAndTheOthersGoOn) {
  const UINT taken[] = {123, 124, 281, 1289, 246, 252, 253, 297, 6511, 11109, 23887, 23936, 26245,
                        166, 1181, 7853, 25489, 25615, 25645, 25675, 25676, 906, 318, 169, 24323,
                        25493, 22030, 23442, 23443, 1264, 1265, 167, 1178, 1179, 174, 1107, 171,
                        172, 23056, 23683, 1902, 23010, 23055, 23012, 25632, 23837, 25421, 20096,
                        186, 1184, 1185, 1188, 1190, 1191, 10106, 10107, 10108, 10110, 24971, 24972,
                        11023, 159, 290, 26247, 399, 198, 1105, 23011,
                        // The digitizing steps, outside add mode too.
                        271, 272, 273, 274, 275, 276, 277, 23605, 24120,
                        // Last: they make the graphic a mirrored piece.
                        304, 311};
  // A new or opened layout, and the keys of the tables that other
  // dispatchers take.
  const UINT passedOn[] = {101,   102,   224,   25424, 25439, 23674, 24287,
                           24293, 24319, 24322, 23694, 161,   24798};
  for (const bool pick : {true, false}) {
    SCOPED_TRACE(pick ? "with a pick" : "without a pick");
    for (UINT id : taken) EXPECT_EQ(Answer(id, pick), 0) << id;
    for (UINT id : passedOn) EXPECT_EQ(Answer(id, pick), 1) << id;
  }
}

// The neon settings are the tool's, whichever button closes the sheet.
TEST_F(VecEditAnswersTest, TheNeonSettingsAreTakenAfterTheSheetCloses) {
  ModalScript script(
      [](HWND sheet) { SendMessage(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  EXPECT_EQ(tool_->OnCommand(168, 0), 0);
}

}  // namespace

// The main menu's node editing rows follow the tool's rules when the menu
// opens: the housing rows want a loop's start or end, Make End a pick, the
// others none; the limit to the selected graphic is checked while on.
TEST_F(VecEditAnswersTest, TheMainMenusNodeEditingRowsFollowThePick) {
  HMENU menu = LoadResMenu(51);
  ASSERT_NE(menu, nullptr);
  auto enabled = [menu](UINT id) { return !(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED); };
  auto checked = [menu](UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  const UINT always[] = {168, 174, 304, 311, 1178, 1179, 22030, 25493};
  const UINT housings[] = {1190, 1191, 11023};
  struct Case {
    int position;  // -1: no pick
    bool housing;
    bool makeEnd;
  } cases[] = {{-1, false, false}, {2, false, true}, {0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    if (c.position < 0)
      tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    else
      Pick(c.position, kPickNode);
    tool_->SendToCallback(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    for (UINT id : always) EXPECT_TRUE(enabled(id)) << id;
    for (UINT id : housings) EXPECT_EQ(enabled(id), c.housing) << id;
    EXPECT_EQ(enabled(906), c.makeEnd);
  }
  for (const bool on : {true, false}) {
    tool_->m_Mode = on ? tool_->m_Mode | VEM_SELONLY : tool_->m_Mode & ~VEM_SELONLY;
    tool_->SendToCallback(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(checked(25493), on);
  }
  DestroyMenu(menu);
}

// The switches of the table that the dispatcher had left out: 198 flips add
// mode and the tool's command with it, 1105 the neon connect mode (checked
// while on), 23011 the pick's tube support or, without a pick, the tangent
// arc step of digitizing.
TEST_F(VecEditAnswersTest, AddModeConnectModeAndTubeSupportAreTheTools) {
  ASSERT_FALSE(tool_->IsDigitizing());
  for (const bool add : {true, false}) {
    EXPECT_EQ(tool_->OnCommand(198, 0), 0);
    EXPECT_EQ(tool_->IsDigitizing(), add);
    EXPECT_TRUE(tool_->IsToolId(add ? 198 : 161));
    EXPECT_TRUE(tool_->CommandChecked(198) == add);
  }
  const int mode = tool_->m_NeonConnectMode;
  EXPECT_EQ(tool_->OnCommand(1105, 0), 0);
  EXPECT_NE(tool_->m_NeonConnectMode, mode);
  EXPECT_EQ(tool_->CommandChecked(1105), tool_->m_NeonConnectMode != 0);

  Pick(2, kPickNode);
  const DWORD before = At(2)->flags & VT_NEONTUBESUPPORT;
  EXPECT_EQ(tool_->OnCommand(23011, 0), 0);
  EXPECT_NE(At(2)->flags & VT_NEONTUBESUPPORT, before);
  tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
  tool_->m_MenuMode = 271;
  EXPECT_EQ(tool_->OnCommand(23011, 0), 0);
  EXPECT_EQ(tool_->m_MenuMode, 273u);
}

// Start Loop is there in either mode, as its key N is in the edit table.
TEST_F(VecEditAnswersTest, StartLoopIsTakenOutsideAddMode) {
  ASSERT_FALSE(tool_->IsDigitizing());
  EXPECT_TRUE(tool_->CommandApplies(271));
  EXPECT_EQ(tool_->OnCommand(271, 0), 0);
  EXPECT_NE(tool_->m_pLoopStart, nullptr);
}

// A command the running operation does not take: one of the tool's ends the
// operation and is done; add mode and the others leave the operation
// running.
TEST_F(VecEditAnswersTest, ACommandTheOperationLeavesGoesOnToTheTool) {
  auto join = [this] {
    Pick(0, kPickNode);
    ASSERT_EQ(tool_->OnCommand(297, 0), 0);
    ASSERT_NE(tool_->m_pOp, nullptr);
  };
  join();
  EXPECT_EQ(tool_->OnCommand(318, 0), 0);
  EXPECT_NE(tool_->m_Mode & VEM_DELETE, 0u);
  EXPECT_EQ(tool_->m_pOp, nullptr);
  // Add mode, which waits for no operation, and a command the tool leaves.
  join();
  EXPECT_EQ(tool_->OnCommand(198, 0), 0);
  EXPECT_FALSE(tool_->IsDigitizing());
  EXPECT_EQ(tool_->OnCommand(101, 0), 1);
  EXPECT_NE(tool_->m_pOp, nullptr);
  tool_->EndVecEditOp();
}
