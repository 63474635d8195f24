// The statistics configurations' dialog driven through its controls: the
// last active configuration is the one shown, an edited item is stored and
// saved when another is picked (notes with line breaks read back the same
// from the file), a font height outside 0..1 is ignored, a turned check box
// saves the shown bit, Reset asks and gives the factory set, Add and Remove
// change nothing, Close stores the font.
#include "led/stats/NewLEDStatsConfigDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files/FileHelpers.h"
#include "led/stats/StatsConfigurations.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Both configurations are active, which makes the choice visible: the dialog shows the last one
// and GetActive returns the first. Item C has status 3, where bit 1 stands for shown and bit 2 for
// a letter item; B has neither.
const char* kTwoActive = R"(<?xml version="1.0" encoding="UTF-8"?>
<configurations>
<stat-config name="First" active="1" font-height-pct="0.02">
<stats>
<stat name="A" template="$A" desc="Item a" order="2" notes="x" status="1"/>
</stats>
</stat-config>
<stat-config name="Second" active="1" font-height-pct="0.25">
<stats>
<stat name="B" template="$B" desc="Item b" order="1" notes="" status="0"/>
<stat name="C" template="$C" desc="Item c" order="3" notes="" status="3" width-pct="55"/>
</stats>
</stat-config>
</configurations>
)";

// The dialog works on the shared configurations, their file and two global settings. SetUp keeps
// all of these and loads the two-configuration text, and TearDown writes them back. Tests act as a
// user would, by changing a control and then sending the notification that goes with it.
class NewLEDStatsConfigDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    font_ = Globals.LEDStatsFont;
    realTime_ = Globals.EnableRealTimeStats;
    // Kept as text, so TearDown can restore the list by reading it again, whatever a test did to
    // its items.
    saved_ = GetStatsConfigurations().WriteText();
    ASSERT_TRUE(GetStatsConfigurations().ReadText(kTwoActive));
    // Saved at once, so that the file and the list in memory agree before the dialog opens.
    ASSERT_TRUE(GetStatsConfigurations().Save());
  }
  void TearDown() override {
    // The window goes first, so that the dialog is no longer open when the configurations it shows
    // are replaced.
    if (hwnd_) DestroyWindow(hwnd_);
    GetStatsConfigurations().ReadText(saved_);
    GetStatsConfigurations().Save();
    Globals.LEDStatsFont = font_;
    Globals.EnableRealTimeStats = realTime_;
    MessageBoxScript::Clear();
  }
  HWND Open() {
    hwnd_ = dialog_.Create();
    return hwnd_;
  }
  static std::string Text(HWND dialog, int id) {
    char buffer[1024] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
  }
  // Changing a control by message does not notify its dialog as a user's click does, so the tests
  // send the command themselves.
  static void Notify(HWND dialog, int id, WORD code) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), 0);
  }
  // LB_SETCURSEL moves the selection without raising LBN_SELCHANGE. Without the second step the
  // dialog would go on showing the previous item.
  static void Pick(HWND dialog, int id, int row) {
    SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Notify(dialog, id, LBN_SELCHANGE);
  }
  static std::string FileText() {
    return ReadFileToString(StatsConfigurations::GetFilePath().c_str());
  }

  CNewLEDStatsConfigDlg dialog_{nullptr, nullptr};
  HWND hwnd_ = nullptr;
  std::string saved_, font_;
  std::int32_t realTime_ = 0;
};

