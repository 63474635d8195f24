// The power-supply pane's available list: the voltage, brand and exclusion
// filters, the "Generic" fall-back, the saved choice, and "+".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/logs/LogFile.h"
#include "document/LayoutEditorHooks.h"
#include "led/database/SupplierExclusions.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestParentWindow.h"

namespace {

// Only brand, name, watts, volts and sort key vary between test records; the dimensions are the
// same for all. The sort key is text, so "00" comes before "01".
CLEDPowerSupply Record(const char* brand, const char* name, float watts, float volts,
                       const char* sort) {
  CLEDPowerSupply r;
  r.SetBrand(brand);
  r.SetName(name);
  r.Watts = watts;
  r.Voltage = volts;
  r.SetSort(sort);
  r.Long_Dimension = 6;
  r.Short_Dimension = 2;
  return r;
}

// Compares records by their list text, which joins name, watts and brand: A0 of Acme at 100 watts
// reads "A0, 100w (Acme)".
std::vector<std::string> Entries(const std::vector<const CLEDPowerSupply*>& records) {
  std::vector<std::string> out;
  for (const CLEDPowerSupply* r : records) out.push_back(r->ListText());
  return out;
}

// Holds four supplies of three brands, added in an order that differs from their sort keys, so a
// result left in the order of adding fails the comparison. The two switches and the exclusions
// outlive a test, so TearDown puts them back.
class LEDPSListAvailableTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    saved12_ = Globals.Hide12VoltPS;
    savedGeneric_ = Globals.AlwaysIncludeGenericPowerSupplies;
    merged_.Add(Record("Acme", "A12", 60, 12, "02"));
    merged_.Add(Record("Acme", "A0", 100, 0, "01"));
    merged_.Add(Record("Generic", "G24", 96, 24, "03"));
    merged_.Add(Record("Other", "O24", 150, 24, "00"));
  }
  void TearDown() override {
    Globals.Hide12VoltPS = saved12_;
    Globals.AlwaysIncludeGenericPowerSupplies = savedGeneric_;
    std::error_code ec;
    // The file goes first and the exclusions are loaded again after it, so a brand excluded here
    // does not stay excluded for later tests. With the error code, a test that wrote no such file
    // does not throw here.
    std::filesystem::remove(GetDataFilePath("exclsup.dat"), ec);
    LoadSupplierExclusions();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  std::vector<std::string> Choose(const std::string& filter) {
    CLogFile closed;
    return Entries(CLEDPSList::ChooseAvailable(merged_, filter, closed));
  }

  CLEDPowerSupplyBrand merged_;
  int saved12_ = 0;
  int savedGeneric_ = 0;
};

TEST_F(LEDPSListAvailableTest, FiltersVoltageBrandAndExcludedSuppliers) {
  // Sort keys 00, 01, 02 and 03 give O24, A0, A12, G24, although A12 was added first.
  EXPECT_EQ(Choose(""), (std::vector<std::string>{"O24, 150w (Other)", "A0, 100w (Acme)",
                                                   "A12, 60w (Acme)", "G24, 96w (Generic)"}));
  // 12 V hidden; a record of 0 V never is.
  Globals.Hide12VoltPS = 1;
  // The brand filter leaves A12 and A0, and the voltage switch then takes A12.
  EXPECT_EQ(Choose("Acme"), (std::vector<std::string>{"A0, 100w (Acme)"}));
  Globals.Hide12VoltPS = 0;

  // A brand with no supply falls back to the "Generic" ones, and the
  // others are logged as skipped.
  CLogFile log("init-avail-ps.log", "at", false, true);
  const std::string path = log.GetPath();
  // The log may hold text already, so its length is taken now and only what is appended later is
  // searched.
  const std::string before = ReadBytes(path);
  const auto fallback = Entries(CLEDPSList::ChooseAvailable(merged_, "Nobody", log));
  EXPECT_EQ(fallback, (std::vector<std::string>{"G24, 96w (Generic)"}));
  log.Write("");
  const std::string added = ReadBytes(path).substr(before.size());
  EXPECT_NE(added.find("Skip: Acme: A12, 60w\n"), std::string::npos) << added;

  // "Generic" after the sorted entries with the switch on, even when kept.
  Globals.AlwaysIncludeGenericPowerSupplies = 1;
  // The four sorted entries already end with G24, and the switch appends it once more, which makes
  // five with G24 at both index 3 and index 4.
  const auto always = Choose("");
  ASSERT_EQ(always.size(), 5u);
  EXPECT_EQ(always.back(), "G24, 96w (Generic)");
  EXPECT_EQ(always[3], "G24, 96w (Generic)");
  Globals.AlwaysIncludeGenericPowerSupplies = 0;

  // An excluded brand is missing.
  std::ofstream(GetDataFilePath("exclsup.dat")) << "  Other \n\n";
  // The temporary stream has closed by now, so the file is complete. The count of 1 shows that the
  // blank line is no entry, and the list below that the spaces around the name do not matter.
  ASSERT_EQ(LoadSupplierExclusions(), 1);
  EXPECT_EQ(Choose(""), (std::vector<std::string>{"A0, 100w (Acme)", "A12, 60w (Acme)",
                                                   "G24, 96w (Generic)"}));
}

