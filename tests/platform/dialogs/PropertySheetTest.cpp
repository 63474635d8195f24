// The property sheet and its pages, the data exchange of dialog fields and
// the check-list box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/CheckListBox.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PropertyPage.h"
#include "platform/dialogs/PropertySheet.h"
#include "platform/dialogs/TabControl.h"
#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/TestParentWindow.h"

namespace {

// Two templates of the program with check boxes and edit fields: the
// Options sheet's Edit page (check box 223, number 451, integer 452) and
// its Save page.
constexpr const char* kFirstTemplate = "OPTIONS_EDIT";
constexpr const char* kSecondTemplate = "OPTIONS_SAVE";

// A page that records what the sheet asks of it and exchanges three
// fields.
class RecordingPage : public CPropertyPage {
 public:
  RecordingPage(const char* name, const char* caption) : CPropertyPage(name, caption) {}

  bool OnSetActive() override {
    calls.push_back("active");
    return true;
  }
  bool OnKillActive() override {
    calls.push_back("kill");
    return mayLeave;
  }
  bool OnApply() override {
    calls.push_back("apply");
    CPropertyPage::OnApply();
    return mayApply;
  }
  void OnCancel() override { calls.push_back("cancel"); }
  bool OnHelp() override {
    calls.push_back("help");
    return true;
  }

  std::vector<std::string> calls;
  bool mayLeave = true;
  bool mayApply = true;
  int check = 1;
  float number = 2.5f;
  int count = 7;
  std::vector<int> failed;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Check(dx, 223, check);
    DDX_Text(dx, 451, number);
    DDX_Text(dx, 452, count);
  }
  void OnExchangeFailed(const CDataExchange& dx) override { failed = dx.FailedFields(); }
};

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet_.AddPage(&first_);
    sheet_.AddPage(&second_);
  }
  void TearDown() override {
    if (HWND w = sheet_.GetSafeHwnd()) DestroyWindow(w);
  }
  HWND Tabs() const { return GetDlgItem(sheet_.GetSafeHwnd(), kSheetTabControlId); }
  // A click on a tab: the tab control selects it and tells the sheet.
  void ClickTab(int index) {
    SendMessage(Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR header{Tabs(), static_cast<UINT_PTR>(kSheetTabControlId), TCN_SELCHANGE};
    SendMessage(sheet_.GetSafeHwnd(), WM_NOTIFY, kSheetTabControlId,
                reinterpret_cast<LPARAM>(&header));
  }
  void Press(int id) {
    SendMessage(sheet_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(sheet_.GetSafeHwnd(), id)));
  }
  bool ApplyEnabled() const {
    return IsWindowEnabled(GetDlgItem(sheet_.GetSafeHwnd(), kSheetApplyId)) != FALSE;
  }

  RecordingPage first_{kFirstTemplate, "First"};
  RecordingPage second_{kSecondTemplate, "Second"};
  CPropertySheet sheet_{"Sheet", nullptr, 0};
};

