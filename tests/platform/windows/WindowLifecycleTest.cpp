// Creation and destruction order, the window record, the tree and text.
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

using LifecycleTest = WindowTest;

// The order and the numbers both count here. The rectangle {10, 20, 110, 70} must arrive as a size
// of 100 by 50 and a position of 10, 20; the client size is the whole rectangle, with nothing
// taken off for a frame even under WS_OVERLAPPEDWINDOW.
TEST_F(LifecycleTest, CreationSendsCreateMessagesWithTheCreateStruct) {
  int param = 42;
  HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, {10, 20, 110, 70}, nullptr, &param);
  ASSERT_TRUE(IsWindow(h));
  auto msgs = Only({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE});
  ASSERT_EQ(msgs.size(), 4u);
  EXPECT_EQ(msgs[0].msg, WM_NCCREATE);
  EXPECT_EQ(msgs[1].msg, WM_CREATE);
  EXPECT_EQ(msgs[2].msg, WM_SIZE);
  EXPECT_EQ(msgs[2].lParam, MAKELPARAM(100, 50));
  EXPECT_EQ(msgs[3].msg, WM_MOVE);
  EXPECT_EQ(msgs[3].lParam, MAKELPARAM(10, 20));
  // The CREATESTRUCT is only valid during the call; check it from the hook.
  RecordedMessages().clear();
  void* seen = nullptr;
  int cx = 0;
  // The values are copied out while WM_CREATE is being handled, and nullopt lets creation go on as
  // usual.
  RecorderHook() = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
      seen = cs->lpCreateParams;
      cx = cs->cx;
    }
    return std::nullopt;
  };
  Make(WS_OVERLAPPED, nullptr, 0, {0, 0, 33, 10}, nullptr, &param);
  EXPECT_EQ(seen, &param);
  EXPECT_EQ(cx, 33);
  char title[16];
  GetWindowText(h, title, sizeof(title));
  EXPECT_STREQ(title, "test");
}

TEST_F(LifecycleTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  HWND a = Make(WS_CHILD, top, 1);
  HWND a1 = Make(WS_CHILD, a, 2);
  HWND b = Make(WS_CHILD, top, 3);
  RecordedMessages().clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<HWND> destroy, ncdestroy;
  for (auto& r : Only({WM_DESTROY})) destroy.push_back(r.hwnd);
  for (auto& r : Only({WM_NCDESTROY})) ncdestroy.push_back(r.hwnd);
  // WM_DESTROY goes down the tree, each parent before its children: top, a, a1, b. WM_NCDESTROY
  // comes back up, so a window gets its last message only after all its children have had theirs:
  // a1, a, b, top.
  EXPECT_EQ(destroy, (std::vector<HWND>{top, a, a1, b}));
  EXPECT_EQ(ncdestroy, (std::vector<HWND>{a1, a, b, top}));
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(IsWindow(h));
  // A stale handle is never taken for a new window.
  HWND again = Make(WS_OVERLAPPED);
  // Compared with all four old handles, since a handle used again would let code holding a stale
  // one act on the wrong window.
  for (HWND h : {top, a, a1, b}) EXPECT_NE(again, h);
  EXPECT_FALSE(DestroyWindow(top));
  // Calls on a dead handle must simply return 0.
  EXPECT_EQ(GetWindowLongPtr(top, GWLP_USERDATA), 0);
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
}

