// The main frame's WM_ACTIVATEAPP: the program becoming active again runs
// the check of changed source files once per change (No marks the graphic
// and is not asked again); the program losing the activation asks nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LayoutSquare.h"
#include "ui/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

// Builds a real main frame with a layout view on a temporary settings store and scripted message
// boxes, then sends the activation message by hand so that the questions asked can be counted.
// SetUp leaves a small SVG file on disk for the test to tie to a graphic. TearDown destroys the
// frame and drains the queue before the previous settings store comes back.
class ActivateAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    g_bEditorClosing = false;
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    view_->OnInitialUpdate();
    file_ = (fs::path(std::getenv("LUMAFORM_DATA")) / "activate-app.svg").string();
    std::ofstream(file_) << "<svg/>";
  }
  void TearDown() override {
    frame_.reset();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    fs::remove(file_);
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    g_bEditorClosing = false;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  // Only borrowed here: the fixture hands it to the frame and never deletes it.
  CLayoutView* view_ = nullptr;
  std::string file_;
};

}  // namespace

TEST_F(ActivateAppTest, BecomingActiveOffersAChangedFileOnce) {
  CGraphic* g = AddSquare(view_->GetEditor(), "logo", 0, 0, 1);
  g->SetSourceFile(file_.c_str());
  // Moves the stamp five seconds past the file's own instead of rewriting the file, so the change
  // does not depend on how fast the test runs.
  fs::last_write_time(file_, fs::last_write_time(file_) + std::chrono::seconds(5));

  // The file has already changed here, so an empty list shows that the FALSE alone held the
  // question back.
  SendMessage(frame_->GetSafeHwnd(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty()) << "losing the activation asks nothing";
  // The answer has to be waiting beforehand, because SendMessage returns only after the handler
  // has run.
  MessageBoxScript::Push(IDNO);
  SendMessage(frame_->GetSafeHwnd(), WM_ACTIVATEAPP, TRUE, 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find(file_), std::string::npos);
  EXPECT_NE(g->Flags3 & PF3_DONTREIMPORT, 0u);
  SendMessage(frame_->GetSafeHwnd(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << "No is not asked again";
}
