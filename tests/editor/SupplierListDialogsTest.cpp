// The supplier list and the power-supply label template dialogs through
// their controls: a brand unchecked is written to "exclsup.dat" and leaves
// the power-supply pane's available list, Select All empties the file,
// Cancel keeps it byte for byte; the template's OK rewrites the labels of
// the placed supplies with the new text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/logs/LogFile.h"
#include "graphics/records/TTDrawObj.h"
#include "led/database/CustomizeLEDSupplierList.h"
#include "led/database/LEDModules.h"
#include "led/database/SupplierExclusions.h"
#include "led/powersupplies/CustomizePowerSupplyInfoTextDlg.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SupplierListDialogsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    data_ = std::make_unique<OwnDataFolderScope>("supplier-list");
    modules_.Empty();
    // Two brands of the table that the database holds rows of; the table's
    // other brands are not listed.
    for (std::size_t row : {0u, 1u}) {
      brands_.push_back(LEDBrandTable()[row].name);
      CLEDModule module;
      CopyStr51(module.Brand, brands_.back().c_str());
      CopyStr51(module.Module_Name, "M");
      CopyStr51(module.Part_Number, "P");
      GetLEDModules().Add(module);
    }
    savedText_ = Globals.PowerSupplyInfoText;
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    Globals.PowerSupplyInfoText = savedText_;
    data_.reset();
    LoadSupplierExclusions();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  fs::path ExclusionFile() const { return data_->Path() / "exclsup.dat"; }
  void OpenSupplierList() { dialog_ = list_.Create(); }
  HWND List() const { return GetDlgItem(dialog_, kSupplierCheckList); }
  int Check(int row) const {
    return static_cast<int>(SendMessage(List(), LB_GETCHECKSTATE, static_cast<WPARAM>(row), 0));
  }
  // The user turns a row's box.
  void Turn(int row, bool on) {
    SendMessage(List(), LB_SETCHECKSTATE, static_cast<WPARAM>(row), on ? 1 : 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kSupplierCheckList, CLBN_CHKCHANGE),
                reinterpret_cast<LPARAM>(List()));
  }
  void Press(int id) {
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    // OK and Cancel end the dialog.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
  void Click(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::vector<std::string> FilesOtherThanExclusions() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data_->Path()))
      if (entry.is_regular_file() && entry.path().filename() != "exclsup.dat")
        names.push_back(entry.path().filename().string());
    return names;
  }

  ModuleDatabaseScope modules_;
  std::unique_ptr<OwnDataFolderScope> data_;
  std::vector<std::string> brands_;
  std::string savedText_;
  CCustomizeLEDSupplierList list_{nullptr};
  HWND dialog_ = nullptr;
};

TEST_F(SupplierListDialogsTest, AnUncheckedBrandIsWrittenAndLeavesThePowerSupplyList) {
  OpenSupplierList();
  ASSERT_EQ(SendMessage(List(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Check(1), 1);
  Turn(1, false);
  Press(IDOK);
  EXPECT_EQ(ReadBytes(ExclusionFile().string()), brands_[1] + "\n");
  // Written through a temporary file that does not stay behind.
  EXPECT_TRUE(FilesOtherThanExclusions().empty());

  CLEDPowerSupplyBrand merged;
  for (const std::string& brand : brands_) {
    CLEDPowerSupply record;
    record.SetBrand(brand.c_str());
    record.SetName(("PS " + brand).c_str());
    record.Watts = 60;
    merged.Add(record);
  }
  LoadSupplierExclusions();
  CLogFile closed;
  const auto shown = CLEDPSList::ChooseAvailable(merged, "", closed);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->BrandText(), brands_[0]);

  // Opened again, the excluded brand's box is clear; Select All and OK
  // write an empty file.
  OpenSupplierList();
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Check(1), 0);
  Click(kSupplierSelectAll);
  Press(IDOK);
  ASSERT_TRUE(fs::exists(ExclusionFile()));
  EXPECT_EQ(fs::file_size(ExclusionFile()), 0u);
}

TEST_F(SupplierListDialogsTest, CancelKeepsTheFileAndAForeignNameStaysUntilABoxTurns) {
  // A name the table does not hold, with blanks around it.
  const std::string before = "  Nobody Lights  \n\n";
  WriteBytes(ExclusionFile().string(), before);
  OpenSupplierList();
  Click(kSupplierDeselectAll);
  EXPECT_EQ(Check(0), 0);
  EXPECT_EQ(ExcludedSuppliers(), brands_);
  Press(IDCANCEL);
  EXPECT_EQ(ReadBytes(ExclusionFile().string()), before);
  EXPECT_EQ(ExcludedSuppliers(), std::vector<std::string>{"Nobody Lights"});

  // OK without a turned box keeps the foreign name; a turned box rebuilds
  // the list from the rows.
  OpenSupplierList();
  Press(IDOK);
  EXPECT_EQ(ReadBytes(ExclusionFile().string()), "Nobody Lights\n");
  OpenSupplierList();
  Turn(0, false);
  Press(IDOK);
  EXPECT_EQ(ReadBytes(ExclusionFile().string()), brands_[0] + "\n");
}

TEST_F(SupplierListDialogsTest, TheTemplatesOKRewritesThePlacedSuppliesLabels) {
  CGraphic* supply = Square("PS", 0, 0, 2);
  supply->Flags2 |= kPowerSupplyGraphicFlag;
  CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
  record.SetName("PS-60");
  record.Watts = 60;
  record.Load = 30;
  record.Flags = PSF_FIXED_LOAD;
  Globals.PowerSupplyInfoText = "Load: $PCT_LOAD%";
  UpdatePowerSupplyData(editor, *supply);
  ASSERT_NE(supply->TTDrawObj, nullptr);
  EXPECT_EQ(supply->TTDrawObj->Text, "Load: 50.0%");

  CCustomizePowerSupplyInfoTextDlg templ(nullptr, &editor);
  dialog_ = templ.Create();
  char shown[256] = {};
  GetDlgItemText(dialog_, kPowerSupplyTextEdit, shown, sizeof shown);
  EXPECT_STREQ(shown, "Load: $PCT_LOAD%");
  SetDlgItemText(dialog_, kPowerSupplyTextEdit, "$PS_NAME\r\n$MOD_WATTS of $MAX_PS_WATTS");
  Press(IDCANCEL);
  EXPECT_EQ(supply->TTDrawObj->Text, "Load: 50.0%");

  dialog_ = templ.Create();
  SetDlgItemText(dialog_, kPowerSupplyTextEdit, "$PS_NAME\r\n$MOD_WATTS of $MAX_PS_WATTS");
  Press(IDOK);
  // The line break is kept.
  EXPECT_EQ(Globals.PowerSupplyInfoText, "$PS_NAME\r\n$MOD_WATTS of $MAX_PS_WATTS");
  EXPECT_EQ(supply->TTDrawObj->Text, "PS-60\r\n30.0 of 60.0");
}

}  // namespace
