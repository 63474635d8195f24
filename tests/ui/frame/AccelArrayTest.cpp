// The editable accelerator tables: stored and loaded records, key texts,
// the hot-key modifiers, the menu's key texts, a new key working through
// the message loop, and the virtual-key to Qt key map both ways.
#include <gtest/gtest.h>

#include <Qt>

#include "services/settings/AppProfile.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/InputTranslation.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/frame/AccelArray.h"

namespace {

class AccelArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
  }
  void TearDown() override { CurrentSettingsStore = saved_; }
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

constexpr WORD kCtrl = FVIRTKEY | FCONTROL;

TEST(AccelKeyTextTest, KeysReadAsTheRulesSay) {
  struct Case {
    ACCEL2 record;
    const char* text;
  };
  const Case cases[] = {
      {{kCtrl, VK_PRIOR, 1}, "Ctrl+Page Up"},
      {{FVIRTKEY | FSHIFT, 'A', 1}, "Shift+A"},
      {{FVIRTKEY, 0x7C, 1}, "F13"},
      {{FVIRTKEY, 0xFE, 1}, "unknown"},
      {{kCtrl | FSHIFT, 0xFE, 1}, "unknown"},
      {{FVIRTKEY, 0, 1}, "---"},
      {{FVIRTKEY | FCONTROL | FALT | FSHIFT, 'S', 1}, "Ctrl+Alt+Shift+S"},
      {{FVIRTKEY, VK_NUMPAD0, 1}, "`"},
      {{FVIRTKEY, VK_NUMPAD1, 1}, "NumPad 1"},
      {{FVIRTKEY, VK_DELETE, 1}, "Del"},
      {{0, '#', 1}, "#"},
  };
  for (const Case& c : cases) EXPECT_EQ(AccelKeyText(c.record), c.text) << c.text;
  EXPECT_EQ(HotKeyToFVirt(HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT),
            FVIRTKEY | FSHIFT | FCONTROL | FALT);
  EXPECT_EQ(HotKeyToFVirt(0), FVIRTKEY);
  EXPECT_EQ(FVirtToHotKey(FVIRTKEY | FCONTROL), HOTKEYF_CONTROL);
  EXPECT_EQ(FVirtToHotKey(FVIRTKEY | FALT | FSHIFT), HOTKEYF_ALT | HOTKEYF_SHIFT);
}

TEST_F(AccelArrayTest, RecordsAreStoredAndLoadedAndCountZeroMeansTheDefaults) {
  CAccelArray table("Custom Accelerators");
  // Save's older second id, as a table of an older version may hold it.
  table.SetEntries({{kCtrl, 'S', 103}, {FVIRTKEY, 0, 104}, {kCtrl, 'B', 23429}});
  table.Save();
  EXPECT_EQ(AppGetProfileInt("Custom Accelerators", "Count", -1), 3);
  EXPECT_EQ(AppGetProfileInt("Custom Accelerators", "Cmd2", -1), 23429);
  // A record with neither key nor flags is skipped on loading; the older
  // id is read as the command's one id.
  AppWriteProfileInt("Custom Accelerators", "Count", 4);
  CAccelArray loaded("Custom Accelerators");
  loaded.Load();
  EXPECT_EQ(loaded.GetEntries(),
            (std::vector<ACCEL2>{{kCtrl, 'S', 103}, {FVIRTKEY, 0, 104}, {kCtrl, 'B', 103}}));
  ASSERT_NE(loaded.GetAccelTableHandle(), nullptr);
  EXPECT_EQ(CopyAcceleratorTable(loaded.GetAccelTableHandle(), nullptr, 0), 2);

  // Count 0 (a reset): the resource table is the table.
  AppWriteProfileInt("Custom Accelerators", "Count", 0);
  CAccelArray reset("Custom Accelerators");
  reset.SetDefaultTable(106);
  reset.Load();
  std::vector<ACCEL> resource;
  ASSERT_TRUE(LoadAcceleratorEntries(106, resource));
  EXPECT_EQ(reset.GetEntries().size(), resource.size());
}

TEST_F(AccelArrayTest, RecordOperationsKeepOneKeyPerCommandAndTheLastEmptyRecord) {
  CAccelArray table("Custom Accelerators");
  table.SetEntries({{kCtrl, 'S', 103}, {kCtrl, 'T', 104}, {FVIRTKEY, VK_F2, 104}});
  // The key goes to another command: the first loses it.
  ASSERT_TRUE(table.Clear({kCtrl, 'S', 103}));
  table.Add({kCtrl, 'S', 104});
  table.RemoveEmptyKeys(104);
  EXPECT_EQ(AccelKeyText(*table.FirstOfCommand(103)), "---");
  EXPECT_EQ(table.CountOfCommand(104), 3);
  // The only record of a command stays, with key 0.
  table.RemoveEmptyKeys(103);
  EXPECT_EQ(table.CountOfCommand(103), 1);
  // One of two keys removed: the record goes.
  ASSERT_TRUE(table.Replace({FVIRTKEY, VK_F2, 104}, {FVIRTKEY, 0, 104}));
  table.RemoveEmptyKeys(104);
  EXPECT_EQ(table.CountOfCommand(104), 2);
  EXPECT_FALSE(table.Replace({FVIRTKEY, VK_F9, 999}, {FVIRTKEY, 0, 999}));
}