TEST_F(LEDPSListAvailableTest, TheBoxKeepsItsChoiceAndPlusPlacesTheSupply) {
  CLEDPowerSupplyBrand brand("Acme");
  brand.Add(Record("Acme", "A0", 100, 0, "01"));
  brand.Add(Record("Acme", "B0", 200, 0, "02"));
  // The pane is not handed this object; it finds the two supplies through the saved brand file,
  // which must therefore exist before the pane is built.
  ASSERT_GT(brand.SaveXML(), 0);
  CurrentSettingsStore->SetString("SelectedPSName", "");
  HWND parent = MakeTestParentWindow(260, 400);
  auto list = std::make_unique<CLEDPSList>(parent);
  const std::vector<std::string> entries = list->GetAvailableEntries();
  // A lower bound, because the pane may list other supplies besides these two.
  ASSERT_GE(entries.size(), 2u);
  ASSERT_TRUE(list->ChooseEntry("B0, 200w (Acme)"));
  EXPECT_EQ(CurrentSettingsStore->GetString("SelectedPSName", ""), "B0, 200w (Acme)");
  EXPECT_STREQ(list->GetCurrentRecord().Name, "B0");
  // A saved name that no longer exists keeps the entry chosen before.
  CurrentSettingsStore->SetString("SelectedPSName", "Gone, 1w (Nobody)");
  list->InitAvailablePowerSupplies();
  CLEDPowerSupply chosen;
  ASSERT_TRUE(list->GetSelectedPowerSupply(&chosen));
  EXPECT_STREQ(chosen.Name, "B0");

  // "+": placed on the layout; with the statistics mode off the question
  // is asked, and No keeps the supply placed.
  editor.GetLayoutPage().TrueTypeStatsMode = false;
  MessageBoxScript::Push(IDNO);
  // False here does not mean that nothing was placed: the supply is in the list, and only the mode
  // stayed off.
  EXPECT_FALSE(list->CreatePowerSupply(nullptr));
  ASSERT_EQ(list->GetListBox().GetCount(), 1);
  CGraphic* placed = list->GetListBox().GetGraphic(0);
  ASSERT_NE(placed, nullptr);
  EXPECT_STREQ(placed->LEDParams.PowerSupply.Name, "B0");
  // Yes switches the mode on and makes the new supply current.
  MessageBoxScript::Push(IDYES);
  // B0 is still the chosen entry and the mode is still off, so the same supply is placed a second
  // time and the question comes again.
  EXPECT_TRUE(list->CreatePowerSupply(nullptr));
  EXPECT_TRUE(editor.GetLayoutPage().TrueTypeStatsMode);
  ASSERT_EQ(list->GetListBox().GetCount(), 2);
  EXPECT_TRUE(list->GetListBox().GetGraphic(1)->LEDParams.PowerSupply.IsSelected());
  EXPECT_FALSE(placed->LEDParams.PowerSupply.IsSelected());

  // An empty box: string 16031, nothing placed.
  MessageBoxScript::Clear();
  ::SendMessage(GetDlgItem(list->GetSafeHwnd(), kLEDPSListComboId), CB_RESETCONTENT, 0, 0);
  // This also returns false, as the answer No did; the unchanged count of 2 below tells the two
  // apart.
  EXPECT_FALSE(list->CreatePowerSupply(nullptr));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "Please select an available power supply from the drop down list."}));
  EXPECT_EQ(list->GetListBox().GetCount(), 2);
  // The pane is a child of the parent window, and destroying the parent destroys its children, so
  // the list object has to go first.
  list.reset();
  DestroyWindow(parent);
  std::filesystem::remove(CLEDPowerSupplyBrand::BrandFilePath("Acme"));
}

}  // namespace
