// The module editor's module, density and power-supply sections, and the
// face materials editor, driven through their controls as a user types and
// clicks: the stock-brand refusal, duplicates, the calculated gap, the
// colour field, the unsaved-change states, custom modules that outlast the
// database's reload, the density commands and the power-supply records.
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Units.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/faces/FaceMaterialList.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/modules/ModuleTexts.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/ListBoxColumns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DialogItems.h"
#include "tests/support/TestParentWindow.h"
#include "ui/dialogs/led/MaterialsEditorDlg.h"
#include "ui/dialogs/led/SortLEDModulesDlg.h"
#include "ui/dialogs/led/SortPowerSuppliesDlg.h"

namespace fs = std::filesystem;

namespace {

// The sample values suit the checks further down: the 1-inch length feeds the calculated gap, and
// the part number becomes part of the key that FindByBrandAndName takes. The custom flag decides
// whether the editor's combo lists the module when no supplier is logged in.
CLEDModule Module(const char* brand, const char* name, const char* part, const char* series,
                  bool custom) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  CopyStr51(m.Series, series);
  m.Length = 1;
  m.Width = 0.5f;
  m.LEDs = 2;
  m.Watts = 0.5f;
  m.Modules_Per_Foot = 3;
  m.Max_Center_To_Center = 4;
  m.ChangeFlags(LED_MOD_CUSTOM, custom);
  return m;
}

// Gives the whole file unchanged. A file that can't be opened yields an empty string, so a search
// in the result finds nothing and the expectation fails, rather than the helper.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The editor works on process-wide state: the settings store, the three databases, the supplier
// brand, the message box record and the data folder variable. SetUp puts each in a known state and
// TearDown clears or restores it. Tests fill the databases and brand files first and call Open()
// afterwards, because the editor takes its lists from what is there when it is created.
class ModuleEditorDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // Nothing may reach the real service.
    store_.SetString(kLEDServerURLSetting, "https://127.0.0.1:1");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The variable has to be set before the run, as a std::string can't be assigned a null
    // pointer. The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    savedData_ = std::getenv("LUMAFORM_DATA");
    // A folder named after the running test keeps one test's custom module, density and supplier
    // files out of another's. It is emptied first, since files left by an earlier run would be
    // loaded back.
    data_ = fs::path(savedData_) / "module-editor" / info->name();
    fs::remove_all(data_);
    // The LED folder must exist before the guide is written, because an ofstream creates the file
    // but not its folders.
    fs::create_directories(data_ / "LED");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    // A density guide of one record of another module, so that the editor
    // finds a local guide and downloads nothing.
    std::ofstream(data_ / "LED" / "DensityGuide.xml")
        << "<density><record MM=\"\" Brand=\"Other\" Module_Name=\"O\" Part_Number=\"O-1\" "
           "Can_Depth_Range=\"2 - 4\" Stroke_Width_Range=\"0 - 2\" Clearance=\"0.5\" "
           "Linear_Spacing=\"1\" Runs=\"2\"/></density>";
    LoggedInSupplierBrand().clear();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The databases outlive a single test, so records left here would show up in the combo and in
    // the counts of the next one.
    GetLEDModules().clear();
    GetLEDDensityDB().clear();
    GetLEDPowerSupplyDB().Clear();
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    // The editor goes first, while its parent window, the databases and the settings store it was
    // opened on still exist.
    dlg_.reset();
    DestroyWindow(parent_);
    GetLEDModules().clear();
    GetLEDDensityDB().clear();
    GetLEDPowerSupplyDB().Clear();
    LoggedInSupplierBrand().clear();
    MessageBoxScript::Clear();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    // store_ is destroyed with the fixture, so the global pointer must not be left pointing to it.
    CurrentSettingsStore = saved_;
  }

  // A test that opens the editor again resets dlg_ first: the new object is built before the
  // assignment destroys the old one, and otherwise both would exist for a moment.
  HWND Open() {
    dlg_ = std::make_unique<CLEDModuleEditorDlg>(parent_);
    dialog_ = dlg_->Create();
    return dialog_;
  }
  // Replaces the whole text in one change. The tests count on the dialog handling that change as
  // it would a keystroke, by updating the edited record and the dependent fields.
  void Type(int id, const std::string& text) { SetDlgItemText(dialog_, id, text.c_str()); }
  // The command goes straight to the dialog, so its handler runs even if the button is disabled;
  // button states are therefore checked separately with Enabled(). SendMessage returns after the
  // handler has finished, so the next line can check the outcome.
  void Click(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Setting the selection by message doesn't notify the dialog, so the change notification is sent
  // after it. Only kMECombo is treated as a combo box; any other id must be a list box.
  void Choose(int list, int row) {
    const bool combo = list == kMECombo;
    SendDlgItemMessage(dialog_, list, combo ? CB_SETCURSEL : LB_SETCURSEL, row, 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(list, combo ? CBN_SELCHANGE : LBN_SELCHANGE), 0);
  }
  // Texts are in the order shown and accumulate until MessageBoxScript::Clear(), so a test clears
  // them before it counts the boxes of its next step.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  int ComboCount() {
    return static_cast<int>(SendDlgItemMessage(dialog_, kMECombo, CB_GETCOUNT, 0, 0));
  }
  // The fields every module needs, typed.
  void TypeModule(const std::string& brand, const std::string& name) {
    // The part number is always "P-1", which is why a module typed as "Copy" is later looked up as
    // "Copy - P-1". The lengths carry their unit, so "2in" is read as 2 inches whatever unit is
    // the default.
    Type(kMEBrand, brand);
    Type(kMEName, name);
    Type(kMEPartNumber, "P-1");
    Type(kMELength, "2in");
    Type(kMEWidth, "1in");
    Type(kMELEDs, "3");
    Type(kMEWatts, "1.5");
    Type(kMEModulesPerFoot, "2");
    Type(kMEMaxCenterToCenter, "6in");
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path data_;
  std::string savedData_;
  HWND parent_ = nullptr;
  // This handle isn't cleared when dlg_ is reset, so the helpers above may be used again only
  // after another Open().
  HWND dialog_ = nullptr;
  std::unique_ptr<CLEDModuleEditorDlg> dlg_;
};

