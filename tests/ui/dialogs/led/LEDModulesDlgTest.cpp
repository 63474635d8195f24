// The module database dialog driven through its controls on a database of
// a few rows written to supplier files by the test: row edits and the
// "Save changes?" question, the buttons' states, Set Max CC, Remove and the
// moves, the brand question; the data sheet import of sheets openpyxl
// writes, and the workbook export openpyxl reads back. Every change must
// outlast the database's next loading from its files.
#include "ui/dialogs/led/LEDModulesDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDDataSheet.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/FolderDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/led/excel/LEDExcelTestSupport.h"
#include "tests/support/DialogItems.h"
#include "tests/support/TestParentWindow.h"

namespace fs = std::filesystem;

namespace {

CLEDModule Row(const char* brand, const char* name, const char* part, float length, float gap,
               float maxCC) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  m.Length = length;
  m.Width = 0.5f;
  m.Gap = gap;
  m.Modules_Per_Foot = 3;
  m.Max_Center_To_Center = maxCC;
  m.Min_Center_To_Center = 1;
  m.Color = RGB(255, 128, 0);
  return m;
}

class LEDModulesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    savedData_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(savedData_) / "led-modules-dlg" / info->name();
    fs::remove_all(data_);
    fs::create_directories(data_ / "LED" / "Modules");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    FolderDialogScript::Enable();
    FolderDialogScript::Clear();
    CLEDModulesDlg::RememberedSelection() = 0;
    // The database in its files: Zumal's one row, then SIGNLED's three
    // (brand table order), two of them without a maximum spacing.
    CLEDModules& modules = GetLEDModules();
    modules.clear();
    modules.Add(Row("Zumal", "Z One", "Z-1", 1.5f, 4, 0));
    modules.Add(Row("SIGNLED", "Alpha", "A-1", 1, 3, 0));
    modules.Add(Row("SIGNLED", "Beta", "B-1", 2, 5, 6));
    modules.Add(Row("SIGNLED", "Gamma", "G-1", 3, 7, 8));
    ASSERT_TRUE(SaveBrandSupplierFile(modules, "Zumal"));
    ASSERT_TRUE(SaveBrandSupplierFile(modules, "SIGNLED"));
    modules.clear();
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    dlg_.reset();
    DestroyWindow(parent_);
    GetLEDModules().clear();
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    FileDialogScript::Disable();
    FolderDialogScript::Clear();
    FolderDialogScript::Disable();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    CurrentSettingsStore = saved_;
  }

  HWND Open(bool autoSave = false) {
    store_.SetInt("LEDAutoSave", autoSave ? 1 : 0);
    dlg_ = std::make_unique<CLEDModulesDlg>(parent_);
    dialog_ = dlg_->Create();
    return dialog_;
  }
  void Type(int id, const std::string& text) { SetDlgItemText(dialog_, id, text.c_str()); }
  void Click(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Choose(int line) {
    SendDlgItemMessage(dialog_, kLMList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kLMList, LBN_SELCHANGE), 0);
  }
  int Line() { return static_cast<int>(SendDlgItemMessage(dialog_, kLMList, LB_GETCURSEL, 0, 0)); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  bool Shown(const std::string& part) const {
    for (const std::string& text : Boxes())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  // The database as the next loading reads it from the files.
  CLEDModules& Reloaded() {
    GetLEDModules().LoadDatabase();
    return GetLEDModules();
  }
  const CLEDModule* Find(const char* name) {
    for (const CLEDModule& m : GetLEDModules())
      if (EqualStr51(m.Module_Name, name)) return &m;
    return nullptr;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path data_;
  std::string savedData_;
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  std::unique_ptr<CLEDModulesDlg> dlg_;
};

TEST_F(LEDModulesDlgTest, OpensOnTheDatabaseWithTheRememberedRowInTheFields) {
  CLEDModulesDlg::RememberedSelection() = 2;
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(SendDlgItemMessage(dialog_, kLMList, LB_GETCOUNT, 0, 0), 4);
  char line[256] = {};
  SendDlgItemMessage(dialog_, kLMList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
  EXPECT_STREQ(line, "Zumal\tZ One\tZ-1");
  EXPECT_EQ(Line(), 2);
  EXPECT_EQ(dlg_->shownRow, 2);
  EXPECT_EQ(ItemText(dialog_, kLMName), "Beta");
  EXPECT_EQ(ItemText(dialog_, kLMPartNumber), "B-1");
  EXPECT_FALSE(Enabled(dialog_, kLMGap));
  // Close remembers the line for the next opening.
  Choose(3);
  Click(IDOK);
  EXPECT_EQ(CLEDModulesDlg::RememberedSelection(), 3);
}

TEST_F(LEDModulesDlgTest, AChangedRowIsWrittenWhenAnotherIsChosenAsTheUserDecides) {
  struct Case {
    bool autoSave;
    int answer;
    bool asked;
    float length;
  } cases[] = {{false, IDYES, true, 5}, {false, IDNO, true, 2}, {true, 0, false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoSave ? "auto save" : (c.answer == IDYES ? "yes" : "no"));
    MessageBoxScript::Clear();
    ASSERT_NE(Open(c.autoSave), nullptr);
    Choose(2);
    Type(kLMLength, "5in");
    if (c.answer) MessageBoxScript::Push(c.answer);
    Choose(3);
    EXPECT_EQ(Shown("Save changes?"), c.asked);
    // The newly chosen row is selected and shown either way.
    EXPECT_EQ(Line(), 3);
    EXPECT_EQ(ItemText(dialog_, kLMName), "Gamma");
    EXPECT_FLOAT_EQ(GetLEDModules()[2].Length, c.length);
    dlg_.reset();
    dialog_ = nullptr;
    EXPECT_FLOAT_EQ(Reloaded()[2].Length, c.length);
    // Back to the files of the fixture for the next case.
    GetLEDModules()[2].Length = 2;
    ASSERT_TRUE(SaveBrandSupplierFile(GetLEDModules(), "SIGNLED"));
  }
}

TEST_F(LEDModulesDlgTest, AddIsEnabledOnlyForANameOrPartNumberOtherThanTheSelectedRows) {
  ASSERT_NE(Open(), nullptr);
  Choose(1);
  EXPECT_FALSE(Enabled(dialog_, kLMAdd));
  EXPECT_TRUE(Enabled(dialog_, kLMChange));
  EXPECT_TRUE(Enabled(dialog_, kLMRemove));
  Type(kLMPartNumber, "A-2");
  EXPECT_TRUE(Enabled(dialog_, kLMAdd));
  Type(kLMPartNumber, "A-1");
  EXPECT_FALSE(Enabled(dialog_, kLMAdd));
  Type(kLMName, "Alpha 2");
  EXPECT_TRUE(Enabled(dialog_, kLMAdd));
  Type(kLMName, "");
  EXPECT_FALSE(Enabled(dialog_, kLMAdd));
  EXPECT_FALSE(Enabled(dialog_, kLMChange));
  // Add appends the row and selects it; it outlasts the next loading.
  Type(kLMName, "Delta");
  Type(kLMPartNumber, "D-1");
  Click(kLMAdd);
  EXPECT_EQ(Line(), 4);
  EXPECT_EQ(ItemText(dialog_, kLMName), "");
  EXPECT_NE(Find("Delta"), nullptr);
  dlg_.reset();
  Reloaded();
  ASSERT_NE(Find("Delta"), nullptr);
  EXPECT_STREQ(Find("Delta")->Brand, "SIGNLED");
}

TEST_F(LEDModulesDlgTest, AFileThatCannotBeWrittenKeepsTheRowsAndSaysSo) {
  ASSERT_NE(Open(), nullptr);
  // A folder where the brand's file would go: nothing can be renamed over it.
  const fs::path file = GetLEDModules().GetBrandXMLPath("SIGNLED", "");
  fs::remove(file);
  fs::create_directories(fs::path(file) / "in-the-way");
  Choose(1);
  Type(kLMName, "Delta");
  Type(kLMPartNumber, "D-1");
  Click(kLMAdd);
  EXPECT_TRUE(Shown("The module file could not be written"));
  EXPECT_NE(Find("Delta"), nullptr);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLMList, LB_GETCOUNT, 0, 0), 5);
}

TEST_F(LEDModulesDlgTest, SetMaxCCGivesEveryRowWithoutOneItsGap) {
  ASSERT_NE(Open(), nullptr);
  // The gaps as the loading gave them.
  const float zumalGap = GetLEDModules()[0].Gap;
  const float alphaGap = GetLEDModules()[1].Gap;
  ASSERT_GT(alphaGap, 0);
  Click(kLMSetMaxCC);
  EXPECT_TRUE(Shown("Max CC Spacing field set for 2 modules"));
  EXPECT_EQ(Line(), 3);
  for (CLEDModules* modules : {&GetLEDModules(), &Reloaded()}) {
    EXPECT_FLOAT_EQ((*modules)[0].Max_Center_To_Center, zumalGap);
    EXPECT_FLOAT_EQ((*modules)[1].Max_Center_To_Center, alphaGap);
    EXPECT_FLOAT_EQ((*modules)[2].Max_Center_To_Center, 6);
  }
}

TEST_F(LEDModulesDlgTest, ChangeBuildsTheRowAfreshFromTheFields) {
  ASSERT_NE(Open(), nullptr);
  CLEDModule& row = GetLEDModules()[1];
  CopyStr51(row.Series, "S9");
  std::snprintf(row.Sort, sizeof row.Sort, "007");
  std::snprintf(row.Codes, sizeof row.Codes, "XY");
  std::snprintf(row.MM, sizeof row.MM, "1");
  Choose(1);
  Type(kLMWatts, "2.5");
  Click(kLMChange);
  const CLEDModule& changed = GetLEDModules()[1];
  EXPECT_FLOAT_EQ(changed.Watts, 2.5f);
  EXPECT_STREQ(changed.Module_Name, "Alpha");
  EXPECT_EQ(changed.Color & 0xFFFFFF, RGB(255, 128, 0));
  for (const char* text : {changed.Series, changed.Sort, changed.Codes, changed.MM})
    EXPECT_STREQ(text, "");
}

TEST_F(LEDModulesDlgTest, RemoveAndMovesKeepTheListAndTheFilesInStep) {
  ASSERT_NE(Open(), nullptr);
  // Move Up on the first row does nothing.
  Choose(0);
  Click(kLMMoveUp);
  EXPECT_EQ(Line(), 0);
  EXPECT_STREQ(GetLEDModules()[0].Module_Name, "Z One");
  // Move Down swaps with the next row.
  Choose(2);
  Click(kLMMoveDown);
  EXPECT_EQ(Line(), 3);
  EXPECT_STREQ(GetLEDModules()[3].Module_Name, "Beta");
  // Removing the last row selects no line and shows nothing.
  Click(kLMRemove);
  EXPECT_EQ(Line(), -1);
  EXPECT_EQ(dlg_->shownRow, -1);
  EXPECT_FALSE(Enabled(dialog_, kLMRemove));
  // Removing a brand's only row empties its file: the row stays removed.
  Choose(0);
  Click(kLMRemove);
  EXPECT_EQ(ItemText(dialog_, kLMName), "Alpha");
  dlg_.reset();
  CLEDModules& reloaded = Reloaded();
  ASSERT_EQ(reloaded.size(), 2u);
  EXPECT_STREQ(reloaded[0].Module_Name, "Alpha");
  EXPECT_STREQ(reloaded[1].Module_Name, "Gamma");
}

TEST_F(LEDModulesDlgTest, TheBrandQuestionKeepsTheChosenBrandOnYesOnly) {
  ASSERT_NE(Open(), nullptr);
  Choose(1);
  auto chooseBrand = [&](const char* brand, int answer) {
    MessageBoxScript::Push(answer);
    SendDlgItemMessage(dialog_, kLMBrand, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(brand));
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kLMBrand, CBN_SELCHANGE), 0);
  };
  chooseBrand("Zumal", IDNO);
  EXPECT_TRUE(Shown("Are you sure you want to change the brand?"));
  EXPECT_EQ(dlg_->Brand, "SIGNLED");
  EXPECT_EQ(ItemText(dialog_, kLMBrand), "SIGNLED");
  chooseBrand("Zumal", IDYES);
  EXPECT_EQ(dlg_->Brand, "Zumal");
  EXPECT_EQ(ItemText(dialog_, kLMBrand), "Zumal");
  // The row moved to the other brand is written to both brands' files.
  Click(kLMChange);
  dlg_.reset();
  Reloaded();
  ASSERT_NE(Find("Alpha"), nullptr);
  EXPECT_STREQ(Find("Alpha")->Brand, "Zumal");
  EXPECT_EQ(GetLEDModules().CountBrandModules("SIGNLED"), 2);
}

