// Sent and posted messages, the queue's filters, quitting, timers and
// registered messages.
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "tests/platform/windows/WindowTestSupport.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowInternals.h"

#include <thread>

namespace {

using QueueTest = WindowTest;

TEST_F(QueueTest, PostsArriveInOrderAndSendsNestImmediately) {
  HWND h = Make(WS_OVERLAPPED);
  RecorderHook() = [h](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_APP + 1) {
      PostMessage(h, WM_APP + 20, 0, 0);                 // after what is queued already
      EXPECT_EQ(SendMessage(h, WM_APP + 10, 0, 0), 99);  // right now, nested
    }
    if (m == WM_APP + 10) return 99;
    return std::nullopt;
  };
  for (UINT i = 1; i <= 3; ++i) PostMessage(h, WM_APP + i, i, 0);
  EXPECT_TRUE(Only({WM_APP + 1}).empty());  // nothing delivered before the loop runs
  PlatformProcessEvents();
  PlatformProcessEvents();
  std::vector<UINT> order;
  for (auto& r : RecordedMessages()) {
    if (r.msg >= WM_APP) order.push_back(r.msg - WM_APP);
  }
  EXPECT_EQ(order, (std::vector<UINT>{1, 10, 2, 3, 20}));
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x4321), WM_APP, 0, 0));
}

TEST_F(QueueTest, PeekMessageFiltersByWindowRangeAndRemoval) {
  HWND a = Make(WS_OVERLAPPED);
  HWND b = Make(WS_OVERLAPPED);
  HWND aChild = Make(WS_CHILD, a, 1);
  PostMessage(a, WM_APP + 1, 0, 0);
  PostMessage(b, WM_APP + 2, 0, 0);
  PostMessage(a, WM_USER + 5, 0, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_APP + 3, 7, 0);
  PostMessage(aChild, WM_APP + 4, 0, 0);
  MSG m;
  // Looking without taking leaves the message in place.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_APP + 2u);
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_APP + 2u);
  // A range picks the first message inside it.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 5u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_NOREMOVE));
  // (HWND)-1 takes messages without a window only.
  ASSERT_TRUE(PeekMessage(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP + 3u);
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.wParam, 7u);
  // A window filter takes its descendants' messages too.
  ASSERT_TRUE(PeekMessage(&m, a, WM_APP + 4, WM_APP + 4, PM_REMOVE));
  EXPECT_EQ(m.hwnd, aChild);
  // The rest in arrival order.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP + 1u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP + 2u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(Only({WM_APP + 1}).empty());  // peeking never dispatches
  EXPECT_FALSE(PostThreadMessage(GetCurrentThreadId() + 1, WM_APP, 0, 0));
}

TEST_F(QueueTest, MessagesOfADestroyedWindowAreDropped) {
  HWND a = Make(WS_OVERLAPPED);
  PostMessage(a, WM_APP, 0, 0);
  DestroyWindow(a);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_APP, WM_APP, PM_REMOVE));
}

TEST_F(QueueTest, GetMessageEndsWithTheQuitCodeAfterEarlierMessages) {
  HWND h = Make(WS_OVERLAPPED);
  PostMessage(h, WM_APP, 0, 0);
  PostQuitMessage(3);
  MSG m;
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_APP);
  EXPECT_EQ(DispatchMessage(&m), 0);
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_EQ(Only({WM_APP}).size(), 1u);
  EXPECT_EQ(GetMessage(&m, reinterpret_cast<HWND>(0x999), 0, 0), -1);
}

TEST_F(QueueTest, GetMessageWaitsForAPostFromAnotherThread) {
  HWND h = Make(WS_OVERLAPPED);
  std::thread worker([h] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessage(h, WM_APP + 7, 1, 2);
  });
  MSG m;
  EXPECT_EQ(GetMessage(&m, nullptr, WM_APP + 7, WM_APP + 7), TRUE);
  worker.join();
  EXPECT_EQ(m.hwnd, h);
  EXPECT_EQ(m.lParam, 2);
}

TEST_F(QueueTest, SendMessageFromAnotherThreadRunsOnTheUserInterfaceThread) {
  HWND h = Make(WS_OVERLAPPED);
  std::thread::id ranOn;
  RecorderHook() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_APP + 8) return std::nullopt;
    ranOn = std::this_thread::get_id();
    return 321;
  };
  LRESULT result = 0;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = SendMessage(h, WM_APP + 8, 0, 0);
    done = true;
  });
  for (int i = 0; i < 500 && !done; ++i) PlatformProcessEventsFor(5);
  worker.join();
  EXPECT_EQ(result, 321);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(QueueTest, NestedQtLoopsDeliverTheQueueAndRunAnswersQuit) {
  HWND h = Make(WS_OVERLAPPED);
  // A modal Qt loop (a dialog's) delivers posted messages as a message loop would.
  PostMessage(h, WM_APP + 1, 0, 0);
  QEventLoop loop;
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(Only({WM_APP + 1}).size(), 1u);
  // The quit request ends the Qt loop with its code.
  PostQuitMessage(5);
  EXPECT_EQ(PlatformRun(), 5);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // answered, so gone
}