TEST_F(ModuleEditorDlgTest, WithoutASupplierTheComboListsOnlyCustomModulesAndMayStayEmpty) {
  GetLEDModules().Add(Module("SIGNLED", "Stock", "S-1", "", false));
  ASSERT_NE(Open(), nullptr);
  // The editor takes the program's dialog keys while it is open, and
  // leaves no dead window behind for them.
  EXPECT_EQ(CurrentDialogWindow, dialog_);
  EXPECT_EQ(ComboCount(), 0);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kMECombo, CB_GETCURSEL, 0, 0), CB_ERR);
  for (int field : {kMEBrand, kMEName, kMELength, kMEWatts, kMEColor, kMECalculatedGap})
    EXPECT_EQ(ItemText(dialog_, field), "") << field;
  dlg_.reset();
  EXPECT_EQ(CurrentDialogWindow, nullptr);

  // The database now holds a stock and a custom module, and only the custom one may be counted
  // below.
  GetLEDModules().Add(Module("My Shop", "Mine", "M-1", "", true));
  Open();
  ASSERT_EQ(ComboCount(), 1);
  EXPECT_EQ(ItemText(dialog_, kMECombo), "My Shop: Mine (M-1)");
  EXPECT_EQ(ItemText(dialog_, kMEName), "Mine");
}

