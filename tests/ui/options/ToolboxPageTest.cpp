// The High Color Toolbox page of the Options sheet: the menu walk that
// names its commands, the search, storing group names (Alt, Enter in the
// group edit), renaming a group, and Cancel taking dropped commands out of
// the toolbox again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/PropertySheet.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/MainFrame.h"
#include "ui/options/PPCustomizeToolboxHC.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/MenuCommands.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

namespace fs = std::filesystem;

// Hands the key message straight to InputNoteRetrieved, so nothing is posted and no window
// receives it. A key noted as down needs a second call with false.
void HoldKey(int key, bool down) {
  MSG msg{};
  msg.message = down ? WM_KEYDOWN : WM_KEYUP;
  msg.wParam = static_cast<WPARAM>(key);
  InputNoteRetrieved(msg);
}

// The picture is 30 * 30 * 4 = 3600 bytes of one value. Its look plays no part here, because the
// tests only depend on which ids have an icon.
void AddIcon(unsigned id) {
  TheHCIcons().AddIcon(id, 30, 30, std::vector<std::uint8_t>(30 * 30 * 4, 200));
}

// Keeps the order of the records, so comparing the result with a list also checks the order in
// which the walk met the commands.
std::vector<std::string> Names(const CMenuCommands& commands) {
  std::vector<std::string> names;
  for (const MenuCommand& record : commands.GetRecords()) names.push_back(record.name);
  return names;
}

// Builds a small menu by hand, with one case for each rule of the walk: a nested popup, a
// separator, a Test popup and a command lying directly on the menu bar.
class MenuWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The icon mode and the icon table are global, so the mode is kept here and put back in
    // TearDown.
    saved_ = Globals.HCIconMode;
    TheHCIcons().Clear();
    menu_ = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 11, "&Open...\tCtrl+O");
    HMENU exportMenu = CreatePopupMenu();
    AppendMenu(exportMenu, MF_STRING, 12, "As &PDF...");
    AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(exportMenu), "Ex&port");
    // A separator carries no command and must leave no record; the exact list in the test would
    // show one.
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HMENU test = CreatePopupMenu();
    AppendMenu(test, MF_STRING, 13, "Run &Checks");
    AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(test), "&Test");
    // With no popup above it this command has an empty first path part, which is why its expected
    // name starts with the separator: "  >  Direct".
    AppendMenu(menu_, MF_STRING, 14, "&Direct");
  }
  void TearDown() override {
    // DestroyMenu also destroys the popups attached to the menu, so they need no call of their
    // own.
    DestroyMenu(menu_);
    TheHCIcons().Clear();
    Globals.HCIconMode = saved_;
  }
  HMENU menu_ = nullptr;
  int saved_ = 0;
};

TEST_F(MenuWalkTest, CommandsAreNamedByTheirPathAndTheTestMenuIsLeftOut) {
  CMenuCommands all;
  // The icon table is empty here, so the last argument, true, is what lets commands without an
  // icon in. The expected names also show that "&", the trailing dots and the shortcut after the
  // tab are dropped: "&Open...\tCtrl+O" under "&File" gives "File  >  Open".
  CollectMenuCommands(menu_, all, "", true);
  EXPECT_EQ(Names(all), (std::vector<std::string>{"File  >  Open", "File  >  Export  >  As PDF",
                                                  "  >  Direct"}));
  CMenuCommands prefixed;
  // The prefix becomes the first part of the path and loses its "&" like any menu text.
  CollectMenuCommands(menu_, prefixed, "&Main", true);
  EXPECT_EQ(Names(prefixed).front(), "Main  >  File  >  Open");

  // Only commands with an icon in the current icon set.
  Globals.HCIconMode = 1;
  AddIcon(12);
  // Command 13 has an icon but sits in the Test menu, so the single record expected below shows
  // that an icon does not bring that menu back in.
  AddIcon(13);
  CMenuCommands withIcons;
  CollectMenuCommands(menu_, withIcons, "", false);
  ASSERT_EQ(withIcons.GetCount(), 1);
  EXPECT_EQ(withIcons.GetRecords()[0].id, 12u);
}