TEST_F(NewLEDStatsConfigDlgTest, ShowsTheLastActiveConfigurationAndStoresEditedItems) {
  HWND hwnd = Open();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(SendDlgItemMessage(hwnd, kStatsConfigList, LB_GETCURSEL, 0, 0), 1)
      << "the last active configuration wins";
  EXPECT_EQ(GetStatsConfigurations().GetActive()->GetName(), "First");
  EXPECT_EQ(SendDlgItemMessage(hwnd, kStatsItemList, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(hwnd, kStatsItemList, LB_GETCHECKSTATE, 1, 0), 1);
  EXPECT_EQ(Text(hwnd, kStatsConfigFontHeight), "0.25");

  Pick(hwnd, kStatsItemList, 1);
  EXPECT_EQ(Text(hwnd, kStatsItemName), "C");
  EXPECT_EQ(Text(hwnd, kStatsItemWidth), "55 %");
  EXPECT_EQ(IsDlgButtonChecked(hwnd, kStatsItemLetter), static_cast<UINT>(BST_CHECKED));

  // Typed with a bare line feed. The stored notes use a carriage return and line feed, as checked
  // on the reread file below.
  SetDlgItemText(hwnd, kStatsItemNotes, "first line\nsecond line");
  SetDlgItemText(hwnd, kStatsItemOrder, "7");
  // Picking another row is what stores and saves the edits to C; no Save button is pressed before
  // the file is read.
  Pick(hwnd, kStatsItemList, 0);
  EXPECT_EQ(Text(hwnd, kStatsItemName), "B");

  // A separate object reads the file, so the checks see what was saved and not just what the
  // dialog changed in memory.
  StatsConfigurations reread;
  ASSERT_TRUE(reread.LoadFrom(StatsConfigurations::GetFilePath()));
  const StatItem* c = reread.GetAt(1)->GetItem(1);
  EXPECT_EQ(c->GetNotes(), "first line\r\nsecond line");
  EXPECT_EQ(c->GetOrder(), 7);

  // The notes come back as the same lines after a reload.
  GetStatsConfigurations().LoadFrom(StatsConfigurations::GetFilePath());
  Pick(hwnd, kStatsItemList, 1);
  EXPECT_EQ(Text(hwnd, kStatsItemNotes), "first line\r\nsecond line");

  // Only 0 < h < 1 is a font height.
  for (const char* typed : {"5", "0", "abc"}) {
    SetDlgItemText(hwnd, kStatsConfigFontHeight, typed);
    // The refused texts are each followed by a real save, and the height must still be the 0.25
    // from the start.
    Notify(hwnd, kStatsConfigSave, BN_CLICKED);
    EXPECT_FLOAT_EQ(GetStatsConfigurations().GetAt(1)->GetFontHeight(), 0.25f) << typed;
  }
  SetDlgItemText(hwnd, kStatsConfigFontHeight, "0.05");
  Notify(hwnd, kStatsConfigSave, BN_CLICKED);
  reread.LoadFrom(StatsConfigurations::GetFilePath());
  EXPECT_FLOAT_EQ(reread.GetAt(1)->GetFontHeight(), 0.05f);
}

TEST_F(NewLEDStatsConfigDlgTest, ATurnedCheckBoxSavesTheShownBit) {
  HWND hwnd = Open();
  ASSERT_NE(hwnd, nullptr);
  // Sets the check mark only. The notification on the next line makes the dialog take it over and
  // save it.
  SendDlgItemMessage(hwnd, kStatsItemList, LB_SETCHECKSTATE, 0, 1);
  Notify(hwnd, kStatsItemList, CLBN_CHKCHANGE);
  EXPECT_EQ(Text(hwnd, kStatsItemName), "B") << "the turned item is shown";
  StatsConfigurations reread;
  ASSERT_TRUE(reread.LoadFrom(StatsConfigurations::GetFilePath()));
  EXPECT_TRUE(reread.GetAt(1)->GetItem(0)->IsShown());
  // C began with status 3, so its shown bit must survive the saving of B.
  EXPECT_TRUE(reread.GetAt(1)->GetItem(1)->IsShown()) << "the other item keeps its bit";
}

TEST_F(NewLEDStatsConfigDlgTest, ResetAsksAndGivesTheFactorySet) {
  HWND hwnd = Open();
  ASSERT_NE(hwnd, nullptr);
  const std::string before = FileText();
  // Neither button may alter the list, so the count stays at 2.
  for (int id : {kStatsConfigAdd, kStatsConfigRemove}) Notify(hwnd, id, BN_CLICKED);
  EXPECT_EQ(SendDlgItemMessage(hwnd, kStatsConfigList, LB_GETCOUNT, 0, 0), 2);

  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  MessageBoxScript::Push(IDNO);
  Notify(hwnd, kStatsConfigReset, BN_CLICKED);
  EXPECT_EQ(FileText(), before) << "No keeps the file";

  MessageBoxScript::Push(IDYES);
  Notify(hwnd, kStatsConfigReset, BN_CLICKED);
  // A fresh factory list gives the expected file text, so this check needs no change when the
  // factory set does.
  StatsConfigurations factory;
  factory.ResetToFactory();
  EXPECT_EQ(FileText(), factory.WriteText());
  EXPECT_EQ(SendDlgItemMessage(hwnd, kStatsConfigList, LB_GETCOUNT, 0, 0), factory.GetCount());
  // The lists are filled anew after a reset and no item is picked, so the name field is blank.
  EXPECT_EQ(Text(hwnd, kStatsItemName), "");
}

TEST_F(NewLEDStatsConfigDlgTest, CloseStoresTheFontAndTheRealTimeSwitchSavesAtOnce) {
  // With no font stored, the dialog offers Arial.
  Globals.LEDStatsFont = "";
  Globals.EnableRealTimeStats = 0;
  HWND hwnd = Open();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(Text(hwnd, kStatsConfigFont), "Arial");
  CheckDlgButton(hwnd, kStatsRealTimeCheck, BST_CHECKED);
  Notify(hwnd, kStatsRealTimeCheck, BN_CLICKED);
  // Checked while the dialog is still open, as the switch does not wait for Close, unlike the font
  // typed next.
  EXPECT_EQ(Globals.EnableRealTimeStats, 1);
  SetDlgItemText(hwnd, kStatsConfigFont, "Liberation Sans");
  Notify(hwnd, IDCANCEL, BN_CLICKED);
  EXPECT_EQ(Globals.LEDStatsFont, "Liberation Sans");
  // Closing takes the window off the screen; TearDown destroys it if the handle is still set.
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

}  // namespace