TEST_F(ModuleEditorDlgTest, AStockBrandIsRefusedUnlessItIsTheLoggedInSuppliers) {
  GetLEDModules().Add(Module("SIGNLED", "Stock", "S-1", "", false));
  Open();
  Click(kMENew);
  TypeModule("SIGNLED", "Copy");
  Click(kMESave);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            "This brand name can't be used because it conflicts with a stock LED brand.");
  // Still only the stock module: the refused save added nothing.
  EXPECT_EQ(GetLEDModules().size(), 1u);

  // The empty fields are named in their order.
  MessageBoxScript::Clear();
  Type(kMEBrand, "Own Brand");
  // The other fields keep what TypeModule gave them, so "LEDs" is the only empty one and the one
  // the box must name.
  Type(kMELEDs, "");
  Click(kMESave);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "\"LEDs\" cannot be empty");

  // The supplier's own brand passes the check.
  dlg_.reset();
  MessageBoxScript::Clear();
  // The brand is set before Open() so that the new editor starts with the supplier logged in.
  LoggedInSupplierBrand() = "SIGNLED";
  Open();
  Click(kMENew);
  TypeModule("SIGNLED", "Copy");
  Click(kMESave);
  // The streamed text is evaluated only when the expectation fails, so Boxes()[0] isn't reached
  // while the list is empty.
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_NE(GetLEDModules().FindByBrandAndName("SIGNLED", "Copy - P-1"), nullptr);
}

TEST_F(ModuleEditorDlgTest, ACustomModuleSavedWithoutASupplierOutlastsTheReload) {
  Open();
  Click(kMENew);
  TypeModule("My Shop", "Sign Module");
  Click(kMESave);
  ASSERT_TRUE(Boxes().empty());
  // The database was loaded again from the files: the module came back
  // from its custom module file and is the combo's entry.
  const CLEDModule* saved = GetLEDModules().FindByBrandAndName("My Shop", "Sign Module - P-1");
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->HasFlags(LED_MOD_CUSTOM));
  EXPECT_FLOAT_EQ(saved->Length, 2);
  EXPECT_TRUE(fs::exists(data_ / "LED" / "CustomModules" / "My Shop.xml"));
  EXPECT_EQ(ItemText(dialog_, kMECombo), "My Shop: Sign Module (P-1)");
  // A second load of the database (the next start) still has it, once.
  GetLEDModules().LoadDatabase();
  // One module, not two: loading again must replace the entries in memory and not append the
  // file's to them.
  EXPECT_EQ(GetLEDModules().CountBrandModules("My Shop"), 1);
}

TEST_F(ModuleEditorDlgTest, DuplicateAppendsDupWithinFortyNineCharacters) {
  struct Case {
    std::size_t length;
    std::string appended;
  };
  // The suffix gets what is left of 49 characters: 45 + 4 fits exactly, 46 leaves three (" Du"),
  // 48 leaves just the space and 49 leaves none. A name of 50 is already over the limit and gets
  // no suffix, but is not shortened either.
  for (const Case& c :
       {Case{45, " Dup"}, Case{46, " Du"}, Case{48, " "}, Case{49, ""}, Case{50, ""}}) {
    SCOPED_TRACE(c.length);
    GetLEDModules().clear();
    const std::string name(c.length, 'n');
    // As the only combo entry this module is the one shown on opening, and so the one that is
    // duplicated.
    GetLEDModules().Add(Module("My Shop", name.c_str(), "M-1", "", true));
    Open();
    Click(kMEDuplicate);
    EXPECT_EQ(std::string(dlg_->editedModule.Module_Name), name + c.appended);
    EXPECT_EQ(ItemText(dialog_, kMEName), name + c.appended);
    // The duplicate is not yet an entry of the database, so no combo row stands for it.
    EXPECT_EQ(SendDlgItemMessage(dialog_, kMECombo, CB_GETCURSEL, 0, 0), CB_ERR);
    dlg_.reset();
  }
}

