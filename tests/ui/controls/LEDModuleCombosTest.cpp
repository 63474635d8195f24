// The supplier and module combo boxes over a small module database: the
// brand list refilled only when it changed, the module entries and their
// drawn texts (density span, deprecation mark), the entry heights, the
// database index of a selection, and the module drawing control.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/files/DataFiles.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/database/SupplierExclusions.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/ImageDcTarget.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/LEDModuleBrandCombobox.h"
#include "ui/controls/LEDModuleDrawingCtrl.h"
#include "ui/controls/LEDModuleOnlyCombobox.h"

#include <QImage>

namespace {

// The width is half the length, so the default length of 0 gives a module without size, which the
// height test uses as the entry that has no drawing.
CLEDModule Module(const char* brand, const char* name, const char* part, float length = 0) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  m.Length = length;
  m.Width = length / 2;
  return m;
}

// Each test works on process-wide state: the module database, the density database and the current
// settings store. SetUp rebuilds the modules and TearDown clears both databases and puts the store
// back, so tests may edit entries freely.
class LEDModuleCombosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    CLEDModules& db = GetLEDModules();
    db.clear();
    // Brand "B" at 7, 9 and 12; "A" and "C" around it.
    const char* brands[] = {"A", "A", "C", "A", "C", "A", "C", "B", "C", "B", "A", "C", "B"};
    // A module's name carries its database index, so "M9" is db[9]; modules a test adds afterwards
    // start at index 13.
    for (int i = 0; i < 13; ++i)
      db.Add(Module(brands[i], ("M" + std::to_string(i)).c_str(), "P"));
    RECT r{0, 0, 200, 300};
    ASSERT_TRUE(brand_.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, r, parent_.GetSafeHwnd(),
                              7297));
    ASSERT_TRUE(modules_.Create(0, r, parent_.GetSafeHwnd(), 7298));
    brand_.SetLinkedModuleCombo(&modules_);
  }
  void TearDown() override {
    GetLEDModules().clear();
    GetLEDDensityDB().clear();
    // The store in use is a member of the fixture, so the global pointer must leave it before the
    // fixture is destroyed.
    CurrentSettingsStore = saved_;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  // Declared before the combos, so it is destroyed after them: members go in reverse order.
  FakeBar parent_;
  CLEDModuleBrandCombobox brand_;
  CLEDModuleOnlyCombobox modules_;
};

TEST_F(LEDModuleCombosTest, SuppliersAreListedOnceAndARefillKeepsTheSelection) {
  EXPECT_EQ(brand_.FillSuppliers(), "");
  ASSERT_EQ(brand_.GetCount(), 3);
  // Brands come in order of first appearance, not by alphabet: A at 0, C at 2, B at 7.
  EXPECT_EQ(brand_.GetLBText(0), "A");
  EXPECT_EQ(brand_.GetLBText(1), "C");
  EXPECT_EQ(brand_.GetLBText(2), "B");
  brand_.SetCurSel(2);
  EXPECT_EQ(brand_.FillSuppliers(), "");
  EXPECT_EQ(brand_.GetCurSel(), 2) << "an unchanged list keeps its selection";
  EXPECT_EQ(brand_.GetSelectedBrand(), "B");
  EXPECT_EQ(GetLEDModules().LastUsedBrand, "B");
  EXPECT_EQ(modules_.GetCount(), 3) << "the linked module box took the brand";

  // A supplier the supplier list leaves out is not offered.
  const std::string exclusions = GetDataFilePath("exclsup.dat");
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // refill.
  std::ofstream(exclusions) << "C\n";
  brand_.FillSuppliers();
  std::remove(exclusions.c_str());
  // Reading the exclusions again with the file gone keeps "C" from staying excluded in later
  // tests. The combo is not refilled here, so it still holds the two brands counted next.
  LoadSupplierExclusions();
  ASSERT_EQ(brand_.GetCount(), 2);
  EXPECT_EQ(brand_.GetLBText(1), "B");

  // A single brand is selected and returned.
  GetLEDModules().clear();
  GetLEDModules().Add(Module("Only", "M", "P"));
  EXPECT_EQ(brand_.FillSuppliers(), "Only");
  EXPECT_EQ(brand_.GetCurSel(), 0);
  EXPECT_TRUE(brand_.SelectBrand("Only", true));
  EXPECT_FALSE(brand_.SelectBrand("None", true));
}