TEST_F(QueueTest, PollingFindsKeysQtHadWaiting) {
  HWND h = Make(WS_OVERLAPPED | WS_VISIBLE);
  // A key Qt has not delivered yet, as during a long operation.
  QCoreApplication::postEvent(WindowWidget(h),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  MSG m;
  bool seen = false;
  for (int i = 0; i < 10 && !seen; ++i) {
    seen = PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
  }
  ASSERT_TRUE(seen);
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, 0x1Bu);
  EXPECT_TRUE(Only({WM_KEYDOWN}).empty());  // taken, not dispatched
}

// While input is held (a layout save or load runs), the program's mouse and
// keys wait aside; Escape and other messages still arrive. When the last
// hold ends the held input follows in its order, each press with its
// release; a destroyed window's held input goes with it.
TEST_F(QueueTest, HeldInputWaitsAndFollowsWhenTheHoldEnds) {
  HWND h = Make(WS_OVERLAPPED);
  HWND gone = Make(WS_OVERLAPPED);
  HoldUserInput(true);
  HoldUserInput(true);  // nested
  PostMessage(h, WM_LBUTTONDOWN, 0, 0);
  PostMessage(gone, WM_LBUTTONDOWN, 0, 0);
  PostMessage(h, WM_KEYDOWN, 'A', 0);
  PostMessage(h, WM_KEYDOWN, 0x1B, 0);  // Escape
  PostMessage(h, WM_APP, 0, 0);
  PostMessage(h, WM_LBUTTONUP, 0, 0);
  DestroyWindow(gone);
  std::vector<UINT> seen;
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) seen.push_back(m.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_APP}));
  EXPECT_TRUE(IsUserInputHeld());
  HoldUserInput(false);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // still one hold
  HoldUserInput(false);
  EXPECT_FALSE(IsUserInputHeld());
  std::vector<MSG> after;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) after.push_back(m);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(after[1].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(after[1].wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(after[2].message, static_cast<UINT>(WM_LBUTTONUP));
  for (const MSG& msg : after) EXPECT_EQ(msg.hwnd, h);
  HoldUserInput(false);  // an extra release changes nothing
  EXPECT_FALSE(IsUserInputHeld());
}

std::vector<UINT_PTR> g_timerProcIds;
void RecordTimer(HWND, UINT msg, UINT_PTR id, DWORD) {
  EXPECT_EQ(msg, WM_TIMER);
  g_timerProcIds.push_back(id);
}

TEST_F(QueueTest, TimersFireRepeatedlyUntilKilled) {
  HWND h = Make(WS_OVERLAPPED);
  EXPECT_EQ(SetTimer(h, 7, 20, nullptr), 7u);
  PlatformProcessEventsFor(250);
  size_t fired = Only({WM_TIMER}).size();
  EXPECT_GE(fired, 3u);
  for (auto& r : Only({WM_TIMER})) EXPECT_EQ(r.wParam, 7u);
  EXPECT_TRUE(KillTimer(h, 7));
  EXPECT_FALSE(KillTimer(h, 7));
  PlatformProcessEventsFor(100);
  EXPECT_EQ(Only({WM_TIMER}).size(), fired);

  // A thread timer with a procedure.
  g_timerProcIds.clear();
  UINT_PTR id = SetTimer(nullptr, 0, 15, RecordTimer);
  ASSERT_NE(id, 0u);
  PlatformProcessEventsFor(120);
  EXPECT_GE(g_timerProcIds.size(), 2u);
  EXPECT_EQ(g_timerProcIds.front(), id);
  EXPECT_TRUE(KillTimer(nullptr, id));
  // A WM_TIMER naming no live timer's procedure calls nothing.
  g_timerProcIds.clear();
  MSG fake{nullptr, WM_TIMER, id, reinterpret_cast<LPARAM>(&RecordTimer), 0, {0, 0}, 0};
  DispatchMessage(&fake);
  EXPECT_TRUE(g_timerProcIds.empty());
}

TEST_F(QueueTest, TimersOfADestroyedWindowStop) {
  HWND h = Make(WS_OVERLAPPED);
  SetTimer(h, 1, 10, nullptr);
  DestroyWindow(h);
  EXPECT_FALSE(KillTimer(h, 1));
  EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
}

TEST_F(QueueTest, RegisteredMessagesAreStablePerName) {
  UINT a = RegisterWindowMessage("QUERY_KV6_QD");
  UINT b = RegisterWindowMessage("KV6_QD_STATUSCHANGE");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_GE(b, 0xC000u);
  EXPECT_LE(b, 0xFFFFu);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessage("QUERY_KV6_QD"), a);
  EXPECT_EQ(RegisterWindowMessage("query_kv6_qd"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

}  // namespace
