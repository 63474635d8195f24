// The program's main frame, 900 x 600 at (40, 40), with a layout view as its
// pane and the property bar of the tool under test docked, the frame shown
// and the view given its initial update: the set-up of the tests that work
// a tool and its bar together. Call it inside ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor/selection/SelectionHooks.h"
#include "editor/view/LayoutView.h"
#include "platform/framework/View.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"

template <class Bar>
void HostMainFrameWithBar(std::unique_ptr<CMainFrame>& frame, CLayoutView*& view, Bar*& bar,
                          UINT barId) {
  frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->LoadFrame(kMainMenuId));
  ::SetWindowPos(frame->GetSafeHwnd(), nullptr, 40, 40, 900, 600, SWP_NOZORDER);
  view = new CLayoutView();
  ASSERT_TRUE(view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  auto made = std::make_unique<Bar>();
  bar = made.get();
  frame->AddBar(std::move(made));
  ASSERT_EQ(bar->CreatePropBar(frame.get(), barId, "", true, false), 1);
  frame->DockDefaultBars();
  frame->ActivateFrame(SW_SHOW);
  view->OnInitialUpdate();
}

// As the program's window does: the editor's request to show a bar by its
// command reaches this frame, which finds the bar. Undo it with
// UnhookBarRequests before the frame goes.
inline void HookBarRequests(CMainFrame& frame, CPropBar& bar) {
  MainAppWindow = frame.GetSafeHwnd();
  GetSelectionHooks().findPropBar = [&bar](int id) -> HWND {
    return bar.GetBarCommand() == id ? bar.GetSafeHwnd() : nullptr;
  };
}
inline void UnhookBarRequests() {
  MainAppWindow = nullptr;
  GetSelectionHooks().findPropBar = nullptr;
}