// ---- The data sheet import and the workbook export.

class LEDModulesSheetTest : public LEDModulesDlgTest {
 protected:
  void SetUp() override {
    LEDModulesDlgTest::SetUp();
    python_ = PeerPython();
    if (python_.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  // A sheet openpyxl writes: the rows from row 5, each a list of the texts
  // of columns B on (None leaves a cell empty).
  std::string Sheet(const std::string& name, const std::string& rows) {
    const std::string path = (data_ / name).string();
    const std::string program = R"(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet["A1"] = "Data sheet"
for r, row in enumerate()" + rows + R"(, start=5):
    for c, value in enumerate(row, start=2):
        if value is not None:
            sheet.cell(row=r, column=c, value=value)
book.save(sys.argv[1])
)";
    std::string output;
    EXPECT_TRUE(RunPython(python_, program, "'" + path + "'", output)) << output;
    return path;
  }
  void Import(const std::string& path, bool mm, int clear = IDNO) {
    FileDialogScript::Push(FileDialogAnswer{path, 1});
    MessageBoxScript::Push(clear);
    MessageBoxScript::Push(IDOK);
    Click(mm ? kLMImportMM : kLMImport);
  }
  // Cells of a workbook as openpyxl reads them, "A1=...;B5=..." for the
  // references.
  std::string Cells(const std::string& path, const std::string& references) {
    const std::string program = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
print(";".join("%s=%s" % (r, sheet[r].value if sheet[r].value is not None else "") for r in sys.argv[2].split(",")), end="")
)";
    std::string output;
    EXPECT_TRUE(RunPython(python_, program, "'" + path + "' '" + references + "'", output))
        << output;
    return output;
  }