TEST_F(LEDModuleCombosTest, EntriesDrawnTextsAndDatabaseIndexes) {
  CLEDModules& db = GetLEDModules();
  CopyStr51(db[9].Part_Number, "-");
  std::strcpy(db[9].Codes, "X;DEP;Y");
  modules_.SetBrand("B");
  ASSERT_EQ(modules_.GetCount(), 3);
  EXPECT_EQ(modules_.GetLBText(0), "M7 - P");
  EXPECT_EQ(modules_.GetLBText(1), "M9") << "a part number of \"-\" is left out";
  // Unlike the list entry, the drawn text keeps the "-" part number. DEP is found as one code
  // among several separated by semicolons.
  EXPECT_EQ(modules_.DrawnText(db[9]), "M9 - - (** DEPRECATED **)");
  // Two records for one module merge into the widest span: 3 - 5 and 2 - 4 give 2 to 5 inches.
  GetLEDDensityDB().ReadDensityXML(
      "<density><record Brand=\"B\" Module_Name=\"M7\" Part_Number=\"P\" "
      "Can_Depth_Range=\"3 - 5\"/><record Brand=\"B\" Module_Name=\"M7\" Part_Number=\"P\" "
      "Can_Depth_Range=\"2 - 4\"/></density>",
      true, false, false);
  {
    // The inner block ends the inch setting before the millimetre one begins.
    ScopedDisplayUnits inches(0);
    const std::string drawn = modules_.DrawnText(db[7]);
    EXPECT_EQ(drawn.rfind("M7 - P  (2", 0), 0u) << drawn;
    EXPECT_NE(drawn.find(" - 5"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find(" in)"), std::string::npos) << drawn;
  }
  ScopedDisplayUnits millimetres(1);
  // 2 in is 50.8 mm, shown as 51, and 5 in is 127 mm.
  EXPECT_EQ(modules_.DrawnText(db[7]), "M7 - P  (51 mm - 127 mm)");

  modules_.SetCurSel(1);
  EXPECT_EQ(modules_.GetSelectedDBIndex(), 9);
  // The setting holds the position in the brand's list, here 1, not the database index 9.
  EXPECT_EQ(store_.GetIntDefault("B-LastUsed", -1), 1);
  modules_.SetCurSel(2);
  EXPECT_EQ(modules_.GetSelectedDBIndex(), 12);

  modules_.SelectModule(db[12]);
  EXPECT_EQ(modules_.GetCurSel(), 2);
  // A module that is not in the list falls back to the first entry, which also becomes the last
  // used one.
  modules_.SelectModule(Module("B", "missing", "P"));
  EXPECT_EQ(modules_.GetCurSel(), 0);
  EXPECT_EQ(db.LastUsedModule, "M7 - P");

  // The brand's last used entry comes back.
  store_.SetInt("B-LastUsed", 2);
  modules_.SelectLastUsed("B");
  EXPECT_EQ(modules_.GetCurSel(), 2);
}

TEST_F(LEDModuleCombosTest, EntryHeightsAndDrawing) {
  CLEDModules& db = GetLEDModules();
  db.Add(Module("D", "Big", "P", 1.0f));
  db.Add(Module("D", "Empty", "P", 0.0f));
  modules_.SetBrand("D");
  ASSERT_EQ(modules_.GetCount(), 2);
  MEASUREITEMSTRUCT big{};
  big.itemID = 0;
  modules_.MeasureItem(&big);
  const CLEDModuleDrawing* drawing = GetModuleDrawing(modules_.GetModules()[0]);
  ASSERT_NE(drawing, nullptr);
  const float height = drawing->Bounds.top - drawing->Bounds.bottom;
  ASSERT_GT(height, 0);
  // 40 pixels for each unit of the drawing's height plus 25, with the fraction cut off: a height
  // of 0.5 would give 45.
  EXPECT_EQ(big.itemHeight, static_cast<UINT>(height * 40 + 25));
  MEASUREITEMSTRUCT empty{};
  empty.itemID = 1;
  modules_.MeasureItem(&empty);
  EXPECT_EQ(empty.itemHeight, 60u) << "no drawing: 60 pixels";

  // An entry draws its picture above the text; a selected one on light grey.
  QImage picture(300, static_cast<int>(big.itemHeight), QImage::Format_ARGB32);
  // Black differs from the expected grey, so a pixel the control leaves alone fails the check.
  picture.fill(Qt::black);
  HDC dc = ImageDcTarget::CreateDC(&picture, true);
  ASSERT_NE(dc, nullptr);
  DRAWITEMSTRUCT item{};
  item.itemID = 0;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_SELECTED;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, picture.width(), picture.height()};
  modules_.DrawItem(&item);
  DeleteDC(dc);
  EXPECT_EQ(QColor(picture.pixel(picture.width() - 5, picture.height() - 4)), QColor(0xF5, 0xF5, 0xF5));
  bool drawn = false;
  // The scan stops 19 rows above the bottom to keep the entry's text from counting as the drawing.
  for (int y = 5; y < picture.height() - 19 && !drawn; ++y)
    for (int x = 5; x < 100 && !drawn; ++x)
      drawn = QColor(picture.pixel(x, y)) != QColor(0xF5, 0xF5, 0xF5);
  EXPECT_TRUE(drawn) << "the module's drawing above the text";

  CLEDModuleDrawingCtrl control;
  QImage shown(80, 40, QImage::Format_ARGB32);
  shown.fill(Qt::black);
  HDC shownDc = ImageDcTarget::CreateDC(&shown, true);
  // Index 13 is "Big", the first module added after the fixture's 13.
  control.SetModule(db[13]);
  EXPECT_TRUE(control.PaintInto(shownDc, RECT{0, 0, 80, 40}));
  DeleteDC(shownDc);
  EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::white));
}

}  // namespace