TEST_F(AccelArrayTest, TheMenuShowsTheKeysOfBothTables) {
  HMENU menu = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 103, "&Save\tOld");
  AppendMenu(file, MF_STRING, 144, "&Rectangle");
  AppendMenu(file, MF_STRING, 150, "&Other");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  CAccelArray main("Custom Accelerators");
  CAccelArray alpha("Custom Alpha Accelerators");
  main.SetEntries({{kCtrl, 'S', 103}});
  alpha.SetEntries({{FVIRTKEY, 'S', 103}, {FVIRTKEY, 'R', 144}});
  ApplyAcceleratorsToMenu(menu, &main, &alpha);
  EXPECT_EQ(GetMenuText(menu, 103, MF_BYCOMMAND), "&Save\tCtrl+S, S");
  EXPECT_EQ(GetMenuText(menu, 144, MF_BYCOMMAND), "&Rectangle\tR");
  EXPECT_EQ(GetMenuText(menu, 150, MF_BYCOMMAND), "&Other");
  DestroyMenu(menu);
}

TEST(MenuKeyTextTest, AnItemShowsEachKeyOnceAfterItsTab) {
  const ACCEL2 none{};
  const ACCEL2 ctrlS{kCtrl, 'S', 103};
  const ACCEL2 f6{FVIRTKEY, VK_F6, 24416};
  const ACCEL2 f7{FVIRTKEY, VK_F7, 24416};
  const ACCEL2 lost{FVIRTKEY, 0, 103};
  const ACCEL2 alphaS{FVIRTKEY, 'S', 103};
  struct Case {
    const char* text;
    ACCEL2 first, second;
    const char* shown;
  };
  const Case cases[] = {
      {"&Save\tOld", ctrlS, none, "&Save\tCtrl+S"},
      {"&Save\tOld", ctrlS, alphaS, "&Save\tCtrl+S, S"},
      {"&Save\tOld", lost, alphaS, "&Save\tS"},
      {"&Save\tCtrl+S", lost, none, "&Save"},
      // An item written with its key in its own text shows it once.
      {"Create/Update &Statistics (F6)", f6, none, "Create/Update &Statistics\tF6"},
      {"Create/Update &Statistics (F6)\tF6", none, f6, "Create/Update &Statistics\tF6"},
      // A key the command no longer has is not the item's to cut.
      {"&Stats (F6)", f7, none, "&Stats (F6)\tF7"},
      {"  &Other  ", none, none, "&Other"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_TRUE(ComposeMenuTextWithShortcuts(text, c.first, c.second));
    EXPECT_EQ(text, c.shown) << c.text;
  }
  EXPECT_FALSE(IsShortcutText(""));
  EXPECT_FALSE(IsShortcutText("---"));
  EXPECT_TRUE(IsShortcutText("Ctrl+Z"));
}

void CollectItems(HMENU menu, std::vector<std::pair<UINT, std::string>>& items) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      CollectItems(sub, items);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0) items.emplace_back(id, GetMenuText(menu, id, MF_BYCOMMAND));
  }
}

// The shipped main menu with the shipped tables: every key shows once, at
// the right of its item, and a single item can be brought up to date.
TEST_F(AccelArrayTest, TheShippedMenuShowsEveryKeyOnce) {
  HMENU menu = LoadResMenu(51);
  ASSERT_NE(menu, nullptr);
  CAccelArray main("Custom Accelerators");
  main.SetDefaultTable(51);
  main.Load();
  CAccelArray alpha("Custom Alpha Accelerators");
  alpha.SetDefaultTable(31118);
  alpha.Load();
  ApplyAcceleratorsToMenu(menu, &main, &alpha);
  std::vector<std::pair<UINT, std::string>> items;
  CollectItems(menu, items);
  ASSERT_FALSE(items.empty());
  for (const auto& [id, text] : items) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) continue;
    const std::string keys = text.substr(tab + 1);
    EXPECT_EQ(text.find("(" + keys + ")"), std::string::npos) << text;
    EXPECT_EQ(text.find('\t', tab + 1), std::string::npos) << text;
  }
  EXPECT_EQ(GetMenuText(menu, 24416, MF_BYCOMMAND), "Create/Update &Statistics\tF6");
  EXPECT_EQ(GetMenuText(menu, 23694, MF_BYCOMMAND), "&Undo\tCtrl+Z");
  // A new text for one item, then its keys again.
  ModifyMenu(menu, 23695, MF_BYCOMMAND | MF_STRING, 23695, "Redo Move 'L'");
  main.UpdateMenuItemText(menu, 23695, &alpha);
  EXPECT_EQ(GetMenuText(menu, 23695, MF_BYCOMMAND), "Redo Move 'L'\tCtrl+Y");
  // A command neither table has keeps its text.
  main.UpdateMenuItemText(menu, 101, &alpha);
  EXPECT_EQ(GetMenuText(menu, 101, MF_BYCOMMAND), "&New\tCtrl+N");
  DestroyMenu(menu);
}