  std::string python_;
};

TEST_F(LEDModulesSheetTest, ImportReadsTheSheetsRowsIntoTheBrandAndItsFile) {
  const std::string sheet = Sheet(
      "signled.xlsx",
      R"([["Red Strip\u2122", "RS-1", "2", "1", "0.5", "3", "1.2", "blue", "4", "0.25", "1.5",
           "0.75", "120", "500 mcd", "8", "6"],
          ["No Width", "NW-1", "3"],
          ["Bad Watts", "BW-1", "2", "1", None, "3", "lots"],
          ["White Mod", None, "1.5", 0.75, None, 2, None, "w", 6, None, None, None, None, 40]])");
  ASSERT_NE(Open(), nullptr);
  Choose(3);
  Import(sheet, false);
  // A file named after the brand in other letter case is that brand.
  const CLEDModule* red = Find("Red Strip ");
  ASSERT_NE(red, nullptr);
  EXPECT_STREQ(red->Brand, "SIGNLED");
  EXPECT_STREQ(red->Part_Number, "RS-1");
  EXPECT_FLOAT_EQ(red->Length, 2);
  EXPECT_FLOAT_EQ(red->Width, 1);
  EXPECT_EQ(red->LEDs, 3);
  EXPECT_FLOAT_EQ(red->Watts, 1.2f);
  // The name's "Red" wins over column I.
  EXPECT_EQ(red->Color & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_NEAR(red->Output_Lumens, 6.285f, 1e-4);
  EXPECT_FLOAT_EQ(red->Max_Center_To_Center, 8);
  EXPECT_FLOAT_EQ(red->Min_Center_To_Center, 6);
  EXPECT_FLOAT_EQ(red->Gap, 2 + (12 - 4 * 2) / 4.0f);
  const CLEDModule* white = Find("White Mod");
  ASSERT_NE(white, nullptr);
  EXPECT_STREQ(white->Part_Number, "White Mod");
  EXPECT_EQ(white->Color & 0xFFFFFF, RGB(220, 220, 220));
  EXPECT_FLOAT_EQ(white->Modules_Per_Foot, 6);
  // A row without a width and a row with a bad number are left out; the
  // bad one is named.
  EXPECT_EQ(Find("No Width"), nullptr);
  EXPECT_EQ(Find("Bad Watts"), nullptr);
  EXPECT_TRUE(Shown("Clear existing modules for 'SIGNLED'?"));
  EXPECT_TRUE(Shown("2 modules were imported for 'SIGNLED'."));
  EXPECT_TRUE(Shown("could not be read: 7"));
  EXPECT_EQ(store_.GetString("LEDImportFilename", ""), sheet);
  // The rows outlast the reload from the files; the old rows stay.
  EXPECT_EQ(GetLEDModules().CountBrandModules("SIGNLED"), 5);
  dlg_.reset();
  Reloaded();
  EXPECT_NE(Find("Red Strip "), nullptr);
  EXPECT_NE(Find("White Mod"), nullptr);
  EXPECT_EQ(GetLEDModules().CountBrandModules("SIGNLED"), 5);
}