// The page in a sheet of its own beside a main frame with the program's
// menu; the icon table holds icons of a few of its commands and the
// toolbox configuration is the test's own.
class ToolboxPageTest : public ::testing::Test {
 protected:
  // Commands of the main menu: New, Export Outline as 3D OBJ, Convert
  // Stroke to Dynamic Outline, Outline Effect; Show Guidelines has no icon.
  static constexpr unsigned kNew = 101;
  static constexpr unsigned kExportObj = 24871;
  static constexpr unsigned kConvertStroke = 25270;
  static constexpr unsigned kOutlineEffect = 23941;

  // The test's settings store is put in place before the frame is created, so settings used while
  // the frame loads come from it. A failed assertion here skips the test body but not TearDown,
  // which therefore has to cope with a sheet that was never made.
  void SetUp() override {
    // The whole record is copied because closing the sheet with OK writes fields of it, such as
    // TBDelayMode and TBDelayTime.
    savedGlobals_ = Globals;
    savedStore_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    Globals.HCIconMode = 1;
    // Clearing after LoadFrame drops whatever the frame may have put into the table, so the four
    // icons added next are all there are.
    TheHCIcons().Clear();
    for (unsigned id : {kNew, kExportObj, kConvertStroke, kOutlineEffect}) AddIcon(id);
    CurrentToolboxConfig() = ToolboxConfig{};
    // The name decides which files are used: PageTest.tbx and PageTest.grp in the icons folder.
    // Leftovers of an earlier test are deleted below; removing a file that is absent is no error.
    CurrentToolboxConfig().name = "PageTest";
    for (const char* ext : {".tbx", ".grp"})
      fs::remove(ToolboxConfig::IconsFolder() + "PageTest" + ext);
    fs::remove(GetDataFilePath("logs/icongroups.txt"));
    TheIconGroups().Reset();
  }
  // The order matters: the window goes first, then the sheet, which was given a plain pointer to
  // the page, and then the page. Left to the members' own destruction page_ would go before
  // sheet_, as it is declared last.
  void TearDown() override {
    if (sheet_ && sheet_->GetSafeHwnd()) DestroyWindow(sheet_->GetSafeHwnd());
    sheet_.reset();
    page_.reset();
    frame_.reset();
    // The key state outlives the fixture, so Alt is released here whatever the test did.
    HoldKey(VK_MENU, false);
    TheHCIcons().Clear();
    CurrentToolboxConfig() = ToolboxConfig{};
    TheIconGroups().Reset();
    MessageBoxScript::Clear();
    // Restored only after the frame is gone, so that the frame never outlives its use of store_.
    CurrentSettingsStore = savedStore_;
    Globals = savedGlobals_;
  }
  // Create opens the sheet modeless and returns at once, which lets the test go on sending
  // messages to it. Groups and toolbox entries a test wants the page to start with are set before
  // this call.
  HWND Open() {
    page_ = std::make_unique<CPPCustomizeToolboxHC>();
    sheet_ = std::make_unique<CPropertySheet>("Options", nullptr, 0);
    sheet_->AddPage(page_.get());
    EXPECT_NE(sheet_->Create(), nullptr);
    return page_->GetSafeHwnd();
  }
  // Goes to the sheet, which owns OK and Cancel, while Notify addresses the page. SendMessage
  // returns after the handler has run, so results can be checked at once.
  void Press(int id) {
    SendMessage(sheet_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // Passes the control's handle in lParam, as a control does when it notifies its parent.
  void Notify(int id, int code) {
    HWND page = page_->GetSafeHwnd();
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
  }
  // Setting the text is enough to arm the search timer, as the search test shows; a group name set
  // this way still needs a row change, Enter or a button to be stored.
  void Type(int id, const std::string& text) {
    SetDlgItemText(page_->GetSafeHwnd(), id, text.c_str());
  }
  std::string Shown(int id) const {
    char text[300] = {};
    GetDlgItemText(page_->GetSafeHwnd(), id, text, sizeof text);
    return text;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    CToolBarButtonListBox* list = page_->GetList();
    for (int i = 0; i < list->GetCount(); ++i) rows.push_back(list->GetRowText(i));
    return rows;
  }
  // Chooses the command's row as a click does.
  void Choose(unsigned command) {
    // Selecting a row from code sends no notification, so LBN_SELCHANGE is sent separately. The
    // assertion leaves only this helper when the row is missing; the test itself goes on.
    ASSERT_GE(page_->GetList()->SelectCommand(static_cast<int>(command)), 0) << command;
    Notify(kHCToolboxCommands, LBN_SELCHANGE);
  }
  // Loads the .grp file into a fresh object instead of asking TheIconGroups, so a group that was
  // changed in memory but not written is noticed. The qualified call picks the CMenuCommands
  // version of GetGroupText.
  static std::string StoredGroup(unsigned command) {
    CIconGroups fromFile;
    fromFile.Load(CurrentToolboxConfig().GetGrpPath());
    return fromFile.CMenuCommands::GetGroupText(command);
  }

  CSimpleSettingsStore store_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CPropertySheet> sheet_;
  std::unique_ptr<CPPCustomizeToolboxHC> page_;

 private:
  GlobalSettingsRecord savedGlobals_;
  CSettingsStore2* savedStore_ = nullptr;
};

TEST_F(ToolboxPageTest, TheSearchIgnoresCaseAndWaitsForItsTimer) {
  Open();
  ASSERT_NE(page_->GetList(), nullptr);
  // Every command with an icon, by its menu path; none without one.
  const std::vector<std::string> everything = Rows();
  EXPECT_EQ(everything.size(), 4u);
  // The search matches inside words: "line" is found in "Outline", which leaves three of the four
  // rows and drops New.
  const std::vector<std::string> outlines{"File  >  Export Outline as 3D OBJ",
                                          "Arrange  >  Convert Stroke to Dynamic Outline",
                                          "Tools  >  Outline Effect"};
  for (const char* typed : {"line", "LINE", "lInE"}) {
    SCOPED_TRACE(typed);
    Type(kHCToolboxSearch, typed);
    EXPECT_TRUE(page_->IsSearchPending());
    // Called directly, so the test does not have to wait for the real timer.
    page_->OnSearchTimer();
    EXPECT_FALSE(page_->IsSearchPending());
    EXPECT_EQ(Rows(), outlines);
  }
  Type(kHCToolboxSearch, "");
  page_->OnSearchTimer();
  EXPECT_EQ(Rows(), everything);
}

TEST_F(ToolboxPageTest, AGroupNameIsStoredWhenAnotherRowIsChosenAndAltGivesItToThatRow) {
  Open();
  Choose(kNew);
  Type(kHCToolboxGroup, "Starters");
  // Alt held: the next row joins the shown group and the edit keeps it.
  HoldKey(VK_MENU, true);
  // One row change does two things: it stores "Starters" for New, the row being left, and, as Alt
  // is down, for the row being entered.
  Choose(kExportObj);
  // Alt is released only after Choose, because the page looks at the key while it handles the
  // selection change.
  HoldKey(VK_MENU, false);
  EXPECT_EQ(TheIconGroups().GetGroupText(kNew), "Starters");
  EXPECT_EQ(TheIconGroups().GetGroupText(kExportObj), "Starters");
  EXPECT_EQ(Shown(kHCToolboxGroup), "Starters");
  // Without Alt the edit shows the chosen command's group.
  Choose(kOutlineEffect);
  EXPECT_EQ(Shown(kHCToolboxGroup), "");
  Choose(kNew);
  EXPECT_EQ(Shown(kHCToolboxGroup), "Starters");
  EXPECT_EQ(StoredGroup(kExportObj), "Starters");
  // Outline Effect was chosen without Alt and left with an empty edit, so it must not have picked
  // up the group on either change.
  EXPECT_EQ(TheIconGroups().GetGroupText(kOutlineEffect), "");
}

TEST_F(ToolboxPageTest, EnterInTheGroupEditStoresTheNameAndKeepsTheSheetOpen) {
  HWND page = Open();
  Choose(kConvertStroke);
  Type(kHCToolboxGroup, "Outlines");
  SetFocus(GetDlgItem(page, kHCToolboxGroup));
  ASSERT_EQ(GetFocus(), GetDlgItem(page, kHCToolboxGroup));
  // Starts at 0 with the box checked, so that fields applied too early by the first OK would show
  // as 1.
  Globals.TBDelayMode = 0;
  CheckDlgButton(page, kHCToolboxDelayMode, BST_CHECKED);
  Type(kHCToolboxDelayTime, "0.5");
  // Enter in a dialog arrives as the default button's command, so IDOK with the focus in the group
  // edit stands for that key.
  Press(IDOK);
  EXPECT_TRUE(IsWindowVisible(sheet_->GetSafeHwnd()));
  EXPECT_EQ(StoredGroup(kConvertStroke), "Outlines");
  EXPECT_EQ(Globals.TBDelayMode, 0);
  // With the focus elsewhere OK applies the fields and closes.
  SetFocus(GetDlgItem(page, kHCToolboxCommands));
  Press(IDOK);
  EXPECT_FALSE(IsWindowVisible(sheet_->GetSafeHwnd()));
  EXPECT_EQ(Globals.TBDelayMode, 1);
  EXPECT_FLOAT_EQ(Globals.TBDelayTime, 0.5f);
}

TEST_F(ToolboxPageTest, RenameGroupRenamesEveryRecordOfTheNameAndLogsIt) {
  CIconGroups& groups = TheIconGroups();
  groups.Update(kNew, "Old");
  // A record can hold several names divided by semicolons. Only the matching one is replaced, so
  // "Old;Extra" becomes "Fresh;Extra".
  groups.Update(kExportObj, "Old;Extra");
  groups.Update(kOutlineEffect, "Other");
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(static_cast<int>(kNew), "Old"));
  // This entry starts without a group although the group table says "Other". The reread file has
  // "Other", so the rename refreshes entries that never had the old name.
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(static_cast<int>(kOutlineEffect), ""));
  Open();
  Choose(kNew);
  ASSERT_EQ(Shown(kHCToolboxGroup), "Old");
  // An empty new name changes nothing.
  Notify(kHCToolboxRename, BN_CLICKED);
  EXPECT_EQ(groups.GetGroupText(kNew), "Old");

