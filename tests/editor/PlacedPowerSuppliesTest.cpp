// Placed power supplies: a new supply's place, size, layer and link; the
// current supply (made the least loaded one by load over watts); the runs
// of the current supply marked; re-pointing the runs of a replaced supply;
// the label colour of an overloaded supply; the load sums of the runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/logs/LogFile.h"
#include "geometry/device/RealWnd.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/FileBytes.h"

namespace {

CLEDPowerSupply Record(const char* name, float watts, float longSide = 6, float shortSide = 2) {
  CLEDPowerSupply record;
  record.SetName(name);
  record.SetPartNumber(name);
  record.Watts = watts;
  record.Long_Dimension = longSide;
  record.Short_Dimension = shortSide;
  return record;
}

class PlacedPowerSuppliesTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // A placed supply whose load stays as given.
  CGraphic* Supply(const char* name, float watts, float load) {
    CGraphic* g = Square(name, 0, 0, 2);
    g->Flags2 |= kPowerSupplyGraphicFlag;
    CLEDPowerSupply& record = g->LEDParams.PowerSupply;
    record = Record(name, watts);
    record.Load = load;
    record.Link = LINKID::New();
    record.Flags = PSF_FIXED_LOAD;
    return g;
  }
  // An LED letter with runs of the given module counts at 2 W a module.
  CGraphic* Letter(const char* name, const std::vector<int>& counts) {
    CGraphic* g = Square(name, 0, 0, 4);
    g->Flags3 |= PF3_LED;
    CLEDRuns runs;
    for (int count : counts) {
      CLEDRun& run = runs.AddRun(nullptr);
      run.AddPoint(FPOINT(0, 0), 0);
      for (int i = 0; i < count; ++i) {
        CLEDModule module;
        module.Length = 1;
        module.Width = 0.5f;
        module.Watts = 2;
        module.x = static_cast<float>(i);
        run.AddModule(module);
      }
    }
    g->SetLEDRuns(&runs);
    return g;
  }
  static CLEDRun& RunOf(CGraphic* letter, int i) { return *letter->LEDParams.Runs->GetAt(i); }
};

