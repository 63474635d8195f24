// A layout view hosted in a plain frame, as the tests of the view and its
// commands use it: the frame made and sized, the view created as its pane,
// laid out, given its initial update and its size. Call it inside
// ASSERT_NO_FATAL_FAILURE so that a failed step ends the set-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor/LayoutView.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"

inline void HostLayoutView(std::unique_ptr<CFrameWnd>& frame, CLayoutView*& view, int width,
                           int height) {
  frame = std::make_unique<CFrameWnd>();
  ASSERT_TRUE(frame->LoadFrame(0, "Host"));
  MoveWindow(frame->GetSafeHwnd(), 0, 0, width, height, TRUE);
  view = new CLayoutView();
  ASSERT_TRUE(view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->RecalcLayout();
  view->OnInitialUpdate();
  SendMessage(view->GetSafeHwnd(), WM_SIZE, 0, 0);
}
