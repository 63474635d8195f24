// Menus: the records behind the handles, a window's menu bar above its
// client area, the pop-ups of the bar opened and chosen as the mouse would
// (WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND), the keyboard's way in
// through SC_KEYMENU, and pop-up menus tracked under the script.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowInternals.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

// File (New 101, Open 102 grey, a pop-up Recent with 5001) and Edit (Undo
// 201 checked).
HMENU MakeBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101, "&New\tCtrl+N");
  AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Open...");
  HMENU recent = CreatePopupMenu();
  AppendMenu(recent, MF_STRING, 5001, "&1 one.lyt");
  AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent &Files");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  HMENU edit = CreatePopupMenu();
  AppendMenu(edit, MF_STRING | MF_CHECKED, 201, "&Undo");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
  return bar;
}

class MenusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    MenuScript::Clear();
  }
  void TearDown() override {
    for (HWND h : made_) MenuScript::CloseBarMenus(h);
    MenuScript::Clear();
    WindowTest::TearDown();
  }
  // A shown top-level window with the bar.
  HWND WithBar(HMENU bar) {
    HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{10, 10, 410, 310});
    ShowWindow(h, SW_SHOW);
    EXPECT_TRUE(SetMenu(h, bar));
    return h;
  }
  static std::vector<WPARAM> Commands() {
    std::vector<WPARAM> ids;
    MSG m;
    while (PeekMessage(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(m.wParam);
    return ids;
  }
};

TEST_F(MenusTest, ItemsAreFoundByCommandThroughThePopupsAndByPosition) {
  HMENU bar = MakeBar();
  HMENU file = GetSubMenu(bar, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(GetMenuItemID(file, 2), kMenuNoItem);  // a pop-up
  EXPECT_EQ(GetMenuItemID(file, 3), 0u);           // a separator
  EXPECT_EQ(GetMenuText(bar, 5001, MF_BYCOMMAND), "&1 one.lyt");

  // Grey and check marks by command answer the state before.
  EXPECT_EQ(EnableMenuItem(bar, 102, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(GetMenuState(bar, 102, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(CheckMenuItem(bar, 201, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(bar, 999, MF_BYCOMMAND | MF_CHECKED), kMenuNoItem);
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_POPUP, MF_POPUP);

  // Renamed, deleted with its pop-up, inserted.
  EXPECT_TRUE(ModifyMenu(bar, 101, MF_BYCOMMAND | MF_STRING, 111, "New &Layout"));
  EXPECT_EQ(GetMenuItemID(file, 0), 111u);
  HMENU recent = GetSubMenu(file, 2);
  EXPECT_TRUE(DeleteMenu(file, 2, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(recent));
  EXPECT_TRUE(InsertMenu(file, 0, MF_BYPOSITION | MF_STRING, 100, "First"));
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  EXPECT_EQ(GetMenuText(file, 100, MF_BYCOMMAND), "First");

  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_FALSE(DestroyMenu(bar));
}

TEST_F(MenusTest, TheBarSitsAboveTheClientAreaAndGoesWithTheWindow) {
  HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{10, 10, 410, 310});
  ShowWindow(h, SW_SHOW);
  HWND child = Make(WS_CHILD | WS_VISIBLE, h, 5, RECT{0, 0, 50, 20});
  RecordedMessages().clear();
  HMENU bar = MakeBar();
  ASSERT_TRUE(SetMenu(h, bar));
  EXPECT_EQ(GetMenu(h), bar);
  const int band = GetMenuBarHeight(h);
  ASSERT_GT(band, 0);

  // The window keeps its place: the client area shrinks by the bar, and
  // the window hears its new size.
  RECT client{}, window{};
  GetClientRect(h, &client);
  GetWindowRect(h, &window);
  EXPECT_EQ(client.bottom, 300 - band);
  EXPECT_EQ(window.top, 10);
  EXPECT_EQ(window.bottom - window.top, 300);
  auto sizes = Only({WM_SIZE});
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sizes.back().lParam)), 300 - band);
  // A child stays at its client position, which lies below the bar.
  EXPECT_EQ(WindowWidget(child)->geometry().top(), band);

  // A click just below the bar is at the top of the client area.
  RecordedMessages().clear();
  QWidget* w = WindowWidget(h);
  const QPoint local(100, band + 7);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(w->mapToGlobal(local)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  auto downs = Only({WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 7);

  // Taking the bar off gives the client area back; the menu stays the
  // caller's.
  EXPECT_TRUE(SetMenu(h, nullptr));
  GetClientRect(h, &client);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_TRUE(IsMenu(bar));
  ASSERT_TRUE(SetMenu(h, bar));
  DestroyWindow(h);
  made_.clear();
  EXPECT_FALSE(IsMenu(bar));
}

TEST_F(MenusTest, OpeningAPopupAsksTheWindowFirstAndChoosingPostsTheCommand) {
  HMENU bar = MakeBar();
  HWND h = WithBar(bar);
  HMENU file = GetSubMenu(bar, 0);
  // The window greys New while the menu opens: the pop-up shows that.
  RecorderHook() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_INITMENUPOPUP) EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_GRAYED);
    return std::nullopt;
  };
  RecordedMessages().clear();
  ASSERT_TRUE(MenuScript::OpenBarPopup(h, 0));
  auto init = Only({WM_INITMENU, WM_INITMENUPOPUP});
  ASSERT_EQ(init.size(), 2u);
  EXPECT_EQ(init[0].msg, static_cast<UINT>(WM_INITMENU));
  EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(bar));
  EXPECT_EQ(init[1].msg, static_cast<UINT>(WM_INITMENUPOPUP));
  EXPECT_EQ(init[1].wParam, reinterpret_cast<WPARAM>(file));
  EXPECT_EQ(MenuScript::OpenBarMenu(h), file);

  // Grey items and unknown ids are not chosen; an enabled item of a
  // sub-menu is.
  EXPECT_FALSE(MenuScript::ChooseBarItem(h, 101));
  EXPECT_FALSE(MenuScript::ChooseBarItem(h, 102));
  EXPECT_FALSE(MenuScript::ChooseBarItem(h, 4444));
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(MenuScript::ChooseBarItem(h, 5001));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{5001}));
  RecorderHook() = nullptr;
}