  Type(kHCToolboxNewGroup, "Fresh");
  Notify(kHCToolboxRename, BN_CLICKED);
  EXPECT_EQ(Shown(kHCToolboxGroup), "Fresh");
  EXPECT_EQ(StoredGroup(kNew), "Fresh");
  EXPECT_EQ(StoredGroup(kExportObj), "Fresh;Extra");
  EXPECT_EQ(StoredGroup(kOutlineEffect), "Other");
  // The icon set's entries took the groups and its file was written.
  ToolboxConfig reread;
  ASSERT_TRUE(reread.LoadToolboxDefinition("PageTest"));
  EXPECT_EQ(reread.GetGroupText(static_cast<int>(kNew)), "Fresh");
  EXPECT_EQ(reread.GetGroupText(static_cast<int>(kOutlineEffect)), "Other");
  std::ifstream log(GetDataFilePath("logs/icongroups.txt"));
  std::string lines((std::istreambuf_iterator<char>(log)), {});
  // One line for each changed record with its full new text; "Other" is missing as it was not
  // touched. SetUp deleted the log, so earlier lines cannot mix in.
  EXPECT_EQ(lines, "Fresh\nFresh;Extra\n");
  EXPECT_TRUE(page_->IsModified());
}

TEST_F(ToolboxPageTest, CancelTakesOutTheCommandsDroppedOntoTheToolbox) {
  ToolboxConfig& config = CurrentToolboxConfig();
  config.AppendIcon(ToolboxIcon(static_cast<int>(kNew), ""));
  config.AppendIcon(ToolboxIcon(static_cast<int>(kOutlineEffect), ""));
  // Puts the two original entries on disk before the page opens, as the state Cancel has to return
  // to.
  ASSERT_TRUE(config.SaveToolboxDefinition());
  Open();
  // What the toolbox does with a command dropped from the list: inserted
  // and saved at once.
  CToolboxEditing(config).DropCommand(static_cast<int>(kExportObj), 0, false);
  ASSERT_TRUE(config.HasCommand(static_cast<int>(kExportObj)));
  Press(IDCANCEL);
  EXPECT_FALSE(config.HasCommand(static_cast<int>(kExportObj)));
  ToolboxConfig reread;
  // The drop was already saved, so it is not enough to correct the entries in memory; the file
  // must be back to two icons in their old order.
  ASSERT_TRUE(reread.LoadToolboxDefinition("PageTest"));
  ASSERT_EQ(reread.GetCount(), 2);
  EXPECT_EQ(reread.icons[0].id, static_cast<int>(kNew));
  EXPECT_EQ(reread.icons[1].id, static_cast<int>(kOutlineEffect));
}

}  // namespace