TEST_F(ModuleEditorDlgTest, CalculatedGapColourAndModulesPerMetre) {
  CLEDModule m = Module("My Shop", "Mine", "M-1", "", true);
  m.Modules_Per_Foot = 0;
  GetLEDModules().Add(m);
  m.Modules_Per_Foot = 4;
  CopyStr51(m.Module_Name, "Four");
  GetLEDModules().Add(m);
  Open();
  // 0 modules a foot: the gap repeats the maximum centre-to-centre text.
  EXPECT_EQ(ItemText(dialog_, kMECalculatedGap), ItemText(dialog_, kMEMaxCenterToCenter));
  // 4 a foot of a 1-inch module: 3 inches from centre to centre.
  Choose(kMECombo, 1);
  EXPECT_EQ(ItemText(dialog_, kMECalculatedGap), FormatLengthWithUnit(3, -1, true));
  // A foot is 0.3048 m, so 4 / 0.3048 = 13.123 modules a metre.
  EXPECT_EQ(ItemText(dialog_, kMEModulesPerMeter), "13.123");

  // The colour field: the "RGB:%d-%d-%d" form colours the button; a name
  // changes nothing.
  Type(kMEColor, "RGB:255-0-0");
  // The colour value holds red in its lowest byte, so 255-0-0 becomes 0x0000FF and not 0xFF0000.
  EXPECT_EQ(dlg_->colorButton.GetColor(), 0x0000FFu);
  EXPECT_EQ(dlg_->editedModule.Color, 0x0000FFu);
  Type(kMEColor, "red");
  EXPECT_EQ(dlg_->colorButton.GetColor(), 0x0000FFu);

  // Either rate writes the other, and both end consistent.
  Type(kMEModulesPerMeter, "10");
  // 10 a metre times 0.3048 is 3.048 a foot. The typed 10 must stay as it is and not be rewritten
  // from the converted rate; in the other direction 2 / 0.3048 gives 6.562.
  EXPECT_EQ(ItemText(dialog_, kMEModulesPerFoot), "3.048");
  EXPECT_EQ(ItemText(dialog_, kMEModulesPerMeter), "10");
  EXPECT_FLOAT_EQ(dlg_->editedModule.Modules_Per_Foot, 3.048f);
  Type(kMEModulesPerFoot, "2");
  EXPECT_EQ(ItemText(dialog_, kMEModulesPerMeter), "6.562");
}

TEST_F(ModuleEditorDlgTest, AnUnsavedChangeLocksTheComboUntilRevert) {
  GetLEDModules().Add(Module("My Shop", "Mine", "M-1", "", true));
  Open();
  EXPECT_TRUE(Enabled(dialog_, kMECombo));
  EXPECT_FALSE(Enabled(dialog_, kMESave));
  EXPECT_FALSE(Enabled(dialog_, kMERevert));
  // The text is kept as the editor formatted it, so that Revert is compared with the same form,
  // unit included.
  const std::string length = ItemText(dialog_, kMELength);
  Type(kMELength, "3in");
  EXPECT_FALSE(Enabled(dialog_, kMECombo));
  EXPECT_TRUE(Enabled(dialog_, kMESave));
  EXPECT_TRUE(Enabled(dialog_, kMERevert));
  Click(kMERevert);
  EXPECT_EQ(ItemText(dialog_, kMELength), length);
  EXPECT_TRUE(Enabled(dialog_, kMECombo));
  EXPECT_FALSE(Enabled(dialog_, kMESave));
  EXPECT_FALSE(Enabled(dialog_, kMERevert));
  // After a save the states are as at the start, with the new value kept.
  Type(kMELength, "3in");
  Click(kMESave);
  EXPECT_TRUE(Enabled(dialog_, kMECombo));
  EXPECT_FALSE(Enabled(dialog_, kMESave));
  EXPECT_FLOAT_EQ(GetLEDModules().FindByBrandAndName("My Shop", "Mine - M-1")->Length, 3);
}

