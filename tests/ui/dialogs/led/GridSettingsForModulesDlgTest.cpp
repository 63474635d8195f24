// The grid settings of modules: a length typed in millimetres, with a unit
// or bare, stored in inches and shown back in millimetres; saving twice
// keeping one link; opening twice in a run adding nothing and keeping the
// values saved in the run; the file's comma decimals and millimetre
// values; a file that cannot be written said so.
#include "ui/dialogs/led/GridSettingsForModulesDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "led/database/GridModuleLinks.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

// The brand is the same for all, so name and part number tell the modules apart. A fresh copy also
// serves as a lookup key for Find, which goes by the contents and not the address.
CLEDModule Module(const char* name, const char* part) {
  CLEDModule m;
  CopyStr51(m.Brand, "Acme");
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  return m;
}

// Binary mode keeps the bytes as they were written; a file that cannot be opened gives an empty
// string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Each test starts with two modules, an empty link list and its own settings and data folder. The
// link list is global and outlives the dialog, so it is cleared both before and after.
class GridSettingsForModulesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    folder_ = std::make_unique<OwnDataFolderScope>("grid-settings");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    GetLEDModules().clear();
    // The order gives the rows PickModule takes: 0 is "Small", 1 is "Wide".
    GetLEDModules().Add(Module("Small", "S-1"));
    GetLEDModules().Add(Module("Wide", "W-2"));
    GetGridModuleLinks().Clear();
  }
  void TearDown() override {
    // The window goes first, while the database, folder and settings it was opened on are still in
    // place.
    Close();
    MessageBoxScript::Clear();
    GetLEDModules().clear();
    GetGridModuleLinks().Clear();
    folder_.reset();
    CurrentSettingsStore = saved_;
  }
  // Replaces the previous dialog object, so a test that opens twice calls Close in between to
  // destroy the old window first.
  void Open() {
    dlg_ = std::make_unique<CGridSettingsForModulesDlg>(nullptr);
    dialog_ = dlg_->Create();
    ASSERT_NE(dialog_, nullptr);
  }
  // Clearing the handle makes a second call harmless, so TearDown can call it after a test already
  // has.
  void Close() {
    if (dialog_) DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
  // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand to make the dialog show
  // the chosen module's values.
  void PickModule(int row) {
    HWND modules = GetDlgItem(dialog_, kGridModuleCombo);
    SendMessage(modules, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kGridModuleCombo, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(modules));
  }
  void Save() { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  std::string Text(int id) const {
    char buffer[128] = {};
    GetDlgItemText(dialog_, id, buffer, sizeof buffer);
    return buffer;
  }
  fs::path File() const { return fs::path(GridModuleLinksPath()); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<OwnDataFolderScope> folder_;
  std::unique_ptr<CGridSettingsForModulesDlg> dlg_;
  HWND dialog_ = nullptr;
};

TEST_F(GridSettingsForModulesDlgTest, MillimetresAndInchesStoreInchesAndShowMillimetres) {
  Open();
  PickModule(1);
  // All three mean the same length: 12.7 / 25.4 = 0.5 inch. The boxes are filled again each time
  // because saving rewrites them, "12.7" becoming "12.700 mm".
  for (const char* typed : {"12.7", "12.7 mm", "0.5 in"}) {
    SetDlgItemText(dialog_, kGridVerticalGap, typed);
    SetDlgItemText(dialog_, kGridHorizontalGap, "25.4");
    SetDlgItemText(dialog_, kGridClearance, "0");
    Save();
    const GridModuleLink* link = GetGridModuleLinks().Find(Module("Wide", "W-2"));
    ASSERT_NE(link, nullptr) << typed;
    EXPECT_NEAR(link->vertical, 0.5f, 1e-5f) << typed;
    EXPECT_NEAR(link->horizontal, 1.0f, 1e-5f) << typed;
    EXPECT_EQ(Text(kGridVerticalGap), "12.700 mm") << typed;
  }
  // Saved three times: one link with the last values.
  const std::string file = Read(File());
  EXPECT_EQ(Count(file, "<link "), 1) << file;
  // The file holds inches: 25.4 mm is written as h="1" and 12.7 mm as v="0.5".
  EXPECT_NE(file.find("<link h=\"1\" v=\"0.5\" cl=\"0\" brand=\"Acme\" name=\"Wide\" "
                      "partnum=\"W-2\""),
            std::string::npos)
      << file;
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // Another module shows its own values: none stored, all 0.
  PickModule(0);
  EXPECT_EQ(Text(kGridVerticalGap), "0.000 mm");
  PickModule(1);
  EXPECT_EQ(Text(kGridHorizontalGap), "25.400 mm");
}

TEST_F(GridSettingsForModulesDlgTest, OpeningAgainAddsNothingAndTheRunsValuesWin) {
  fs::create_directories(File().parent_path());
  // The values mix the accepted forms: "1,5" is 1.5 inches, shown later as 1.5 * 25.4 = 38.100 mm,
  // and "12.7mm" is 0.5 inch.
  std::ofstream(File()) << "<?xml version=\"1.0\"?>\n<links>\n"
                           "<link h=\"1,5\" v=\"12.7mm\" cl=\"0.25\" brand=\"Acme\" name=\"Small\" "
                           "partnum=\"S-1\"/>\n</links>\n";
  Open();
  ASSERT_EQ(GetGridModuleLinks().Records().size(), 1u);
  const GridModuleLink& read = GetGridModuleLinks().Records()[0];
  EXPECT_FLOAT_EQ(read.horizontal, 1.5f) << "a comma is a decimal point";
  EXPECT_NEAR(read.vertical, 0.5f, 1e-5f) << "a value in millimetres";
  // The first module is chosen as the dialog opens: its stored values show.
  EXPECT_EQ(Text(kGridHorizontalGap), "38.100 mm");
  // Changes the record in memory only. The vertical gap comes before the horizontal one, so 0.2 is
  // the horizontal value expected after the next opening.
  GetGridModuleLinks().Store(Module("Small", "S-1"), 0.1f, 0.2f, 0.3f);
  Close();
  // The file still holds the old values; the list's record wins.
  std::ofstream(File()) << "<links><link h=\"9\" brand=\"Acme\" name=\"Small\" partnum=\"S-1\"/>"
                           "<link h=\"2\" brand=\"Acme\" name=\"Wide\" partnum=\"W-2\"/></links>";
  Open();
  ASSERT_EQ(GetGridModuleLinks().Records().size(), 2u);
  EXPECT_FLOAT_EQ(GetGridModuleLinks().Records()[0].horizontal, 0.2f);
  EXPECT_FLOAT_EQ(GetGridModuleLinks().Records()[1].horizontal, 2.f);
  Close();
  // Both modules of the file are in the list by now, so a third opening must leave the count at
  // two.
  Open();
  EXPECT_EQ(GetGridModuleLinks().Records().size(), 2u);
}

TEST_F(GridSettingsForModulesDlgTest, BadInputAndAnUnwritableFileAreSaid) {
  // A text that is no number or document adds nothing.
  EXPECT_EQ(GetGridModuleLinks().ReadText("not xml"), 0);
  EXPECT_EQ(GetGridModuleLinks().ReadFile((File().parent_path() / "missing.xml").string()), 0);
  // A folder of that name cannot be opened for writing, which makes the save fail after the input
  // has been accepted.
  fs::create_directories(File());  // a folder where the file should be
  Open();
  SetDlgItemText(dialog_, kGridVerticalGap, "abc");
  Save();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_TRUE(GetGridModuleLinks().Records().empty()) << "nothing is stored from a bad box";
  // The number is now good, so this save gets as far as the file. Shown() keeps the earlier box,
  // which is why the new one is at index 1.
  SetDlgItemText(dialog_, kGridVerticalGap, "3");
  Save();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_NE(MessageBoxScript::Shown()[1].text.find("could not be saved"), std::string::npos);
  // The failed save must not have removed or replaced what stood at the path.
  EXPECT_TRUE(fs::is_directory(File()));
}

}  // namespace