TEST_F(PlacedPowerSuppliesTest, ANewSupplyStandsAtThePageCentreOrBelowTheNearbyGraphic) {
  const CLEDPowerSupply record = Record("PS-6x2", 60);
  CGraphic* placed = CreatePowerSupplyGraphic(editor, record, nullptr);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(IsPowerSupplyObject(placed));
  EXPECT_STREQ(placed->Name, "Power Supply");
  const FRECT b = placed->GetRotatedBounds();
  // A 6 x 2 rectangle whose upper-right corner is the centre of the 20 x 10 page.
  EXPECT_NEAR(b.right, 10, 1e-4);
  EXPECT_NEAR(b.top, 5, 1e-4);
  EXPECT_NEAR(b.right - b.left, 6, 1e-4);
  EXPECT_NEAR(b.top - b.bottom, 2, 1e-4);
  const CLayer* layer = GetGlobalLayerList(false)->FindLayer(kPowerSupplyLayer, false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(placed->LayerID, layer->GetId());
  EXPECT_TRUE(placed->LEDParams.PowerSupply.Link.IsSet());
  EXPECT_NE(placed->Flags3 & 0x800000u, 0u);
  EXPECT_EQ(FindPowerSupplyGraphic(placed->LEDParams.PowerSupply), placed);

  // Below a graphic of height 10: centred on it, its top 1 below its bottom.
  CGraphic* tall = Square("tall", 2, 3, 10);
  const FRECT t = tall->GetRotatedBounds();
  CGraphic* below = CreatePowerSupplyGraphic(editor, record, tall);
  ASSERT_NE(below, nullptr);
  const FRECT n = below->GetRotatedBounds();
  EXPECT_NEAR(n.top, t.bottom - 1, 1e-4);
  EXPECT_NEAR((n.left + n.right) / 2, (t.left + t.right) / 2, 1e-4);
  EXPECT_NE(below->LEDParams.PowerSupply.Link, placed->LEDParams.PowerSupply.Link);

  // One undo step each: undoing the last takes the supply away again.
  history.Undo();
  EXPECT_EQ(FindPowerSupplyGraphic(below->LEDParams.PowerSupply), nullptr);
  EXPECT_EQ(FindPowerSupplyGraphic(placed->LEDParams.PowerSupply), placed);
}

// A supply placed on a layout with a background panel shows above it: its
// new layer lies above the layout's layers; one the layout has stays where
// it is.
TEST_F(PlacedPowerSuppliesTest, ANewSupplyLayerLiesAboveTheLayoutsLayers) {
  CLayerList& layers = *GetGlobalLayerList(false);
  CLayer* panel = layers.FindLayer("Cut", true);
  ASSERT_NE(CreatePowerSupplyGraphic(editor, Record("PS-6x2", 60), nullptr), nullptr);
  CLayer* supplies = layers.FindLayer(kPowerSupplyLayer, false);
  ASSERT_NE(supplies, nullptr);
  EXPECT_LT(layers.IndexOf(supplies), layers.IndexOf(panel));
  // Moved under the panel by the user, it stays there.
  layers.MoveToPosition(supplies, layers.GetCount());
  const int kept = layers.IndexOf(supplies);
  ASSERT_GT(kept, layers.IndexOf(panel));
  ASSERT_NE(CreatePowerSupplyGraphic(editor, Record("PS-6x2", 60), nullptr), nullptr);
  EXPECT_EQ(layers.IndexOf(supplies), kept);
}

TEST_F(PlacedPowerSuppliesTest, TheLeastLoadedByLoadOverWattsBecomesCurrent) {
  EXPECT_EQ(GetSelectedPowerSupplyGraphic(editor), nullptr);
  CGraphic* smallBusy = Supply("small", 100, 80);  // 0.8
  CGraphic* bigQuiet = Supply("big", 400, 100);    // 0.25, though more watts drawn
  CGraphic* current = GetSelectedPowerSupplyGraphic(editor);
  EXPECT_EQ(current, bigQuiet);
  EXPECT_TRUE(bigQuiet->LEDParams.PowerSupply.IsSelected());
  EXPECT_FALSE(smallBusy->LEDParams.PowerSupply.IsSelected());
  // Once one is current, it stays the answer.
  SetSelectedPowerSupplyFlags(editor, smallBusy, false);
  EXPECT_EQ(GetSelectedPowerSupplyGraphic(editor), smallBusy);
  EXPECT_FALSE(bigQuiet->LEDParams.PowerSupply.IsSelected());
}

TEST_F(PlacedPowerSuppliesTest, SelectingASupplyMarksItsRunsInEveryLetter) {
  CGraphic* a = Supply("A", 100, 0);
  CGraphic* b = Supply("B", 100, 0);
  CGraphic* letter = Letter("L", {3, 2});
  RunOf(letter, 0).SetPowerSupply(a, false, true);
  RunOf(letter, 1).SetPowerSupply(b, false, true);

  SelectPowerSupplyGraphic(editor, a);
  EXPECT_TRUE(a->LEDParams.PowerSupply.IsSelected());
  EXPECT_FALSE(b->LEDParams.PowerSupply.IsSelected());
  EXPECT_TRUE(RunOf(letter, 0).PowerSupply.IsSelected());
  EXPECT_FALSE(RunOf(letter, 1).PowerSupply.IsSelected());
  // No supply: no run marked.
  SelectPowerSupplyGraphic(editor, nullptr);
  EXPECT_FALSE(a->LEDParams.PowerSupply.IsSelected());
  EXPECT_FALSE(RunOf(letter, 0).PowerSupply.IsSelected());
}

TEST_F(PlacedPowerSuppliesTest, TheLoadOfASupplyComesFromItsRunsAndModules) {
  CGraphic* supply = Supply("A", 100, 0);
  supply->LEDParams.PowerSupply.Flags = 0;
  CGraphic* other = Supply("B", 100, 0);
  CGraphic* letter = Letter("L", {10, 3});
  RunOf(letter, 0).SetPowerSupply(supply, false, true);
  RunOf(letter, 1).SetPowerSupply(other, false, true);
  // One module of the other run fed by this supply.
  RunOf(letter, 1).GetModule(0)->PowerSupply.CopyPowerSupplyRecord(supply->LEDParams.PowerSupply);

  const CLEDRuns& runs = *letter->LEDParams.Runs;
  const CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
  EXPECT_FLOAT_EQ(runs.GetWattsForPowerSupply(record, false), 22);
  EXPECT_EQ(runs.CountModulesForPowerSupply(record, false), 11);
  // With the selected modules of the current supply: a selected module of
  // another run counts, a run of the supply still counts each module once.
  supply->LEDParams.PowerSupply.Flags |= PSF_SELECTED;
  RunOf(letter, 1).GetModule(2)->flags |= LED_MOD_SELECTED;
  RunOf(letter, 0).GetModule(0)->flags |= LED_MOD_SELECTED;
  EXPECT_EQ(runs.CountModulesForPowerSupply(record, true), 12);
  EXPECT_FLOAT_EQ(runs.GetLoadForPowerSupply(record, true), 24);
  // The same figures summed over the layout's letters.
  int count = 0;
  EXPECT_FLOAT_EQ(SumPowerSupplyLoad(editor, record, &count, true, true), 24);
  EXPECT_EQ(count, 12);
  EXPECT_FLOAT_EQ(SumPowerSupplyLoad(editor, record, nullptr, false, false), 22);

  supply->LEDParams.PowerSupply.Flags &= ~PSF_SELECTED;
  UpdatePowerSupplyData(editor, *supply);
  EXPECT_FLOAT_EQ(supply->LEDParams.PowerSupply.Load, 22);
  EXPECT_EQ(supply->LEDParams.PowerSupply.ModuleCount, 11);
}

TEST_F(PlacedPowerSuppliesTest, TheCostIsTheDatabasePriceAfterTheLocalesCurrencySymbol) {
  CLEDPowerSupplyBrand generic("Generic");
  CLEDPowerSupply record = Record("G100", 100);
  record.SetBrand("Generic");
  generic.Add(record);
  ASSERT_GT(generic.SaveXML(), 0);
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  ASSERT_GT(db.ReloadFromFolder(), 0);
  ASSERT_TRUE(db.SetPrice(record, 12.5f));
  const std::string setting = Globals.PowerSupplyInfoText;
  // The "C" locale has no currency symbol: "$" stands in.
  Globals.PowerSupplyInfoText = "$COST";
  EXPECT_EQ(GetPowerSupplyInfoText(record), "$12.50");
  Globals.PowerSupplyInfoText = setting;
  std::filesystem::remove(CLEDPowerSupplyBrand::BrandFilePath("Generic"));
  db.ReloadFromFolder();
}

TEST_F(PlacedPowerSuppliesTest, AnOverloadedSupplyDrawsItsLabelRed) {
  editor.GetLayoutPage().TrueTypeStatsMode = true;
  CGraphic* supply = Supply("A", 100, 100.5f);
  UpdatePowerSupplyData(editor, *supply);
  ASSERT_NE(supply->TTDrawObj, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 200);
  HGDIOBJ old = SelectObject(dc, bitmap);
  CRealWnd window;
  window.m_hDC = dc;
  struct Case {
    float load;
    COLORREF text;
  };
  for (const Case& c : {Case{100.5f, RGB(250, 0, 0)}, Case{100, RGB(0, 0, 0)}}) {
    supply->LEDParams.PowerSupply.Load = c.load;
    ASSERT_TRUE(DrawPowerSupplyGraphic(*supply, window));
    EXPECT_EQ(supply->TTDrawObj->TextColor().ToCOLORREF() & 0xFFFFFF, c.text) << c.load;
  }
  // The data box joins the wire bounds.
  const FRECT box = GetPowerSupplyAnchorBox(*supply);
  EXPECT_LE(supply->LEDParams.PowerSupply.WireBounds.left, box.left);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  editor.GetLayoutPage().TrueTypeStatsMode = false;
  EXPECT_FALSE(DrawPowerSupplyGraphic(*supply, window));
}

}  // namespace