// A window that writes down the commands it is sent.
class CommandWindow : public CWnd {
 public:
  CommandWindow() {
    EXPECT_TRUE(CreateEx(0, nullptr, "keys", WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0));
  }
  std::vector<WORD> commands;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

TEST_F(AccelArrayTest, ANewKeyWorksAtOnceAndAfterARestart) {
  CommandWindow window;
  {
    CAccelArray table("Custom Accelerators");
    table.Load();
    table.Add({kCtrl, 'K', 321});
    table.BuildTable();
    table.Save();
    MSG key{window.GetSafeHwnd(), WM_KEYDOWN, 'K', 0, 0, {}, 0};
    ScopedCtrlKey ctrl(window.GetSafeHwnd());
    EXPECT_TRUE(TranslateAccelerator(window.GetSafeHwnd(), table.GetAccelTableHandle(), &key));
  }
  CAccelArray restarted("Custom Accelerators");
  restarted.Load();
  MSG key{window.GetSafeHwnd(), WM_KEYDOWN, 'K', 0, 0, {}, 0};
  {
    ScopedCtrlKey ctrl(window.GetSafeHwnd());
    EXPECT_TRUE(TranslateAccelerator(window.GetSafeHwnd(), restarted.GetAccelTableHandle(), &key));
  }
  EXPECT_EQ(window.commands, (std::vector<WORD>{321, 321}));
}

// The shipped main table (the frame's resource 51) gives F6 to "Create/Update
// Statistics (F6)", 24416, and the key reaches the command.
TEST_F(AccelArrayTest, TheShippedMainTableTakesF6ToTheStatisticsUpdate) {
  CommandWindow window;
  CAccelArray table("Custom Accelerators");
  table.SetDefaultTable(51);
  table.Load();
  const ACCEL2* f6 = table.FirstOfCommand(24416);
  ASSERT_NE(f6, nullptr);
  EXPECT_EQ(AccelKeyText(*f6), "F6");
  MSG key{window.GetSafeHwnd(), WM_KEYDOWN, VK_F6, 0, 0, {}, 0};
  EXPECT_TRUE(TranslateAccelerator(window.GetSafeHwnd(), table.GetAccelTableHandle(), &key));
  EXPECT_EQ(window.commands, (std::vector<WORD>{24416}));
}

TEST(VirtualKeyMapTest, EveryNamedKeyMapsToQtAndBack) {
  std::vector<int> keys;
  for (int c = 'A'; c <= 'Z'; ++c) keys.push_back(c);
  for (int c = '0'; c <= '9'; ++c) keys.push_back(c);
  for (int f = 0x70; f <= 0x87; ++f) keys.push_back(f);
  for (int k : {VK_PRIOR,  VK_NEXT,     VK_LEFT,   VK_UP,       VK_RIGHT,   VK_DOWN,  VK_HOME,
                VK_END,    VK_INSERT,   VK_DELETE, VK_ESCAPE,   VK_SPACE,   VK_TAB,   VK_BACK,
                VK_RETURN, VK_MULTIPLY, VK_ADD,    VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE})
    keys.push_back(k);
  for (int n = VK_NUMPAD0; n <= VK_NUMPAD9; ++n) keys.push_back(n);
  for (int vk : keys) {
    bool keypad = false;
    const int qt = QtKeyFromVirtualKey(vk, &keypad);
    ASSERT_NE(qt, 0) << vk;
    EXPECT_EQ(VirtualKeyFromQt(qt, keypad), vk) << vk;
    EXPECT_NE(KeyNameOfVirtualKey(vk) != nullptr || (vk >= '0' && vk <= 'Z'), false) << vk;
  }
  EXPECT_EQ(QtKeyFromVirtualKey(VK_PRIOR), Qt::Key_PageUp);
  EXPECT_EQ(QtKeyFromVirtualKey(VK_F1 + 12), Qt::Key_F13);
}

}  // namespace
