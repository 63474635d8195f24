/*
 * Tests the bottom progress meter and its strip, the process dialog's update functions and the
 * busy cursor, with small real windows as parents and targets. A meter is the active one from
 * construction until its scope ends, so the tests use blocks to check what is left afterwards. The
 * strip tests set a parent window first and withdraw it before destroying it. The dialog test
 * reads the last message its meter window received from file-level variables. The cursor tests
 * compare cursor handles and sleep 70 ms where an animation frame has to be due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/BottomProgress.h"
#include "core/dialogs/ProcessDialog.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"
#include "ui/BottomProgressBar.h"
#include "platform/dialogs/MessageBox.h"
#include "ui/BusyCursor.h"
#include "ui/ProgramProgressSink.h"

namespace {

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window class that records the messages its windows receive.
int lastMessage = 0;
LPARAM lastValue = 0;
LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Lower messages, such as those sent during creation, are skipped so that they cannot overwrite
  // the update being checked.
  if (msg >= WM_USER) {
    lastMessage = static_cast<int>(msg);
    lastValue = lParam;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A class is registered once per name and keeps its first procedure, so a name must go with the
// same proc in each call. With a parent, the window is a visible child and id is its control id,
// which CreateWindowEx takes through the menu argument; without one it is a popup that is not
// shown.
HWND MakeWindow(const char* className, WNDPROC proc, HWND parent, int id, int w, int h) {
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, className, &wc)) {
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
  }
  DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
  return CreateWindowEx(0, className, "", style, 0, 0, w, h, parent, reinterpret_cast<HMENU>(id),
                        nullptr, nullptr);
}

// The strip of a meter: the program's sink makes bottom progress bars.
CBottomProgressBar* BarOf(const CBottomProgress& meter) {
  // The cast is unchecked: call this only after InstallProgramProgress, which makes the meters
  // create bars of this type.
  return static_cast<CBottomProgressBar*>(meter.GetBar());
}

}  // namespace

TEST(BottomProgress, ScaledStepsAdvanceByTheirShareOfTheRange) {
  CBottomProgress meter("Cleanup", 100);
  EXPECT_EQ(CBottomProgress::GetActive(), &meter);
  // Three steps share 100 units. Each position is cut from the whole share, 100/3, 200/3 and
  // 300/3, so the last one lands on 100; adding a cut 33 three times would end at 99.
  meter.SetScale(3, 100);
  int seen[3];
  for (int& s : seen) {
    meter.StepScaled();
    s = meter.GetPos();
  }
  EXPECT_EQ(seen[0], 33);
  EXPECT_EQ(seen[1], 66);
  EXPECT_EQ(seen[2], 100);

  meter.SetPos(0);
  meter.SetScale(4, 100);
  meter.SetScaledPos(2);
  EXPECT_EQ(meter.GetPos(), 50);
  meter.SetScaledPos(1);  // never back
  EXPECT_EQ(meter.GetPos(), 50);
  // The refused 1 did not move the scaled count either: this is step 3 of 4, giving 75. A count
  // set back to 1 would give 50.
  meter.StepScaled();
  EXPECT_EQ(meter.GetPos(), 75);
}

// A step is 100 units: the shares reported inside it move the control by
// their increase, never back, and the advance that closes the step adds
// only what they did not show.
TEST(BottomProgress, SubPercentagesFillTheCurrentStep) {
  CBottomProgress meter("Saving", 300);
  meter.SetSubPercent(30);
  EXPECT_EQ(meter.GetPos(), 30);
  meter.SetSubPercent(20);
  EXPECT_EQ(meter.GetPos(), 30);
  // The fraction is dropped, so the control moves by 30 to 60, and the Advance below adds the
  // remaining 40.
  meter.SetSubPercent(60.7);
  EXPECT_EQ(meter.GetPos(), 60);
  meter.Advance(100);
  EXPECT_EQ(meter.GetPos(), 100);
  // A share above 100 is held to one full step, from 100 to 200.
  meter.SetSubPercent(150);
  EXPECT_EQ(meter.GetPos(), 200);
  meter.Advance(40);  // less than the step showed already
  EXPECT_EQ(meter.GetPos(), 200);
  meter.Advance(10);  // a new step
  EXPECT_EQ(meter.GetPos(), 210);
  meter.SetSubPercent(5);
  // Setting the position also ends the step begun by the 5, so the next 10 counts in full, 250 to
  // 260. With the 5 still remembered it would stop at 255.
  meter.SetPos(250);
  meter.SetSubPercent(10);
  EXPECT_EQ(meter.GetPos(), 260);
  // The program's progress sink drives the active meter.
  CProgramProgressSink sink;
  // The step already shows 10, so 40 adds 30: 260 to 290.
  sink.SetSubPercent(40);
  EXPECT_EQ(meter.GetPos(), 290);
}

TEST(BottomProgress, StripOpensOverTheInfoBar) {
  InstallProgramProgress();
  {
    // A null caption falls back to a default text, and the bar object exists even while it has no
    // window.
    CBottomProgress meter(nullptr, 10);
    ASSERT_NE(meter.GetBar(), nullptr);
    EXPECT_EQ(BarOf(meter)->GetCaption(), "Progress");
    EXPECT_EQ(BarOf(meter)->GetWindow(), nullptr);  // no info bar yet
  }
  EXPECT_EQ(CBottomProgress::GetActive(), nullptr);
  EXPECT_EQ(CBottomProgressBar::GetActive(), nullptr);

  HWND infoBar = MakeWindow("TestInfoBar", PlainProc, nullptr, 0, 600, 20);
  SetBottomProgressBarParent(infoBar);
  HWND strip = nullptr;
  {
    CBottomProgress meter("Remove Beziers", 50);
    strip = BarOf(meter)->GetWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(IsChild(infoBar, strip));
    RECT r{};
    GetClientRect(strip, &r);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(CBottomProgressBar::GetLiveCount(), 1);
  }
  EXPECT_FALSE(IsWindow(strip));
  EXPECT_EQ(CBottomProgressBar::GetLiveCount(), 0);
  // The parent setting outlasts the meters. Left in place it would name a destroyed window, and
  // the check above for a strip without a window needs it to be null.
  SetBottomProgressBarParent(nullptr);
  DestroyWindow(infoBar);
}

// The strip's Cancel button calls the operation back and leaves the strip
// open; without a call the strip's cancel closes it as before.
TEST(BottomProgress, CancelButtonCallsTheOperation) {
  InstallProgramProgress();
  HWND infoBar = MakeWindow("TestInfoBar", PlainProc, nullptr, 0, 600, 20);
  SetBottomProgressBarParent(infoBar);
  {
    CBottomProgress meter("Populating...", 10);
    int cancels = 0;
    meter.ShowCancel([&] { ++cancels; });
    HWND strip = BarOf(meter)->GetWindow();
    HWND button = BarOf(meter)->GetCancelButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsChild(strip, button));
    SendMessage(strip, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(button));
    // The second command shows that the callback stays in place after its first call.
    SendMessage(strip, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(IsWindow(strip));
  }
  {
    CBottomProgress meter("Other", 10);
    HWND strip = BarOf(meter)->GetWindow();
    // This meter has no callback, and the one given to the meter before it does not carry over.
    // The strip is already gone when this meter's destructor runs.
    SendMessage(strip, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(strip));
  }
  SetBottomProgressBarParent(nullptr);
  DestroyWindow(infoBar);
}

TEST(ProcessDialog, UpdatesReachTheMeterAndStageText) {
  EXPECT_FALSE(ProcessDialogSetPos(nullptr, 3));
  HWND dialog = MakeWindow("TestProcess", PlainProc, nullptr, 0, 200, 100);
  // The update functions receive only the dialog handle, so the two children are told apart by
  // their control ids.
  HWND meter = MakeWindow("TestMeter", RecordingProc, dialog, kProcessMeterId, 100, 10);
  HWND stage = MakeWindow("TestStage", PlainProc, dialog, kProcessStageId, 100, 10);
  ProcessDialogSetRange(dialog, 40);
  EXPECT_EQ(lastMessage, static_cast<int>(kMeterSetRange));
  EXPECT_EQ(lastValue, 40);
  ProcessDialogSetPos(dialog, 7);
  EXPECT_EQ(lastMessage, static_cast<int>(kMeterSetPos));
  EXPECT_EQ(lastValue, 7);
  ProcessDialogSetStage(dialog, "Filtering Vectors...");
  char text[64] = {};
  GetWindowText(stage, text, sizeof text);
  EXPECT_STREQ(text, "Filtering Vectors...");
  // The flag takes no dialog handle and would stay raised for later tests, hence the reset below.
  // While it is raised, a position update returns true.
  ProcessDialogSetCancelled(true);
  EXPECT_TRUE(ProcessDialogSetPos(dialog, 8));
  ProcessDialogSetCancelled(false);
  EXPECT_EQ(ProcessDialogGetMeter(dialog), meter);
  DestroyWindow(dialog);
}

TEST(BusyCursor, NestedPeriodsRestoreTheRememberedCursor) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  SetCursor(cross);
  SetBusyCursor(1);
  EXPECT_EQ(GetCursor(), wait);
  // The inner period ends on the arrow, not on the wait cursor it started under; only the closing
  // call of the outer period brings back the cross. Calls with 1 and 0 must therefore be paired.
  SetBusyCursor(1);
  SetBusyCursor(0);
  EXPECT_EQ(GetCursor(), arrow);
  SetBusyCursor(0);
  EXPECT_EQ(GetCursor(), cross);

  EnableBusyCursor(0);
  // A call made while disabled leaves no period open. If it did, the scope below would count as
  // nested and end on the arrow instead of the cross.
  SetBusyCursor(1);
  EXPECT_EQ(GetCursor(), cross);
  EnableBusyCursor(1);
  {
    CBusyCursorScope busy;
    EXPECT_EQ(GetCursor(), wait);
    AnimateBusyCursor();
    // Whether a frame is due here depends on timing, so no particular cursor can be expected.
    EXPECT_NE(GetCursor(), nullptr);
  }
  EXPECT_EQ(GetCursor(), cross);
}

// Weld jobs clean up their segments on worker threads: the cursor is the
// user-interface thread's, and they leave it alone.
TEST(BusyCursor, WorkerThreadsDoNotAnimateIt) {
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  SetCursor(cross);
  std::this_thread::sleep_for(std::chrono::milliseconds(70));  // past the frame interval
  std::thread worker([] { AnimateBusyCursor(); });
  worker.join();
  EXPECT_EQ(GetCursor(), cross);
}

// The animation steps through the eight frames of the resources, one step
// per 60 ms at most.
TEST(BusyCursor, AnimationStepsThroughTheResourceFrames) {
  std::vector<HCURSOR> frames;
  for (int i = 1; i <= 8; ++i) {
    // Frames are recognised by handle, which needs the loader to return the same handle for a name
    // as the animation uses.
    frames.push_back(LoadResCursorByName("HOUR" + std::to_string(i)));
    ASSERT_NE(frames.back(), nullptr) << i;
  }
  CBusyCursorScope busy;
  std::this_thread::sleep_for(std::chrono::milliseconds(70));
  AnimateBusyCursor();
  const auto first = std::find(frames.begin(), frames.end(), GetCursor());
  ASSERT_NE(first, frames.end());
  AnimateBusyCursor();  // too soon: the same frame
  EXPECT_EQ(GetCursor(), *first);
  std::this_thread::sleep_for(std::chrono::milliseconds(70));
  AnimateBusyCursor();
  // The starting frame is not assumed, only its successor; after the last one, index 7, (7 + 1) %
  // 8 wraps to 0.
  const std::size_t next = (static_cast<std::size_t>(first - frames.begin()) + 1) % 8;
  EXPECT_EQ(GetCursor(), frames[next]);
}