TEST_F(ModuleEditorDlgTest, DensityMillimetresExtendAndCopyToSeries) {
  GetLEDModules().Add(Module("My Shop", "A", "A-1", "Line", true));
  GetLEDModules().Add(Module("My Shop", "B", "B-1", "Line", true));
  GetLEDModules().Add(Module("My Shop", "C", "C-1", "Line", true));
  // D is in another series. If the copy ignored the series, the count further down would be 8
  // instead of 6.
  GetLEDModules().Add(Module("My Shop", "D", "D-1", "Other", true));
  Open();
  // A new record of the edited module, saved: it shows in the list.
  Click(kMEDensityNew);
  Type(kMECanDepthMin, "2in");
  Type(kMECanDepthMax, "4in");
  Type(kMEStrokeMin, "1in");
  Type(kMEStrokeMax, "2in");
  Type(kMEClearance, "0.5in");
  Type(kMESpacing, "1in");
  Type(kMERuns, "2");
  Click(kMEDensitySave);
  // densityRows lists only the edited module's records, so the guide's record of the other module
  // is not counted. Its values are indexes into the density database, not list rows.
  ASSERT_EQ(dlg_->densityRows.size(), 1u);
  Choose(kMEDensityList, 0);

  // Extend: the next band of stroke widths with one more run, below it.
  Click(kMEDensityExtend);
  ASSERT_EQ(dlg_->densityRows.size(), 2u);
  const CLEDDensityDB& db = GetLEDDensityDB();
  const DensityRecord& added = db[static_cast<std::size_t>(dlg_->densityRows[1])];
  // The source band is 1 to 2 inches, so the next one of the same width is 2 to 3, and its 2 runs
  // become 3.
  EXPECT_FLOAT_EQ(added.StrokeLow, 2);
  EXPECT_FLOAT_EQ(added.StrokeHigh, 3);
  EXPECT_EQ(added.Runs, 3);
  // The new record is inserted directly after its source in the database itself, not only in the
  // list.
  EXPECT_EQ(dlg_->densityRows[1], dlg_->densityRows[0] + 1);
  // Both records reached the density file.
  EXPECT_NE(Read(data_ / "LED" / "CustomDensityGuide.xml").find("2.0000 - 3.0000"),
            std::string::npos);

  // > Series: two records for each of the three modules of the series.
  MessageBoxScript::Clear();
  Click(kMEDensitySeries);
  ASSERT_EQ(Boxes().size(), 1u);
  // Two records times the modules A, B and C are 6 copies. A already had its two, which leaves 4
  // new ones.
  EXPECT_EQ(Boxes()[0], "6 density records copied, 4 net new records");

  // A value typed in millimetres marks the record and shows it in mm.
  Choose(kMEDensityList, 0);
  Type(kMEClearance, "12.7mm");
  EXPECT_STREQ(dlg_->editedDensity.MM, "Y");
  // 12.7 / 25.4 = 0.5: the record still stores inches, and MM only marks how the values are shown.
  EXPECT_FLOAT_EQ(dlg_->editedDensity.Clearance, 0.5f);
  Click(kMEDensitySave);
  // Choosing the row again fills the fields from the saved record, so the text checked is the
  // editor's own and not the one typed.
  Choose(kMEDensityList, 0);
  EXPECT_NE(ItemText(dialog_, kMEClearance).find("mm"), std::string::npos);
}

TEST_F(ModuleEditorDlgTest, PowerSupplyMarginPercentAndSaveReplacesItsRecord) {
  LoggedInSupplierBrand() = "SIGNLED";
  const std::string path = CLEDPowerSupplyBrand::BrandFilePath("SIGNLED");
  CLEDPowerSupplyBrand brand("SIGNLED");
  for (const char* name : {"PS60", "PS100"}) {
    CLEDPowerSupply ps;
    ps.SetName(name);
    ps.SetPartNumber(std::string(name) + "-P");
    ps.SetBrand("SIGNLED");
    // Both supplies have 60 watts whatever their names say; the margin below is worked out from
    // this value.
    ps.Watts = 60;
    ps.Short_Dimension = 2;
    ps.Long_Dimension = 8;
    ps.Height = 1.5f;
    brand.Add(ps);
  }
  // The file must be written before Open(), because the editor lists the supplies from the
  // logged-in supplier's file.
  ASSERT_EQ(brand.SaveXML(), 1);
  GetLEDModules().Add(Module("SIGNLED", "Stock", "S-1", "", false));
  Open();
  ASSERT_EQ(dlg_->powerSupplyRows.size(), 2u);
  Choose(kMEPSList, 0);
  EXPECT_EQ(ItemText(dialog_, kMEPSName), "PS60");
  Type(kMEPSMargin, "10%");
  // A percentage is taken of the supply's watts: 10% of 60 is 6, and the margin is stored in
  // watts.
  EXPECT_FLOAT_EQ(dlg_->editedPowerSupply.Margin, 6);
  Click(kMEPSSave);
  // The record of that name and part number was replaced; the other stays.
  CLEDPowerSupplyBrand reread;
  // Two records again: the save replaced PS60 and neither appended a second one nor dropped PS100.
  ASSERT_EQ(reread.LoadXMLFile(path, true), 2);
  ASSERT_NE(reread.FindByName("PS60"), nullptr);
  EXPECT_FLOAT_EQ(reread.FindByName("PS60")->Margin, 6);
  EXPECT_NE(reread.FindByName("PS100"), nullptr);

  // The fields that must be given are named.
  MessageBoxScript::Clear();
  Click(kMEPSNew);
  // A new record starts with 12 volts but without a name, so the name is the first field the save
  // asks for.
  EXPECT_EQ(ItemText(dialog_, kMEPSVoltage), "12");
  Click(kMEPSSave);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "\"Name\" cannot be empty");
}

