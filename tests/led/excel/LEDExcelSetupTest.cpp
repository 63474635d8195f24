// The LED Excel set-up dialog driven through its controls: a workbook that
// no longer exists shows the report template and OK stores it, a column
// text is cut to its field, "Enabled" then Cancel keeps the switch turned
// and writes no file, "Browse..." then Cancel keeps the chosen workbook in
// memory only, and a pixel height that is no integer keeps the dialog open.
#include "led/excel/LEDExcelSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/files/DataFiles.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

// Works the set-up dialog by messages and compares three places: its controls, the link's
// configuration in memory and the two configuration files. SetUp stores a configuration that names
// a missing workbook and remembers the bytes of both files, so a test can tell whether a button
// wrote anything. The link and the Enabled switch are shared by the whole process, so TearDown
// puts them back. Read returns empty text for a file it cannot open, so a missing file and an
// empty one compare equal.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class LEDExcelSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    enabled_ = Globals.LEDExcelEnabled;
    for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
      fs::remove(GetDataFilePath(name));
    // A saved configuration whose workbook has gone.
    CLEDExcelLink& link = GetLEDExcelLink();
    // The link outlives each test; assigning a default configuration drops whatever an earlier one
    // left in it.
    link.Config() = CLEDExcelConfig();
    CLEDExcelConfig::SetText(link.Config().WorkbookFileName, "/nonexistent/report.xlsx");
    // The dialog has no control for this value, so the OK test can see whether it survives a save.
    link.Config().Precision = 3;
    link.SaveConfig();
    // Must follow SaveConfig: these bytes are what FilesUnchanged compares with later.
    xml_ = Read(GetDataFilePath(GetLEDExcelConfigXmlName()));
    dat_ = Read(GetDataFilePath(GetLEDExcelConfigDatName()));
  }
  void TearDown() override {
    // Null when a test never got as far as Open.
    if (hwnd_) DestroyWindow(hwnd_);
    Globals.LEDExcelEnabled = enabled_;
    for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
      fs::remove(GetDataFilePath(name));
    GetLEDExcelLink().Config() = CLEDExcelConfig();
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
  }
  HWND Open() { return hwnd_ = dialog_.Create(); }
  // SendMessage returns only after the dialog has handled the click, so the next line of a test
  // can check the result without pumping messages.
  void Press(int id) { SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Texts beyond 511 bytes would come back cut, as the buffer also holds the terminator.
  std::string Text(int id) const {
    char buffer[512] = {};
    GetDlgItemText(hwnd_, id, buffer, sizeof buffer);
    return buffer;
  }
  bool FilesUnchanged() const {
    return Read(GetDataFilePath(GetLEDExcelConfigXmlName())) == xml_ &&
           Read(GetDataFilePath(GetLEDExcelConfigDatName())) == dat_;
  }

  CLEDExcelSetup dialog_{nullptr};
  HWND hwnd_ = nullptr;
  std::int32_t enabled_ = 0;
  std::string xml_, dat_;
};

TEST_F(LEDExcelSetupTest, AMissingWorkbookShowsTheTemplateAndOKStoresTheFields) {
  Globals.LEDExcelEnabled = 0;
  ASSERT_NE(Open(), nullptr);
  const std::string report = GetLEDTemplateFileName();
  EXPECT_EQ(Text(kXLWorkbook), report);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd_, kXLCDM2)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd_, kXLAutoUpdate))) << "the link is off";
  // Control 1715 feeds RunNumberCol: of these 20 letters the 14 up to N are kept. Control 1722
  // feeds PSCol and keeps 29 of 36 characters, the alphabet and "012".
  SetDlgItemText(hwnd_, 1715, "ABCDEFGHIJKLMNOPQRST");
  SetDlgItemText(hwnd_, 1722, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  SetDlgItemText(hwnd_, kXLBitmapHeight, "240");
  CheckDlgButton(hwnd_, kXLIncludeBitmap, BST_CHECKED);
  Press(IDOK);
  EXPECT_FALSE(IsWindowVisible(hwnd_));

  CLEDExcelLink& link = GetLEDExcelLink();
  // Wiping the configuration in memory before LoadConfig makes the checks below prove what the
  // files hold, not what the dialog left in the link.
  link.Config() = CLEDExcelConfig();
  link.LoadConfig();
  const CLEDExcelConfig& c = link.Config();
  EXPECT_EQ(CLEDExcelConfig::GetText(c.WorkbookFileName), report);
  EXPECT_EQ(CLEDExcelConfig::GetText(c.RunNumberCol), "ABCDEFGHIJKLMN") << "cut to 14";
  EXPECT_EQ(CLEDExcelConfig::GetText(c.PSCol), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012") << "cut to 29";
  EXPECT_EQ(c.BitmapHeight, 240);
  EXPECT_EQ(c.IncludeBitmap, 1);
  EXPECT_EQ(c.Precision, 3) << "a value without a control is carried through";
}

TEST_F(LEDExcelSetupTest, CancelKeepsTheSwitchAndTheBrowsedWorkbookButWritesNothing) {
  Globals.LEDExcelEnabled = 0;
  ASSERT_NE(Open(), nullptr);
  // The switch changes the global at the click, without waiting for OK, and the dependent controls
  // are enabled with it.
  Press(kXLEnabled);
  EXPECT_EQ(Globals.LEDExcelEnabled, 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd_, kXLAutoUpdate)));
  // The answer has to be queued before the press, because the file dialog is asked for while Press
  // is still running.
  FileDialogScript::Push(FileDialogAnswer{"/tmp/chosen.xlsx"});
  Press(kXLBrowse);
  EXPECT_EQ(Text(kXLWorkbook), "/tmp/chosen.xlsx");
  // Unlike the browsed path, typed text stays in its control until OK, so Cancel loses it.
  SetDlgItemText(hwnd_, kXLSheet, "Changed");
  Press(IDCANCEL);
  EXPECT_EQ(Globals.LEDExcelEnabled, 1) << "the switch stays turned";
  const CLEDExcelConfig& c = GetLEDExcelLink().Config();
  EXPECT_EQ(CLEDExcelConfig::GetText(c.WorkbookFileName), "/tmp/chosen.xlsx");
  EXPECT_NE(CLEDExcelConfig::GetText(c.SheetName), "Changed");
  EXPECT_TRUE(FilesUnchanged());
}

TEST_F(LEDExcelSetupTest, AnIntegerFieldThatIsNoIntegerKeepsTheDialogOpen) {
  ASSERT_NE(Open(), nullptr);
  // Trailing letters, no text and a fraction are each refused with one message, which makes the
  // three counted below. The same window serves all three rounds, so it must still be open after
  // every refusal.
  for (const char* typed : {"12px", "", "1.5"}) {
    SetDlgItemText(hwnd_, kXLTotalRows, typed);
    Press(IDOK);
    EXPECT_TRUE(IsWindowVisible(hwnd_)) << typed;
  }
  EXPECT_EQ(MessageBoxScript::Shown().size(), 3u);
  EXPECT_TRUE(FilesUnchanged());
}

}  // namespace