TEST_F(LEDModulesSheetTest, ImportInMillimetresAndTheSheetsItRefuses) {
  ASSERT_NE(Open(), nullptr);
  // Millimetres: 25.4 is an inch, 10 per metre 3.048 per foot; Yes clears
  // the brand's old row.
  Import(Sheet("ZUMAL.xlsx", R"([["Metric", "M-1", "25.4", "12.7", None, 1, 1, None, "10"]])"),
         true, IDYES);
  const CLEDModule* metric = Find("Metric");
  ASSERT_NE(metric, nullptr);
  EXPECT_NEAR(metric->Length, 1, 1e-5);
  EXPECT_NEAR(metric->Width, 0.5, 1e-5);
  EXPECT_NEAR(metric->Modules_Per_Foot, 3.048, 1e-5);
  EXPECT_EQ(Find("Z One"), nullptr);
  // Row 5 without a length: nothing is added.
  MessageBoxScript::Clear();
  Import(Sheet("SIGNLED.xlsx", R"([["Empty", "E-1", None, "1"], ["Later", "L-1", "2", "1"]])"),
         false);
  EXPECT_TRUE(Shown("No modules were added"));
  EXPECT_EQ(Find("Later"), nullptr);
  // A name outside the brand table, and an ".xls" without its workbook.
  MessageBoxScript::Clear();
  const std::size_t rows = GetLEDModules().size();
  FileDialogScript::Push(FileDialogAnswer{Sheet("Nobody.xlsx", "[]"), 1});
  Click(kLMImport);
  EXPECT_TRUE(Shown("The brand name 'Nobody' is not supported."));
  FileDialogScript::Push(FileDialogAnswer{(data_ / "SIGNLED.xls").string(), 1});
  fs::remove(data_ / "SIGNLED.xlsx");
  Click(kLMImport);
  EXPECT_TRUE(Shown("cannot be read. Save it as an Excel workbook 'SIGNLED.xlsx'"));
  // A file that is no workbook is refused before anything changes.
  std::FILE* broken = std::fopen((data_ / "SIGNLED.xlsx").c_str(), "wb");
  std::fputs("not a workbook", broken);
  std::fclose(broken);
  MessageBoxScript::Clear();
  FileDialogScript::Push(FileDialogAnswer{(data_ / "SIGNLED.xlsx").string(), 1});
  MessageBoxScript::Push(IDOK);
  Click(kLMImport);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].find("modules were imported"), std::string::npos);
  EXPECT_EQ(GetLEDModules().size(), rows);
}