TEST_F(ModuleEditorDlgTest, TheListsShowTheirColumnsAndEachRowFillsThem) {
  LoggedInSupplierBrand() = "SIGNLED";
  CLEDPowerSupplyBrand brand("SIGNLED");
  CLEDPowerSupply ps;
  ps.SetName("PS60");
  ps.SetPartNumber("PS60-P");
  ps.SetBrand("SIGNLED");
  ps.Watts = 60;
  ps.Margin = 6;
  brand.Add(ps);
  ASSERT_EQ(brand.SaveXML(), 1);
  GetLEDModules().Add(Module("SIGNLED", "Stock", "S-1", "", false));
  Open();
  struct Column {
    int list;
    int column;
    const char* title;
    int width;
  };
  const Column columns[] = {
      {kMEDensityList, 0, "Can Depth", 115}, {kMEDensityList, 1, "Stroke Width", 115},
      {kMEDensityList, 2, "Clearance", 50},  {kMEDensityList, 3, "Runs", 40},
      {kMEPSList, 0, "Name: ", 110},         {kMEPSList, 1, "Part Number", 110},
      {kMEPSList, 2, "Watts", 43},           {kMEPSList, 3, "Margin", 43},
      {kMEPSList, 4, "W", 55},               {kMEPSList, 5, "L", 55},
      {kMEPSList, 6, "H", 55},
  };
  for (const Column& c : columns) {
    SCOPED_TRACE(c.title);
    HWND list = GetDlgItem(dialog_, c.list);
    EXPECT_EQ(GetListBoxColumnTitle(list, c.column), c.title);
    EXPECT_EQ(GetListBoxColumnWidth(list, c.column), c.width);
  }
  // Column 7 has no width, so the list ends at column 6.
  EXPECT_EQ(GetListBoxColumnWidth(GetDlgItem(dialog_, kMEPSList), 7), -1);
  // A row holds one part per column.
  char row[512] = {};
  SendDlgItemMessage(dialog_, kMEPSList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  // rfind with position 0 tests only the beginning of the row. The dimensions that follow are not
  // compared, as this supply sets none.
  EXPECT_EQ(std::string(row).rfind("PS60\tPS60-P\t60\t6\t", 0), 0u) << row;
  // Seven columns need six separators, so a column without a value must still keep its tab.
  EXPECT_EQ(std::count(row, row + std::strlen(row), '\t'), 6);
}

TEST_F(ModuleEditorDlgTest, MaterialsEditorKeepsEditsAndAppendsANewMaterial) {
  // The face list is global and SetUp doesn't touch it, so the test fills it with the defaults
  // here and empties it at the end.
  PlexFaces.clear();
  CreateDefaultPlexFaces(PlexFaces);
  const std::size_t count = PlexFaces.size();
  CMaterialsEditorDlg dlg(parent_);
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  // Does what Choose() does, but on this dialog: the fixture's helpers address dialog_, which is
  // not open in this test.
  auto choose = [&](int row) {
    SendDlgItemMessage(dialog, kMatCombo, CB_SETCURSEL, row, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kMatCombo, CBN_SELCHANGE), 0);
  };
  choose(0);
  SetDlgItemText(dialog, kMatName, "Edited Face");
  // Choosing another entry stores the edit of the one shown.
  choose(1);
  // Save was not clicked: the change of selection alone put the edit into the list and into the
  // file.
  EXPECT_STREQ(PlexFaces[0].name, "Edited Face");
  EXPECT_NE(Read(GetPlexFacesPath()).find("Edited Face"), std::string::npos);
  // "New", then "Save": a material named "[New Material]" at the end.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kMatNew, BN_CLICKED), 0);
  EXPECT_EQ(ItemText(dialog, kMatName), "[New Material]");
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kMatSave, BN_CLICKED), 0);
  ASSERT_EQ(PlexFaces.size(), count + 1);
  EXPECT_STREQ(PlexFaces.back().name, "[New Material]");
  DestroyWindow(dialog);
  PlexFaces.clear();
}