TEST_F(LifecycleTest, DestroyingOwnerDestroysOwnedWindowsFirst) {
  HWND owner = Make(WS_OVERLAPPEDWINDOW);
  HWND popup = Make(WS_POPUP, owner);
  // A popup has an owner rather than a parent, yet GetParent gives the owner for it. In contrast
  // to a child, it is destroyed before the window it belongs to, as the first WM_DESTROY below
  // shows.
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  RecordedMessages().clear();
  DestroyWindow(owner);
  auto d = Only({WM_DESTROY});
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].hwnd, popup);
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(LifecycleTest, FailedCreationReturnsNullAndCleansUp) {
  const char* cls = RecorderClass(CS_OWNDC);
  // Creation can be refused at two points, with different values: -1 from WM_CREATE or 0 from
  // WM_NCCREATE. Each pass makes one of them happen.
  for (LRESULT refuse : {LRESULT{-1}, LRESULT{0}}) {
    SCOPED_TRACE(refuse);
    RecordedMessages().clear();
    UINT refusing = refuse == -1 ? WM_CREATE : WM_NCCREATE;
    RecorderHook() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == refusing) return refuse;
      return std::nullopt;
    };
    HWND h = Make(WS_OVERLAPPED, nullptr, 0, {0, 0, 10, 10}, cls);
    EXPECT_EQ(h, nullptr);
    ASSERT_FALSE(RecordedMessages().empty());
    // The procedure was given a handle while creation ran. After the refusal that handle must be
    // dead, and WM_NCDESTROY must have been the last message it got.
    EXPECT_FALSE(IsWindow(RecordedMessages().front().hwnd));
    EXPECT_EQ(RecordedMessages().back().msg, WM_NCDESTROY);
    // A window refused in WM_CREATE had already got through WM_NCCREATE and is taken down with
    // WM_DESTROY. One refused in WM_NCCREATE gets WM_NCDESTROY alone.
    EXPECT_EQ(Only({WM_DESTROY}).size(), refuse == -1 ? 1u : 0u);
  }
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // A child needs a parent.
  EXPECT_EQ(Make(WS_CHILD, nullptr), nullptr);
}

TEST_F(LifecycleTest, ClassRegistrationAndUnregistration) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Lifecycle.Once";
  wc.style = CS_HREDRAW | CS_VREDRAW;
  ATOM atom = RegisterClass(&wc);
  ASSERT_NE(atom, 0);
  // Atoms for names start at 0xC000; the value also has to fit where a class name pointer is
  // expected, as the creation below passes it.
  EXPECT_GE(atom, 0xC000);
  wc.lpszClassName = "lifecycle.ONCE";  // names ignore case
  EXPECT_EQ(RegisterClass(&wc), 0);
  HWND h = CreateWindowEx(0, MAKEINTRESOURCE(atom), "", 0, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                          nullptr);
  ASSERT_NE(h, nullptr);
  char name[32];
  // The length leaves out the terminator, and the name keeps the spelling it was registered with
  // although a window was created by atom.
  EXPECT_EQ(GetClassName(h, name, sizeof(name)), 14);
  EXPECT_STREQ(name, "Lifecycle.Once");
  EXPECT_EQ(GetClassLong(h, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
  EXPECT_FALSE(UnregisterClass("Lifecycle.Once", nullptr));  // a window still uses it
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClass("Lifecycle.Once", nullptr));
  WNDCLASS info;
  EXPECT_FALSE(GetClassInfo(nullptr, "Lifecycle.Once", &info));
}

TEST_F(LifecycleTest, WindowAndClassExtraBytes) {
  // Sixteen extra bytes for each window and eight for the class set the limits checked below. An
  // access is in range when its offset plus its size, 4 for a LONG or 8 for a LONG_PTR, does not
  // pass them.
  HWND h = Make(WS_OVERLAPPED, nullptr, 0, {0, 0, 10, 10}, RecorderClass(0, 16, 8));
  EXPECT_EQ(SetWindowLong(h, 0, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(h, 0), 0x12345678);
  EXPECT_EQ(SetWindowLong(h, 0, -5), 0x12345678);
  EXPECT_EQ(GetWindowLong(h, 0), -5);
  LONG_PTR big = static_cast<LONG_PTR>(0x0123456789ABCDEFll);
  SetWindowLongPtr(h, 8, big);
  EXPECT_EQ(GetWindowLongPtr(h, 8), big);
  EXPECT_EQ(GetWindowLong(h, 8), static_cast<LONG>(0x89ABCDEF));  // little-endian bytes
  // Offsets past the end are refused and write nothing.
  EXPECT_EQ(SetWindowLong(h, 13, 7), 0);
  // 9 + 8 = 17 passes the 16 bytes by one, as does 13 + 4 above.
  EXPECT_EQ(SetWindowLongPtr(h, 9, 7), 0);
  // A return of 0 alone proves little, since it is also the old value of an untouched slot. Both
  // refused writes would have overlapped bytes 8 to 15, so finding big intact shows that nothing
  // was written.
  EXPECT_EQ(GetWindowLongPtr(h, 8), big);
  EXPECT_EQ(GetWindowLong(h, 16), 0);

  SetClassLongPtr(h, 0, 99);
  EXPECT_EQ(GetClassLongPtr(h, 0), 99u);
  EXPECT_EQ(GetClassLongPtr(h, 1), 0u);  // 1 + 8 > 8 bytes
  EXPECT_EQ(GetClassLong(h, GCL_CBWNDEXTRA), 16u);

  SetWindowLongPtr(h, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtr(h, GWLP_USERDATA), 1234);
  SetWindowLongPtr(h, GWLP_ID, 77);
  EXPECT_EQ(GetWindowLongPtr(h, GWLP_ID), 77);
  LONG style = GetWindowLong(h, GWL_STYLE);
  // The other style bits are kept; the disabled state lives in the style itself, so setting the
  // bit is enough for IsWindowEnabled.
  SetWindowLong(h, GWL_STYLE, style | static_cast<LONG>(WS_DISABLED));
  EXPECT_FALSE(IsWindowEnabled(h));
  SetWindowLong(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)), WS_EX_TOOLWINDOW);
}