TEST_F(LEDModulesSheetTest, ExportWritesTheBrandAndEveryBrandAsOpenpyxlReadsThem) {
  CopyTemplateToDataFolder("LEDDatabase.xlsx");
  const fs::path out = data_ / "export";
  fs::create_directories(out);
  ASSERT_NE(Open(), nullptr);
  // A brand without modules still gets its workbook with the title.
  SendDlgItemMessage(dialog_, kLMBrand, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>("AALED"));
  FolderDialogScript::Push(out.string());
  Click(kLMExport);
  EXPECT_EQ(Cells((out / "AALED.xlsx").string(), "A1,B4,B5"),
            "A1=Lumaform Specifications for AALED;B4=Module Name;B5=");
  EXPECT_EQ(store_.GetString("LEDExportFolder", ""), out.string());
  // Every brand: the second brand's rows follow the first's directly.
  FolderDialogScript::Push(out.string());
  Click(kLMExportAll);
  EXPECT_EQ(Cells((out / "LEDDatabase.xlsx").string(), "A5,B5,A6,B6,C8,D6,I6,P7,Q7,A9"),
            "A5=Zumal;B5=Z One;A6=SIGNLED;B6=Alpha;C8=G-1;D6=1.000\";I6=255,128,0;"
            "P7=6.000;Q7=1.000;A9=");
}

