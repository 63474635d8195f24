// The Keyboard page opened on its own under the offscreen platform: the
// list of menu commands with their keys, assigning and removing keys by
// typing them into the hot-key field, the two tables, reset, the limit of
// ten keys and Apply.
#include <gtest/gtest.h>

#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/HotKeyControl.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/PPCustomizeKeys.h"

namespace {

constexpr WORD kCtrl = FVIRTKEY | FCONTROL;

// Holds Ctrl down as the layer's key state sees it. Only key messages are
// taken from the queue: the shown page keeps a paint pending.
class HeldCtrl {
 public:
  explicit HeldCtrl(HWND window) : window_(window) { Send(WM_KEYDOWN); }
  ~HeldCtrl() { Send(WM_KEYUP); }

 private:
  void Send(UINT msg) {
    PostMessage(window_, msg, static_cast<WPARAM>(VK_CONTROL), 0);
    MSG m;
    for (int i = 0; i < 100 && PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE); ++i) {
    }
  }
  HWND window_;
};

class PPCustomizeKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    menu_ = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 103, "&Save\tCtrl+S");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 176, "&Copy");
    AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HMENU tools = CreatePopupMenu();
    AppendMenu(tools, MF_STRING, 144, "&Rectangle");
    AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "&Tools");
    main_.SetEntries({{kCtrl, 'S', 103}});
    alpha_.SetEntries({});
    page_ = std::make_unique<CPPCustomizeKeys>(menu_, &main_, &alpha_);
    ASSERT_NE(page_->Create(nullptr), nullptr);
  }
  void TearDown() override {
    page_.reset();
    DestroyMenu(menu_);
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
  }
  HWND Page() const { return page_->GetSafeHwnd(); }
  // The user picks the row, types the key into the hot-key field and
  // presses the button.
  void Choose(const char* row, WORD vk, bool ctrl, int button) {
    const int index = page_->FindRow(row);
    ASSERT_GE(index, 0) << row;
    SendDlgItemMessage(Page(), kKeysList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(Page(), WM_COMMAND, MAKEWPARAM(kKeysList, LBN_SELCHANGE), 0);
    if (vk) {
      HWND field = GetDlgItem(Page(), kKeysHotKey);
      if (ctrl) {
        HeldCtrl held(field);
        SendMessage(field, WM_KEYDOWN, vk, 0);
      } else {
        SendMessage(field, WM_KEYDOWN, vk, 0);
      }
    }
    SendMessage(Page(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), 0);
  }
  std::string KeysOf(const char* row) const {
    std::string keys;
    for (const auto& r : page_->GetRows())
      if (r.text.rfind(std::string(row) + "\t", 0) == 0) {
        if (!keys.empty()) keys += ", ";
        keys += r.text.substr(r.text.find('\t') + 1);
      }
    return keys;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  HMENU menu_ = nullptr;
  CAccelArray main_{"Custom Accelerators"};
  CAccelArray alpha_{"Custom Alpha Accelerators"};
  std::unique_ptr<CPPCustomizeKeys> page_;
};

TEST_F(PPCustomizeKeysTest, TheListNamesEveryCommandByItsMenuPathWithItsKeys) {
  EXPECT_TRUE(page_->OnSetActive());
  EXPECT_EQ(KeysOf("File | Save"), "Ctrl+S");
  EXPECT_EQ(KeysOf("File | Edit | Copy"), "---");
  EXPECT_EQ(KeysOf("Tools | Rectangle"), "---");
  EXPECT_EQ(page_->GetRows().size(), 3u) << "a separator is no command";
  EXPECT_EQ(SendDlgItemMessage(Page(), kKeysList, LB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(page_->GetRows().size()));
  // Typing a key that a command has names that command.
  Choose("Tools | Rectangle", 'S', true, 0);
  char text[100] = {};
  GetDlgItemText(Page(), kKeysCommand, text, sizeof text);
  EXPECT_STREQ(text, "File | Save");
}

TEST_F(PPCustomizeKeysTest, AssigningAndRemovingKeysFollowTheRules) {
  // Ctrl+S moved to another command: the first is left with none.
  Choose("File | Edit | Copy", 'S', true, kKeysAssign);
  EXPECT_EQ(KeysOf("File | Save"), "---");
  EXPECT_EQ(KeysOf("File | Edit | Copy"), "Ctrl+S");
  // Plain B goes to the alpha table, Ctrl+B to the main one.
  Choose("Tools | Rectangle", 'B', false, kKeysAssign);
  EXPECT_EQ(alpha_.GetEntries(), (std::vector<ACCEL2>{{FVIRTKEY, 'B', 144}}));
  Choose("Tools | Rectangle", 'B', true, kKeysAssign);
  EXPECT_EQ(main_.CountOfCommand(144), 1);
  EXPECT_EQ(KeysOf("Tools | Rectangle"), "Ctrl+B, B");
  // Removing one of two keys drops its record; removing the only key
  // leaves one record of key 0.
  Choose("Tools | Rectangle", 0, false, kKeysRemove);
  EXPECT_EQ(main_.CountOfCommand(144), 1);
  EXPECT_EQ(main_.FirstOfCommand(144)->key, 0);
  EXPECT_EQ(KeysOf("Tools | Rectangle"), "---, B");
  EXPECT_TRUE(page_->IsModified());
}

TEST_F(PPCustomizeKeysTest, TheEleventhKeyOfACommandIsRefusedWithAMessage) {
  for (WORD f = 0; f < 10; ++f) main_.Add({FVIRTKEY, static_cast<WORD>(VK_F1 + f), 176});
  page_->OnInitDialog();
  Choose("File | Edit | Copy", VK_F11, false, kKeysAssign);
  EXPECT_EQ(main_.CountOfCommand(176), 10);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("at most 10"), std::string::npos);
}

TEST_F(PPCustomizeKeysTest, ResetThenCancelKeepsTheDefaultsSavedAsCountZero) {
  main_.SetDefaultTable(51);
  Choose("File | Edit | Copy", 'S', true, kKeysAssign);
  main_.Save();
  ASSERT_NE(AppGetProfileInt("Custom Accelerators", "Count", 0), 0);
  SendMessage(Page(), WM_COMMAND, MAKEWPARAM(kKeysReset, BN_CLICKED), 0);
  // Cancel: no Apply.
  page_.reset();
  EXPECT_EQ(AppGetProfileInt("Custom Accelerators", "Count", -1), 0);
  EXPECT_EQ(AppGetProfileInt("Custom Alpha Accelerators", "Count", -1), 0);
  CAccelArray restarted("Custom Accelerators");
  restarted.SetDefaultTable(51);
  restarted.Load();
  EXPECT_EQ(restarted.GetEntries(), main_.GetEntries());
}

TEST_F(PPCustomizeKeysTest, ApplySavesTheTablesAndTheMenuShowsTheNewKey) {
  Choose("File | Edit | Copy", 'K', true, kKeysAssign);
  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(GetMenuText(menu_, 176, MF_BYCOMMAND), "&Copy\tCtrl+K");
  EXPECT_EQ(GetMenuText(menu_, 103, MF_BYCOMMAND), "&Save\tCtrl+S");
  CAccelArray restarted("Custom Accelerators");
  restarted.Load();
  EXPECT_NE(restarted.Find({kCtrl, 'K', 176}), -1);
}

}  // namespace