// Subclassing: the new procedure sees the message first and passes it on.
WNDPROC g_oldProc = nullptr;
// Global, like g_oldProc, because a window procedure is a plain function and can capture nothing.
int g_subclassed = 0;
// Adds 5 to the old procedure's answer for WM_USER + 1, so the 10 given by the hook comes back as
// 15 and shows that both procedures ran. g_oldProc must hold the replaced procedure before any
// message gets here.
LRESULT SubclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 1) {
    ++g_subclassed;
    return 5 + CallWindowProc(g_oldProc, h, m, w, l);
  }
  return CallWindowProc(g_oldProc, h, m, w, l);
}

TEST_F(LifecycleTest, SubclassingThroughTheWindowProcedureSlot) {
  HWND h = Make(WS_OVERLAPPED);
  RecorderHook() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER + 1) return 10;
    return std::nullopt;
  };
  g_oldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  EXPECT_EQ(g_oldProc, &RecordingProc);
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 15);
  EXPECT_EQ(g_subclassed, 1);
  // The recorder sits in the old procedure, so one entry means the message was passed on exactly
  // once.
  EXPECT_EQ(Only({WM_USER + 1}).size(), 1u);
}

// Returns true for the first and second window and false at the third, which ends the enumeration
// and makes EnumChildWindows return FALSE.
BOOL CountChildren(HWND, LPARAM lParam) {
  auto* count = reinterpret_cast<int*>(lParam);
  return ++*count < 3;  // stop after three
}

TEST_F(LifecycleTest, TreeRelationsAndControlIds) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  HWND a = Make(WS_CHILD, top, 101);
  HWND b = Make(WS_CHILD, top, 102);
  HWND a1 = Make(WS_CHILD, a, 201);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetDlgItem(top, 102), b);
  EXPECT_EQ(GetDlgItem(top, 201), nullptr);  // not a direct child
  EXPECT_EQ(GetDlgCtrlID(a1), 201);
  EXPECT_TRUE(IsChild(top, a1));
  EXPECT_FALSE(IsChild(b, a1));
  EXPECT_EQ(GetAncestor(a1, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(a1, GA_PARENT), a);
  int count = 0;
  EXPECT_TRUE(EnumChildWindows(
      top,
      [](HWND, LPARAM l) -> BOOL {
        ++*reinterpret_cast<int*>(l);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count)));
  // Three, not two: the enumeration goes down to a1 as well as the direct children a and b.
  EXPECT_EQ(count, 3);
  // A fourth descendant, so that stopping at three really cuts the enumeration short.
  HWND c = Make(WS_CHILD, top, 103);
  count = 0;
  EXPECT_FALSE(EnumChildWindows(top, CountChildren, reinterpret_cast<LPARAM>(&count)));
  EXPECT_EQ(count, 3);
  // Moving a child under another parent, and refusing a cycle.
  EXPECT_EQ(SetParent(c, a1), top);
  EXPECT_EQ(GetParent(c), a1);
  EXPECT_TRUE(IsChild(a, c));
  // c now sits under a1, which sits under a. Putting a under c would close a ring, so the call
  // gives null and a stays where it was.
  EXPECT_EQ(SetParent(a, c), nullptr);
  EXPECT_EQ(GetParent(a), top);
}