TEST_F(LEDModulesSheetTest, ExportedRowsImportBackAsTheyWere) {
  CopyTemplateToDataFolder("LEDDatabase.xlsx");
  ASSERT_NE(Open(), nullptr);
  Choose(1);
  const std::vector<CLEDModule> before(GetLEDModules().begin() + 1, GetLEDModules().end());
  FolderDialogScript::Push(data_.string());
  Click(kLMExport);
  ASSERT_TRUE(fs::exists(data_ / "SIGNLED.xlsx"));
  Import((data_ / "SIGNLED.xlsx").string(), false, IDYES);
  std::vector<CLEDModule> after;
  GetLEDModules().GetModulesOfBrand(after, "SIGNLED");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(before[i].Module_Name);
    EXPECT_STREQ(after[i].Module_Name, before[i].Module_Name);
    EXPECT_STREQ(after[i].Part_Number, before[i].Part_Number);
    EXPECT_FLOAT_EQ(after[i].Length, before[i].Length);
    EXPECT_FLOAT_EQ(after[i].Width, before[i].Width);
    EXPECT_FLOAT_EQ(after[i].Modules_Per_Foot, before[i].Modules_Per_Foot);
    EXPECT_FLOAT_EQ(after[i].Min_Center_To_Center, before[i].Min_Center_To_Center);
    EXPECT_FLOAT_EQ(after[i].Max_Center_To_Center, before[i].Max_Center_To_Center);
    EXPECT_EQ(after[i].Color & 0xFFFFFF, before[i].Color & 0xFFFFFF);
  }
}

}  // namespace
