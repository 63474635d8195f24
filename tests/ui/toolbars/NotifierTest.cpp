/*
 * Checks how a notifier delivers notices to its registered bar windows: sent at once or posted, to
 * one window or to the whole list, under a call limit and a visible-only filter. A recording
 * window plays the bar. Its window procedure stores arriving messages in one list, and its two
 * overridden handlers store direct calls in two others, so each test can tell the routes apart.
 * The last test works on the notifiers reached through global functions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/windows/WindowPosition.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/toolbars/Notifier.h"

namespace {

// A bar window that counts the notices it receives and can act on one.
class NoticeBar : public CWnd, public CNotifiedBar {
 public:
  explicit NoticeBar(bool visible = true) {
    RECT r{0, 0, 50, 20};
    EXPECT_TRUE(CreateEx(0, nullptr, "bar", WS_POPUP | (visible ? WS_VISIBLE : 0), r, nullptr, 0));
  }
  LRESULT OnSelChange(WPARAM kind, LPARAM object) override {
    direct.push_back({kind, object});
    return 0;
  }
  LRESULT OnObjectModified(WPARAM kind, LPARAM object) override {
    modified.push_back({kind, object});
    return 0;
  }

  struct Notice {
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Notice> notices;
  std::vector<Notice> direct;
  std::vector<Notice> modified;
  // Runs inside the window procedure, after the notice is recorded, so a test can change the
  // registrations while a delivery is still under way.
  std::function<void()> onNotice;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kPropbarNotifyMessage || msg == kPostEditNotifyMessage) {
      notices.push_back({wParam, lParam});
      if (onNotice) onNotice();
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

TEST(Notifier, CallLimitLetsOnlyTheFirstCallsThrough) {
  CPropbarNotifier notifier;
  NoticeBar bar;
  notifier.AddWindow(&bar);
  notifier.SetCallLimit(1);
  notifier.NotifyList(7, nullptr, false, false);
  notifier.NotifyList(8, nullptr, false, false);
  ASSERT_EQ(bar.notices.size(), 1u);
  EXPECT_EQ(bar.notices[0].lParam, 7);
  // The limit does not hold back the other deliveries.
  notifier.NotifyList2(9, 4, nullptr, false);
  // This arrives as wParam 1 with lParam 0. With the one notice let through and the one from
  // NotifyList2, whose second argument is the wParam, that makes 3.
  notifier.SetToNull(nullptr);
  ASSERT_EQ(bar.notices.size(), 3u);
  EXPECT_EQ(bar.notices[1].wParam, 4u);
  EXPECT_EQ(bar.notices[2].wParam, 1u);
  // A limit of 0 means no limit: both calls below arrive, 3 + 2 = 5.
  notifier.SetCallLimit(0);
  notifier.NotifyList(10, nullptr, false, false);
  notifier.NotifyList(11, nullptr, false, false);
  EXPECT_EQ(bar.notices.size(), 5u);
}

TEST(Notifier, OnlyReachesThatWindowWhenItIsRegistered) {
  CPropbarNotifier notifier;
  NoticeBar a;
  NoticeBar b;
  NoticeBar stranger;
  notifier.AddWindow(&a);
  notifier.AddWindow(&b);
  notifier.NotifyList(1, &b, false, false);
  // A named target is looked up among the registered windows first, so naming a window is not
  // enough to reach it.
  notifier.NotifyList(2, &stranger, false, false);
  EXPECT_TRUE(a.notices.empty());
  EXPECT_EQ(b.notices.size(), 1u);
  EXPECT_TRUE(stranger.notices.empty());
}

TEST(Notifier, HiddenBarsHearSetToNullButNotVisibleOnlyNotices) {
  CPropbarNotifier notifier;
  NoticeBar shown(true);
  NoticeBar hidden(false);
  notifier.AddWindow(&shown);
  notifier.AddWindow(&hidden);
  notifier.NotifyList(5, nullptr, false, true);
  EXPECT_EQ(shown.notices.size(), 1u);
  EXPECT_TRUE(hidden.notices.empty());
  notifier.SetToNull(nullptr);
  ASSERT_EQ(hidden.notices.size(), 1u);
  EXPECT_EQ(hidden.notices[0].wParam, 1u);
  EXPECT_EQ(hidden.notices[0].lParam, 0);
}

TEST(Notifier, TwiceRegisteredWindowHearsTwiceUntilRemovedOnce) {
  CPropbarNotifier notifier;
  NoticeBar bar;
  notifier.AddWindow(&bar);
  notifier.AddWindow(&bar);
  notifier.NotifyList(1, nullptr, false, false);
  EXPECT_EQ(bar.notices.size(), 2u);
  // Takes out one of the two registrations, so the next notice adds 1 to the 2 already there.
  notifier.RemoveWindow(&bar);
  notifier.NotifyList(2, nullptr, false, false);
  EXPECT_EQ(bar.notices.size(), 3u);
  notifier.RemoveWindow(&bar);
  notifier.RemoveWindow(&bar);  // not registered: nothing happens
  EXPECT_EQ(notifier.GetWindowCount(), 0);
}

TEST(Notifier, BarClosedDuringDeliveryIsNotCalled) {
  CPropbarNotifier notifier;
  NoticeBar first;
  auto second = std::make_unique<NoticeBar>();
  NoticeBar third;
  notifier.AddWindow(&first);
  notifier.AddWindow(second.get());
  notifier.AddWindow(&third);
  // The first receiver closes the second bar, which leaves the list.
  first.onNotice = [&] {
    notifier.RemoveWindow(second.get());
    // The window object is gone while NotifyList is still running, so the delivery must not use a
    // pointer it took before the first call. The third bar must still be reached although the list
    // has shrunk.
    second.reset();
  };
  notifier.NotifyList(3, nullptr, false, false);
  EXPECT_EQ(first.notices.size(), 1u);
  EXPECT_EQ(third.notices.size(), 1u);
  EXPECT_EQ(notifier.GetWindowCount(), 2);
}

TEST(Notifier, PostedNoticesArriveThroughTheQueue) {
  CPropbarNotifier notifier;
  NoticeBar bar;
  notifier.AddWindow(&bar);
  notifier.NotifyList(42, nullptr, true, false);
  // A posted notice waits in the thread's message queue until the loop below dispatches it.
  EXPECT_TRUE(bar.notices.empty());
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  ASSERT_EQ(bar.notices.size(), 1u);
  EXPECT_EQ(bar.notices[0].lParam, 42);
}

TEST(Notifier, KindsCarryTheirMessagesAndDirectCalls) {
  EXPECT_EQ(CNotifier(0).GetMessage(), 2451u);
  EXPECT_EQ(GetPropbarNotifier().GetMessage(), 2451u);
  EXPECT_EQ(GetPostEditNotifier().GetMessage(), 2449u);
  NoticeBar bar;
  GetPropbarNotifier().NotifyBar(&bar, 5);
  GetPostEditNotifier().NotifyBar(&bar, 6);
  // A null bar is accepted and adds no record, so both lists below stay at one entry.
  GetPostEditNotifier().NotifyBar(nullptr, 7);
  ASSERT_EQ(bar.direct.size(), 1u);
  EXPECT_EQ(bar.direct[0].lParam, 5);
  ASSERT_EQ(bar.modified.size(), 1u);
  EXPECT_EQ(bar.modified[0].lParam, 6);
  GetPostEditNotifier().AddWindow(&bar);
  GetPostEditNotifier().NotifyList(8, nullptr, false, false);
  // The bar is a local object, so it has to leave the global list before it is destroyed.
  GetPostEditNotifier().RemoveWindow(&bar);
  ASSERT_EQ(bar.notices.size(), 1u);
  EXPECT_EQ(bar.notices[0].lParam, 8);
}

}  // namespace
