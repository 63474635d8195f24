// The "Switches" dialog over the switch table, and the string prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "core/DeveloperMode.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/GetStringDlg.h"
#include "ui/dialogs/GlobalSwitchTable.h"
#include "ui/dialogs/GlobalSwitchesDlg.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class SwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetDeveloperModeForTest(false);
    CGlobalSwitchTable::Get().Reset();
  }
  void TearDown() override {
    CGlobalSwitchTable::Get().Reset();
    MessageBoxScript::Clear();
  }
  // Turns the box of a row as the user would: the state changes and the
  // list tells the dialog.
  static void Click(HWND dialog, int row, bool checked) {
    HWND list = GetDlgItem(dialog, kSwitchesList);
    SendMessage(list, LB_SETCHECKSTATE, static_cast<WPARAM>(row), checked ? 1 : 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kSwitchesList, CLBN_CHKCHANGE),
                reinterpret_cast<LPARAM>(list));
  }
  static int RowOf(HWND dialog, const char* label) {
    return static_cast<int>(SendDlgItemMessage(dialog, kSwitchesList, LB_FINDSTRINGEXACT,
                                               static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(label)));
  }
};

TEST_F(SwitchesTest, TableIsSortedByLabelAndFilteredInAnyCase) {
  CGlobalSwitchTable& table = CGlobalSwitchTable::Get();
  table.Build();
  const auto& entries = table.Entries();
  ASSERT_GT(entries.size(), 50u);
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return std::strcmp(a.label, b.label) < 0;
  }));
  // Labels beginning with a blank come first.
  EXPECT_EQ(entries.front().label[0], ' ');
  ASSERT_NE(table.Find("Globals.EnableLL"), nullptr);
  EXPECT_EQ(table.Find("Globals.EnableLL")->value, &Globals.EnableLL);
  // The diagnostic switches are not offered outside the diagnostic mode.
  EXPECT_EQ(table.Find("Globals.UseDepMap"), nullptr);

  struct Case {
    const char* filter;
  } cases[] = {{""}, {"led"}, {"LeD"}, {"no such switch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    table.Filter(c.filter);
    std::size_t expected = std::count_if(entries.begin(), entries.end(), [&](const auto& e) {
      return Lower(e.label).find(Lower(c.filter)) != std::string::npos;
    });
    EXPECT_EQ(table.Shown().size(), expected);
  }
  table.Filter("");
  EXPECT_EQ(table.Shown().size(), entries.size());
}

TEST_F(SwitchesTest, CheckedBoxIsStoredAtOnceAndCancelKeepsIt) {
  Globals.EnableLL = 0;
  CurrentSettingsStore->SetInt("Globals.EnableLL", 0);
  CGlobalSwitchesDlg dialog(nullptr);
  HWND hwnd = dialog.Create();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(CurrentDialogWindow, hwnd);
  EXPECT_EQ(SendDlgItemMessage(hwnd, kSwitchesList, LB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(CGlobalSwitchTable::Get().Entries().size()));

  // Narrow the list, check the box: stored at once.
  SetDlgItemText(hwnd, kSwitchesFilterEdit, "logic");
  EXPECT_EQ(dialog.GetFilter(), "logic");
  ASSERT_EQ(SendDlgItemMessage(hwnd, kSwitchesList, LB_GETCOUNT, 0, 0), 1);
  int row = RowOf(hwnd, "Enable Logic Logger");
  ASSERT_EQ(row, 0);
  Click(hwnd, row, true);
  EXPECT_EQ(Globals.EnableLL, 1);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.EnableLL", 0), 1);

  // Cancel keeps what was stored.
  SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.EnableLL", 0), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  DestroyWindow(hwnd);
  Globals.EnableLL = 0;
  CurrentSettingsStore->SetInt("Globals.EnableLL", 0);
}

TEST_F(SwitchesTest, ReleaseMenuChangeAsksForARestart) {
  SetDeveloperModeForTest(true);
  Globals.ReleaseMenu = 0;
  CGlobalSwitchesDlg dialog(nullptr);
  HWND hwnd = dialog.Create();
  ASSERT_NE(hwnd, nullptr);
  int row = RowOf(hwnd, "Release Menu");
  ASSERT_GE(row, 0);
  SendDlgItemMessage(hwnd, kSwitchesList, LB_SETCHECKSTATE, static_cast<WPARAM>(row), 1);
  SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Restart the program to use the new menu.");
  EXPECT_EQ(Globals.ReleaseMenu, 1);
  DestroyWindow(hwnd);
  Globals.ReleaseMenu = 0;
  CurrentSettingsStore->SetInt("Globals.ReleaseMenu", 0);
  SetDeveloperModeForTest(false);
}

TEST(GetStringDlgTest, MaskedFieldHidesTheTextAndReturnsItOnOK) {
  struct Case {
    const char* name;
    bool masked;
    int width;
    int answer;
    const char* expected;
  } cases[] = {
      {"masked, OK", true, 0, IDOK, "s3cret"},
      {"plain, 40 pixels, OK", false, 40, IDOK, "s3cret"},
      {"cancel keeps the value", true, 0, IDCANCEL, "preset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGetStringDlg prompt(nullptr, "Enter key for encryption", "Key number to encrypt files for:");
    prompt.masked = c.masked;
    prompt.width = c.width;
    prompt.value = "preset";
    HWND hwnd = prompt.Create();
    ASSERT_NE(hwnd, nullptr);
    char text[128];
    GetWindowText(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "Enter key for encryption");
    GetDlgItemText(hwnd, kGetStringPrompt, text, sizeof text);
    EXPECT_STREQ(text, "Key number to encrypt files for:");
    GetDlgItemText(hwnd, kGetStringEdit, text, sizeof text);
    EXPECT_STREQ(text, "preset");  // opens showing the preset value
    HWND edit = GetDlgItem(hwnd, kGetStringEdit);
    EXPECT_EQ(SendMessage(edit, EM_GETPASSWORDCHAR, 0, 0) != 0, c.masked);
    if (c.width) {
      RECT rect{};
      GetWindowRect(edit, &rect);
      EXPECT_EQ(rect.right - rect.left, c.width);
    }
    SetDlgItemText(hwnd, kGetStringEdit, "s3cret");
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.answer), BN_CLICKED), 0);
    EXPECT_EQ(prompt.value, c.expected);
    DestroyWindow(hwnd);
  }
}

}  // namespace