TEST_F(ModuleEditorDlgTest, SortDialogsWriteTheNewOrderAndCancelKeepsTheOld) {
  GetLEDModules().Add(Module("SIGNLED", "First", "F-1", "", false));
  // The other brand sits between the two SIGNLED modules, so the sort has to exchange database
  // positions 0 and 2 and leave 1 alone.
  GetLEDModules().Add(Module("Other", "Between", "B-1", "", false));
  GetLEDModules().Add(Module("SIGNLED", "Second", "S-2", "", false));
  {
    CSortLEDModulesDlg sort(parent_, "SIGNLED");
    HWND dialog = sort.Create();
    ASSERT_EQ(sort.indexes.size(), 2u);
    // Row 1 is "Second"; moving it up gives the order Second, First. The dialog sees only its
    // brand's two modules, so its rows are not database positions.
    SendDlgItemMessage(dialog, kSortList, LB_SETCURSEL, 1, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kSortUp, BN_CLICKED), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The window is destroyed here only if the command has not already done so.
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  // The brand's rows changed places; the other brand's row stayed; the
  // supplier file holds the new order with its Sort texts renumbered.
  EXPECT_STREQ(GetLEDModules()[0].Module_Name, "Second");
  EXPECT_STREQ(GetLEDModules()[1].Module_Name, "Between");
  EXPECT_STREQ(GetLEDModules()[0].Sort, "001");
  const std::string file = Read(GetLEDModules().GetBrandXMLPath("SIGNLED", ""));
  EXPECT_LT(file.find("Second"), file.find("First"));
  {
    CSortLEDModulesDlg sort(parent_, "SIGNLED");
    HWND dialog = sort.Create();
    SendDlgItemMessage(dialog, kSortList, LB_SETCURSEL, 0, 0);
    // Moving row 0 down would put "First" back on top, so the check after Cancel fails if the
    // change were kept.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kSortDown, BN_CLICKED), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  EXPECT_STREQ(GetLEDModules()[0].Module_Name, "Second");

  CLEDPowerSupplyBrand brand("SIGNLED");
  // The 24-volt supply is added first, so the sort by voltage has to swap the two to put "Low" in
  // front.
  for (float volts : {24.0f, 12.0f}) {
    CLEDPowerSupply ps;
    ps.SetName(volts == 12 ? "Low" : "High");
    ps.SetBrand("SIGNLED");
    ps.Watts = 60;
    ps.Voltage = volts;
    brand.Add(ps);
  }
  ASSERT_EQ(brand.SaveXML(), 1);
  {
    CSortPowerSuppliesDlg sort(parent_, "SIGNLED");
    HWND dialog = sort.Create();
    ASSERT_EQ(sort.list.size(), 2u);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kSortPSByVoltage, BN_CLICKED), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  CLEDPowerSupplyBrand reread;
  // The order is read from the file and not from the dialog's list, which shows that OK saved it.
  ASSERT_EQ(reread.LoadXMLFile(CLEDPowerSupplyBrand::BrandFilePath("SIGNLED"), true), 2);
  EXPECT_EQ(reread[0].NameText(), "Low");
  // The Sort texts of power supplies have two digits, while those of modules have three ("001").
  EXPECT_STREQ(reread[0].Sort, "01");
}

}  // namespace
