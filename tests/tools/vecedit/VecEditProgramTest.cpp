// The program-wide commands the vector edit tool acts on: the names its
// commands log, a new or opened layout dropping the digitizing state, the
// neon settings of the options sheet and the neon tube switch.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/logs/ActivityLog.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/ModalScript.h"
#include "tests/tools/vecedit/VecEditListTest.h"
#include "ui/options/OptionsDialog.h"

namespace {

// Runs the tool's OnCommand with raw command numbers on a small open path and checks what changes
// outside the vector list: log entries, digitizing pointers, neon parameters and a global switch.
// The fixture taps the activity log through an observer that fills logged_, which a test empties
// before each command it checks. Since the commands reach process-wide state, SetUp saves it and
// TearDown puts it back.
constexpr const char* kPath = "S 0,0 L 10,0 L 10,5 E";

class VecEditProgramTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return kPath; }
  void SetUp() override {
    VecEditListTest::SetUp();
    // Copied after the base SetUp, so TearDown must restore these before it calls the base
    // TearDown.
    savedGlobals_ = Globals;
    savedStore_ = CurrentSettingsStore;
    std::filesystem::remove(GetDataFilePath("Options.dat"));
    CActivityLog& log = CActivityLog::Global();
    wasEnabled_ = log.IsEnabled();
    // Keeps only details that start with "C> " and drops those three characters, so "C>
    // IDM_DELETE" is stored as "IDM_DELETE"; other entries are ignored.
    log.SetEntryObserver([this](int, const char*, int, const char* detail) {
      if (detail && std::strncmp(detail, "C> ", 3) == 0) logged_.push_back(detail + 3);
    });
    log.SetEnabled(true);
  }
  void TearDown() override {
    // The observer captures this fixture, so it has to go before the fixture is destroyed, or a
    // later log entry would call into a dead object.
    CActivityLog::Global().SetEntryObserver(nullptr);
    CActivityLog::Global().SetEnabled(wasEnabled_);
    Globals = savedGlobals_;
    CurrentSettingsStore = savedStore_;
    CurrentDialogWindow = nullptr;
    std::filesystem::remove(GetDataFilePath("Options.dat"));
    VecEditListTest::TearDown();
  }
  std::vector<std::string> logged_;
  bool wasEnabled_ = false;
  decltype(Globals) savedGlobals_;
  decltype(CurrentSettingsStore) savedStore_ = nullptr;
};

TEST_F(VecEditProgramTest, CommandsLogTheirNameBeforeTheyAct) {
  struct Case {
    UINT id;
    const char* name;  // null: nothing logged
  };
  const Case cases[] = {{123, "IDM_EDIT_VECTOR_MAKELINE"},
                        {281, "IDM_EDIT_VECTOR_MAKEBEZIER"},
                        {11109, "IDM_DELETE"},
                        {1264, "IDPB_VE_MIRROR_X"},
                        {253, nullptr},   // Break Loop has no name of its own
                        {1107, nullptr},  // the quiet form of 174
                        {26247, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    logged_.clear();
    Pick(1, kPickNode);
    tool_->OnCommand(c.id, 0);
    // Comparing with a one-element list also fails when a command logs its name twice or logs a
    // second name.
    if (c.name)
      EXPECT_EQ(logged_, std::vector<std::string>{c.name});
    else
      EXPECT_TRUE(logged_.empty());
  }
}

TEST_F(VecEditProgramTest, ANewOrOpenedLayoutForgetsTheDigitizingAndGoesOn) {
  for (UINT id : {101u, 102u, 224u}) {
    SCOPED_TRACE(id);
    // Set again on each pass, because the previous command has cleared both pointers.
    tool_->m_pLoopStart = At(0);
    tool_->m_pCurVec = At(2);
    tool_->OnCommand(id, 0);
    EXPECT_EQ(tool_->m_pLoopStart, nullptr);
    EXPECT_EQ(tool_->m_pCurVec, nullptr);
    // The list is not the tool's to change here.
    EXPECT_EQ(Count(), 3);
  }
}

TEST_F(VecEditProgramTest, NeonSettingsAreTakenOnlyAfterOk) {
  // The two lengths differ, so the value left in the graphic shows whether the global one was
  // taken over.
  graphic_->NeonParams.nDoubleBackLength = 0.25f;
  Globals.DoubleBackLength = 0.75f;
  auto press = [](int button) {
    return
        [button](HWND sheet) { SendMessage(sheet, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); };
  };
  {
    // Each script lives in its own block, so the Cancel script is gone before the OK script is
    // made.
    ModalScript script(press(IDCANCEL));
    tool_->OnCommand(168, 0);
  }
  EXPECT_FLOAT_EQ(graphic_->NeonParams.nDoubleBackLength, 0.25f);
  {
    ModalScript script(press(IDOK));
    tool_->OnCommand(168, 0);
  }
  EXPECT_FLOAT_EQ(graphic_->NeonParams.nDoubleBackLength, 0.75f);
}

TEST_F(VecEditProgramTest, TheNeonTubeSwitchTogglesAndRecordsNoStep) {
  const int on = Globals.ShowNeonTubes;
  const int before = history_->GetPosition();
  tool_->OnCommand(174, 0);
  EXPECT_EQ(Globals.ShowNeonTubes, on ? 0 : 1);
  // Switches back: starting from 1, command 174 gives 0 and this one gives 1 again.
  tool_->OnCommand(1107, 0);
  EXPECT_EQ(Globals.ShowNeonTubes, on);
  EXPECT_EQ(history_->GetPosition(), before);
  EXPECT_EQ(Count(), 3);
}

}  // namespace
