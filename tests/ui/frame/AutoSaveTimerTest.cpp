// The main frame's autosave timer, run by the platform's timers: while the
// per-graphic state store is off the open layout's autosave file appears
// each period; with the store on, or during a mouse drag, none is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "editor/view/AutoSave.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/ScopedGlobal.h"
#include "ui/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

class AutoSaveTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // A period of 120 ms.
    store_.SetFloat("Globals.AutoSaveMinutes", 0.002);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    g_bEditorClosing = false;
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    view_->OnInitialUpdate();
    file_ = GetAutoSaveFileName(view_->GetEditor().GetWindowPath(), ".ASL");
    fs::remove(file_);
  }
  void TearDown() override {
    frame_.reset();
    Pump(0);
    fs::remove(file_);
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    g_bEditorClosing = false;
  }
  // Dispatches messages, timers among them, for the milliseconds.
  static void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    } while (GetTickCount() - start < ms);
  }
  // Waits up to two seconds for the autosave file.
  bool AutoSaveAppears() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
      Pump(20);
      if (fs::exists(file_)) return true;
    }
    return false;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
  std::string file_;
};

}  // namespace

TEST_F(AutoSaveTimerTest, TheTimerWritesTheAutosaveOnlyWhileTheStateStoreIsOff) {
  {
    ScopedGlobal robust(Globals.UseRobustAS, 1);
    Pump(500);
    EXPECT_FALSE(fs::exists(file_));
  }
  ScopedGlobal robust(Globals.UseRobustAS, 0);
  {
    // A drag holds the mouse: no save under it.
    SetCapture(view_->GetSafeHwnd());
    Pump(500);
    ReleaseCapture();
    EXPECT_FALSE(fs::exists(file_));
  }
  ASSERT_TRUE(AutoSaveAppears());
  // And again each period.
  fs::remove(file_);
  EXPECT_TRUE(AutoSaveAppears());
}