TEST_F(MenusTest, TheKeyboardOpensThePopupOfItsMnemonicOnly) {
  HMENU bar = MakeBar();
  HWND h = WithBar(bar);
  HWND child = Make(WS_CHILD | WS_VISIBLE, h, 5, RECT{0, 0, 50, 20});
  RecordedMessages().clear();
  // Alt alone: SC_KEYMENU with 0, which opens nothing.
  SendMessage(child, WM_SYSKEYDOWN, VK_MENU, 0);
  SendMessage(child, WM_SYSKEYUP, VK_MENU, 0);
  auto keymenu = Only({WM_SYSCOMMAND});
  ASSERT_EQ(keymenu.size(), 1u);
  EXPECT_EQ(keymenu[0].hwnd, h);
  EXPECT_EQ(keymenu[0].wParam, SC_KEYMENU);
  EXPECT_EQ(keymenu[0].lParam, 0);
  EXPECT_TRUE(Only({WM_INITMENUPOPUP}).empty());
  EXPECT_EQ(MenuScript::OpenBarMenu(h), nullptr);

  // Alt and a letter reach the top window as SC_KEYMENU with the letter,
  // which opens the pop-up of that mnemonic in either case.
  RecordedMessages().clear();
  SendMessage(child, WM_SYSCHAR, 'e', 0);
  keymenu = Only({WM_SYSCOMMAND});
  ASSERT_EQ(keymenu.size(), 1u);
  EXPECT_EQ(keymenu[0].lParam, 'e');
  EXPECT_EQ(MenuScript::OpenBarMenu(h), GetSubMenu(bar, 1));
  MenuScript::CloseBarMenus(h);
  EXPECT_FALSE(OpenMenuByKey(h, 'q'));
  EXPECT_FALSE(OpenMenuByKey(h, 0));
}

// A letter typed in an open pop-up chooses the item whose mnemonic it is;
// where two items share the letter it moves between them and Return
// chooses; a greyed item's letter chooses nothing.
TEST_F(MenusTest, ALetterInAnOpenPopupChoosesItsItem) {
  HMENU bar = MakeBar();
  HMENU edit = GetSubMenu(bar, 1);
  AppendMenu(edit, MF_STRING, 202, "&Redo");
  AppendMenu(edit, MF_STRING, 203, "Select &All");
  AppendMenu(edit, MF_STRING, 204, "P&aste");
  HWND h = WithBar(bar);
  struct Key {
    Qt::Key key;
    const char* text;
  };
  const Key n{Qt::Key_N, "n"}, o{Qt::Key_O, "o"}, r{Qt::Key_R, "r"}, a{Qt::Key_A, "a"},
      enter{Qt::Key_Return, "\r"};
  struct Case {
    int position;
    std::vector<Key> keys;
    std::vector<WPARAM> chosen;
  };
  const Case cases[] = {
      {0, {n}, {101}},            // New
      {0, {o}, {}},               // Open..., greyed
      {1, {r}, {202}},            // Redo
      {1, {a, enter}, {203}},     // Select All, the first of two
      {1, {a, a, enter}, {204}},  // Paste, the second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front().text);
    ASSERT_TRUE(MenuScript::OpenBarPopup(h, c.position));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // The posted command stays queued: no event loop runs here.
    for (const Key& k : c.keys) {
      QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
      QCoreApplication::sendEvent(popup, &press);
    }
    EXPECT_EQ(Commands(), c.chosen);
    MenuScript::CloseBarMenus(h);
  }
}

TEST_F(MenusTest, TrackedPopupsAnswerFromTheScript) {
  HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{10, 10, 410, 310});
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 33000, "Standard");
  AppendMenu(popup, MF_STRING | MF_CHECKED, 33002, "View");
  RecordedMessages().clear();
  MenuScript::Push(33002);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 50, 60, 0, h, nullptr), 33002);
  EXPECT_EQ(Only({WM_INITMENU, WM_INITMENUPOPUP}).size(), 2u);
  EXPECT_TRUE(Commands().empty());
  // Without TPM_RETURNCMD the choice is posted; nothing chosen posts
  // nothing.
  MenuScript::Push(33000);
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 50, 60, 0, h, nullptr));
  EXPECT_FALSE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 50, 60, 0, h, nullptr));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{33000}));
  const auto tracked = MenuScript::Tracked();
  ASSERT_EQ(tracked.size(), 3u);
  EXPECT_EQ(tracked[0].point.x, 50);
  ASSERT_EQ(tracked[0].items.size(), 2u);
  EXPECT_EQ(tracked[0].items[1].text, "View");
  EXPECT_EQ(tracked[0].items[1].flags & MF_CHECKED, MF_CHECKED);
  DestroyMenu(popup);
}

}  // namespace
