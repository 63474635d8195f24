// A layout view hosted in a plain frame, as the tests of the view and its
// commands use it, and the fixture of the tests that work it with files.
// Call the hosting functions inside ASSERT_NO_FATAL_FAILURE so that a failed
// step ends the set-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "editor/LayoutDisplay.h"
#include "editor/view/LayoutView.h"
#include "layers/LayerList.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"

// Dispatches the messages queued so far (and those they post), at most
// 10,000 of them.
inline void DispatchQueuedMessages() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The frame and the view as its laid-out pane, before the view's initial
// update: for the tests of what a view does before it has one.
inline void HostLayoutFrame(std::unique_ptr<CFrameWnd>& frame, CLayoutView*& view, int width,
                            int height) {
  frame = std::make_unique<CFrameWnd>();
  ASSERT_TRUE(frame->LoadFrame(0, "Host"));
  MoveWindow(frame->GetSafeHwnd(), 0, 0, width, height, TRUE);
  view = new CLayoutView();
  ASSERT_TRUE(view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->RecalcLayout();
}

// The view's initial update and its size, as a frame gives them when it is
// first shown.
inline void StartLayoutView(CLayoutView* view) {
  view->OnInitialUpdate();
  SendMessage(view->GetSafeHwnd(), WM_SIZE, 0, 0);
}

// The frame made and sized, the view created as its pane, laid out, given
// its initial update and its size.
inline void HostLayoutView(std::unique_ptr<CFrameWnd>& frame, CLayoutView*& view, int width,
                           int height) {
  ASSERT_NO_FATAL_FAILURE(HostLayoutFrame(frame, view, width, height));
  StartLayoutView(view);
}

// The fixture of the tests that work a hosted view with files: an empty data
// folder named after the test (root_), a settings store of the test's own
// (store_), message boxes and file dialogs answered by their scripts, and
// the view in a 640 x 400 frame with its start-up messages dispatched. A
// test that must prepare more before the view exists runs PrepareHost(),
// its own steps and HostView() in its SetUp; TearDown closes the frame and
// puts the settings store back.
class HostedLayoutViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHost();
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override { CloseHost(); }

  void PrepareHost() {
    root_ = std::filesystem::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    prepared_ = true;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    g_bEditorClosing = false;
  }
  void HostView() {
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 640, 400));
    Pump();
  }
  void CloseHost() {
    frame_.reset();
    Pump();
    // The layers are the program's one list: a test's layers would be the
    // next test's otherwise.
    GetGlobalLayerList(true);
    if (!prepared_) return;
    CurrentSettingsStore = saved_;
    prepared_ = false;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    g_bEditorClosing = false;
  }

  static void Pump() { DispatchQueuedMessages(); }
  CLayoutEditor& Editor() { return view_->GetEditor(); }

  std::filesystem::path root_;
  CSimpleSettingsStore store_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;  // the frame's

 private:
  CSettingsStore2* saved_ = nullptr;
  bool prepared_ = false;
};