TEST_F(LifecycleTest, WindowTextRoundTripsAndCutsWholeCharacters) {
  HWND h = Make(WS_OVERLAPPED);
  EXPECT_TRUE(SetWindowText(h,
                            "Gr\xC3\xBC\xC3\x9F"
                            "e"));  // "Grüße"
  // Text is counted in bytes: two letters, two characters of two bytes each and one more letter
  // make 7, though only five characters are shown.
  EXPECT_EQ(GetWindowTextLength(h), 7);
  char buffer[16];
  EXPECT_EQ(GetWindowText(h, buffer, sizeof(buffer)), 7);
  EXPECT_STREQ(buffer,
               "Gr\xC3\xBC\xC3\x9F"
               "e");
  char small[4];
  // Four bytes leave three for text after the terminator. "Gr" takes two, and the one left over
  // would hold half of a character, so it stays unused.
  EXPECT_EQ(GetWindowText(h, small, sizeof(small)), 2);  // "ü" does not fit whole
  EXPECT_STREQ(small, "Gr");
  EXPECT_EQ(Only({WM_SETTEXT}).size(), 1u);
  // The buffer still holds the earlier text; a failing call has to leave it empty rather than
  // stale.
  EXPECT_EQ(GetWindowText(reinterpret_cast<HWND>(0x1234), buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(LifecycleTest, MovingAndSizingSendPositionMessages) {
  HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, {100, 100, 400, 300});
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, 1, {10, 20, 60, 50});
  RecordedMessages().clear();
  EXPECT_TRUE(MoveWindow(child, 15, 25, 80, 40, TRUE));
  auto msgs = Only({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  ASSERT_EQ(msgs.size(), 4u);
  EXPECT_EQ(msgs[0].msg, WM_WINDOWPOSCHANGING);
  EXPECT_EQ(msgs[1].msg, WM_WINDOWPOSCHANGED);
  EXPECT_EQ(msgs[2].msg, WM_MOVE);
  EXPECT_EQ(msgs[2].lParam, MAKELPARAM(15, 25));
  EXPECT_EQ(msgs[3].msg, WM_SIZE);
  EXPECT_EQ(msgs[3].wParam, SIZE_RESTORED);
  EXPECT_EQ(msgs[3].lParam, MAKELPARAM(80, 40));
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 40);
  GetWindowRect(child, &r);
  // The parent's corner 100, 100 plus the child's new position 15, 25. The client area starts at
  // the same corner, so client point 1, 2 becomes 116, 127 below.
  EXPECT_EQ(r.left, 115);
  EXPECT_EQ(r.top, 125);
  POINT p{1, 2};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 116);
  EXPECT_EQ(p.y, 127);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 1);
  // Moving without resizing sends no WM_SIZE.
  RecordedMessages().clear();
  // The zero size and the null window are ignored because of the two flags. The position is not:
  // the child goes from 15, 25 to 0, 0, a real move.
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Only({WM_SIZE}).size(), 0u);
  EXPECT_EQ(Only({WM_MOVE}).size(), 1u);
}

TEST_F(LifecycleTest, ShowingAndEnabling) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, 1);
  EXPECT_FALSE(IsWindowVisible(child));  // the parent is hidden
  RecordedMessages().clear();
  // ShowWindow returns whether the window was visible before the call, not whether it succeeded.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  auto shows = Only({WM_SHOWWINDOW});
  // One message, for top alone: the child becomes visible with its parent, but its own state has
  // not changed.
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_TRUE(ShowWindow(top, SW_SHOW));  // no change, no message
  EXPECT_EQ(Only({WM_SHOWWINDOW}).size(), 1u);
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));

  RecordedMessages().clear();
  // EnableWindow returns whether the window was disabled before, hence FALSE first and TRUE for
  // the next two calls.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  auto enables = Only({WM_ENABLE});
  // Three calls but two messages, since disabling a window that is already disabled sends nothing.
  ASSERT_EQ(enables.size(), 2u);
  EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
}

}  // namespace
