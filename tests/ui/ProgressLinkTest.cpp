// The progress link in its two modes, and the paint progress's range.
#include <gtest/gtest.h>

#include <vector>

#include "document/web/ProgressLink.h"
#include "exchange/PaintProgress.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

namespace {

struct BarMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Shared by the tests and kept in order of arrival, so a test clears it after making its bar and
// can then check both count and sequence.
std::vector<BarMessage> g_bar;

LRESULT BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The progress bar messages lie above WM_USER; the filter keeps window creation and destruction
  // traffic out of the counts.
  if (msg >= WM_USER) g_bar.push_back(BarMessage{msg, wParam, lParam});
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeBar() {
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, "TestLinkBar", &wc)) {
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = "TestLinkBar";
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, "TestLinkBar", "", WS_POPUP, 0, 0, 100, 10, nullptr, nullptr, nullptr,
                        nullptr);
}

}  // namespace

TEST(ProgressLinkTest, AttachedBarGetsMessagesAndStaysAfterClose) {
  HWND bar = MakeBar();
  g_bar.clear();
  CProgressLink link;
  EXPECT_EQ(link.GetMode(), CProgressLink::kOwnDialog);
  link.AttachBar(bar);
  EXPECT_EQ(link.GetMode(), CProgressLink::kAttachedBar);
  link.SetRange(70000);
  link.SetPos(12);
  link.StepIt();
  // A stage text has no place on an attached bar: the call sends nothing, which the count of three
  // below confirms.
  EXPECT_FALSE(link.SetStage("Loading"));
  EXPECT_FALSE(link.IsCancelled());
  ASSERT_EQ(g_bar.size(), 3u);
  // The range rides in the high word: 70000 cut to 16 bits.
  EXPECT_EQ(g_bar[0].msg, PBM_SETRANGE);
  EXPECT_EQ(LOWORD(g_bar[0].lParam), 0);
  // 70000 - 65536 = 4464. Only the message is cut; the link's own total keeps the full value.
  EXPECT_EQ(HIWORD(g_bar[0].lParam), 4464);
  EXPECT_EQ(link.GetTotal(), 70000);
  EXPECT_EQ(g_bar[1].msg, PBM_SETPOS);
  EXPECT_EQ(g_bar[1].wParam, 12u);
  EXPECT_EQ(g_bar[2].msg, PBM_STEPIT);
  // Closing neither destroys nor forgets an attached bar, so its creator still has to destroy it.
  link.Close();
  EXPECT_TRUE(IsWindow(bar));
  EXPECT_EQ(link.GetWindow(), bar);
  DestroyWindow(bar);
}

TEST(ProgressLinkTest, OwnDialogOpensAndCloses) {
  CProgressLink link;
  EXPECT_EQ(link.GetWindow(), nullptr);
  EXPECT_FALSE(link.IsOpen());
  HWND dialog = link.OpenDialog(nullptr, "Exporting", "Rendering...", 50);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(link.IsOpen());
  EXPECT_EQ(link.GetTotal(), 50);
  EXPECT_FALSE(link.SetStage("Writing..."));
  // Unlike an attached bar, the dialog belongs to the link and is destroyed with the close.
  link.Close();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(link.IsOpen());
}

TEST(PaintProgressTest, RangeIsFixedAndClearingEmptiesTheStages) {
  HWND bar = MakeBar();
  g_bar.clear();
  CPaintProgress progress;
  EXPECT_EQ(CPaintProgress::GetRangeMax(), 1000);
  progress.SetRange();
  EXPECT_TRUE(g_bar.empty());  // no bar yet
  // Setting the bar does not send the earlier range again, so SetRange has to be repeated; the
  // single message below is that second call.
  progress.SetBarWindow(bar);
  progress.SetRange();
  ASSERT_EQ(g_bar.size(), 1u);
  EXPECT_EQ(HIWORD(g_bar[0].lParam), 1000);
  progress.AddStages(4, 1.0f, 2);
  progress.Step(4);
  // Five steps in all, one more than the 4 given to AddStages, put the current stage at index 1.
  progress.Step(1);
  EXPECT_EQ(progress.GetCurrentStage(), 1);
  progress.ClearStages();
  EXPECT_TRUE(progress.GetStages().empty());
  EXPECT_EQ(progress.GetCurrentStage(), 0);
  DestroyWindow(bar);
}