TEST_F(PropertySheetTest, PagesAreMadeOnFirstShowingAndTheTabsFollowThem) {
  ASSERT_NE(sheet_.Create(), nullptr);
  EXPECT_EQ(SendMessage(Tabs(), TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(sheet_.GetActiveIndex(), 0);
  ASSERT_NE(first_.GetSafeHwnd(), nullptr);
  EXPECT_EQ(second_.GetSafeHwnd(), nullptr);
  // The first page shows its values.
  EXPECT_EQ(IsDlgButtonChecked(first_.GetSafeHwnd(), 223), BST_CHECKED);
  char text[32] = {};
  GetDlgItemText(first_.GetSafeHwnd(), 451, text, sizeof text);
  EXPECT_STREQ(text, "2.5");
  EXPECT_EQ(GetParent(first_.GetSafeHwnd()), sheet_.GetSafeHwnd());

  ClickTab(1);
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  ASSERT_NE(second_.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(IsWindowVisible(first_.GetSafeHwnd()));
  EXPECT_TRUE(IsWindowVisible(second_.GetSafeHwnd()));
  EXPECT_EQ(first_.calls, (std::vector<std::string>{"active", "kill"}));

  // A page that refuses to be left keeps the sheet on it, tab included.
  second_.mayLeave = false;
  ClickTab(0);
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  EXPECT_EQ(SendMessage(Tabs(), TCM_GETCURSEL, 0, 0), 1);

  // Help goes to the page shown.
  Press(kSheetHelpId);
  EXPECT_EQ(second_.calls.back(), "help");
}

TEST_F(PropertySheetTest, ApplyFollowsTheUsersChangesAndReachesOnlyMadePages) {
  ASSERT_NE(sheet_.Create(), nullptr);
  // Showing values marks nothing.
  EXPECT_FALSE(first_.IsModified());
  EXPECT_FALSE(ApplyEnabled());
  // A click the user makes marks the page.
  HWND box = GetDlgItem(first_.GetSafeHwnd(), 223);
  CheckDlgButton(first_.GetSafeHwnd(), 223, BST_UNCHECKED);
  SendMessage(first_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(223, BN_CLICKED),
              reinterpret_cast<LPARAM>(box));
  EXPECT_TRUE(first_.IsModified());
  EXPECT_TRUE(ApplyEnabled());

  Press(kSheetApplyId);
  EXPECT_EQ(first_.calls.back(), "apply");
  EXPECT_TRUE(second_.calls.empty());
  EXPECT_FALSE(first_.IsModified());
  EXPECT_FALSE(ApplyEnabled());

  // A page that refuses its apply keeps the sheet open on it.
  ClickTab(1);
  first_.mayApply = false;
  Press(IDOK);
  EXPECT_TRUE(IsWindowVisible(sheet_.GetSafeHwnd()));
  EXPECT_EQ(sheet_.GetActiveIndex(), 0);

  first_.mayApply = true;
  Press(IDCANCEL);
  EXPECT_EQ(first_.calls.back(), "cancel");
  EXPECT_EQ(second_.calls.back(), "cancel");
  EXPECT_FALSE(IsWindowVisible(sheet_.GetSafeHwnd()));
}

TEST_F(PropertySheetTest, AFieldThatIsNoNumberKeepsItsValueAndTheOthersAreRead) {
  ASSERT_NE(sheet_.Create(), nullptr);
  HWND page = first_.GetSafeHwnd();
  struct Case {
    const char* number;
    const char* count;
    float wantNumber;
    int wantCount;
    std::vector<int> failed;
  } cases[] = {
      {" 12.75 ", "-3", 12.75f, -3, {}},        {"abc", "40", 2.5f, 40, {451}},
      {"1.5x", "", 2.5f, 7, {451, 452}},        {"", "9", 2.5f, 9, {451}},
      {"1e3", "2147483648", 1000.0f, 7, {452}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " / " + c.count);
    first_.number = 2.5f;
    first_.count = 7;
    first_.failed.clear();
    CheckDlgButton(page, 223, BST_UNCHECKED);
    SetDlgItemText(page, 451, c.number);
    SetDlgItemText(page, 452, c.count);
    EXPECT_EQ(first_.UpdateData(true), c.failed.empty());
    EXPECT_FLOAT_EQ(first_.number, c.wantNumber);
    EXPECT_EQ(first_.count, c.wantCount);
    EXPECT_EQ(first_.check, 0);
    EXPECT_EQ(first_.failed, c.failed);
  }
}

TEST(DataExchangeTest, SuffixedNumbersShowScaledAndReadWithOrWithoutTheSign) {
  HWND parent = MakeTestParentWindow();
  HWND edit = CreateControlWindow(kEditClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent, 7);
  ASSERT_NE(edit, nullptr);
  struct Case {
    float stored;
    float scale;
    const char* shown;
    const char* typed;
    float read;
  } cases[] = {
      {0.1f, 100.0f, "10.0%", "12.5%", 0.125f},
      {0.15f, 100.0f, "15.0%", " 7 ", 0.07f},
      {25.0f, 1.0f, "25.0%", "40%", 40.0f},
      // Left as shown, a value with more digits than shown is not rounded.
      {0.0175f, 100.0f, "1.8%", "1.8%", 0.0175f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    float value = c.stored;
    CDataExchange show(parent, false);
    DDX_Suffixed(&show, 7, value, 1, "%", c.scale);
    char text[32] = {};
    GetDlgItemText(parent, 7, text, sizeof text);
    EXPECT_STREQ(text, c.shown);
    SetDlgItemText(parent, 7, c.typed);
    CDataExchange save(parent, true);
    DDX_Suffixed(&save, 7, value, 1, "%", c.scale);
    EXPECT_FALSE(save.Failed());
    EXPECT_FLOAT_EQ(value, c.read);
  }
  // A control the dialog does not hold is skipped, not failed.
  float untouched = 3.0f;
  CDataExchange save(parent, true);
  DDX_Suffixed(&save, 99, untouched, 1, "%", 100.0f);
  EXPECT_FALSE(save.Failed());
  EXPECT_FLOAT_EQ(untouched, 3.0f);
  DestroyWindow(parent);
}

TEST(CheckListBoxTest, RowsCarryUncheckedBoxesAndMissingRowsAnswerMinusOne) {
  HWND parent = MakeTestParentWindow();
  CCheckListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, parent, 12));
  EXPECT_EQ(list.AddString("one"), 0);
  EXPECT_EQ(list.AddString("two"), 1);
  EXPECT_EQ(list.GetCheck(0), 0);
  EXPECT_TRUE(list.SetCheck(1, 1));
  EXPECT_EQ(list.GetCheck(1), 1);
  EXPECT_EQ(list.GetCheck(2), -1);
  EXPECT_FALSE(list.SetCheck(2, 1));
  // A window without that list has nothing to take over.
  CCheckListBox other;
  EXPECT_FALSE(other.SubclassDlgItem(99, parent));
  list.DestroyWindow();
  DestroyWindow(parent);
}

}  // namespace
