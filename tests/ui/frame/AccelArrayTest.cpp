// The editable accelerator tables: stored and loaded records, key texts,
// the hot-key modifiers, the menu's key texts, a new key working through
// the message loop, and the virtual-key to Qt key map both ways.
#include <gtest/gtest.h>

#include <Qt>

#include "app/AppProfile.h"
#include "app/ResourceAccelerators.h"
#include "app/SettingsStore2.h"
#include "app/SimpleSettingsStore.h"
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
  table.SetEntries({{kCtrl, 'S', 103}, {FVIRTKEY, 0, 104}, {kCtrl, 'B', 105}});
  table.Save();
  EXPECT_EQ(AppGetProfileInt("Custom Accelerators", "Count", -1), 3);
  EXPECT_EQ(AppGetProfileInt("Custom Accelerators", "Cmd2", -1), 105);
  // A record with neither key nor flags is skipped on loading.
  AppWriteProfileInt("Custom Accelerators", "Count", 4);
  CAccelArray loaded("Custom Accelerators");
  loaded.Load();
  EXPECT_EQ(loaded.GetEntries(),
            (std::vector<ACCEL2>{{kCtrl, 'S', 103}, {FVIRTKEY, 0, 104}, {kCtrl, 'B', 105}}));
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
