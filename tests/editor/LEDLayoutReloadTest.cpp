// An LED layout saved as a binary layout of version 7, an XML layout or a
// layout database and opened again in the layout editor: the letters keep
// the runs and placed modules the file holds (also a module moved by hand
// in a fully automatic letter), their LED data graphics are rebuilt, and
// the power supplies' figures follow the modules they feed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "document/dbfile.h"
#include "document/binary/LayoutFile7.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/database/LayoutFileSQL.h"
#include "graphics/records/TTDrawObj.h"
#include "led/runs/LEDRun.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDSummary.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/LEDLetters.h"

namespace {

constexpr LINKID kSupplyLink{101, 1};

using Graphics = std::vector<std::unique_ptr<CGraphic>>;

class LEDLayoutReloadTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    powerAuto_ = Globals.LEDPowerAutoUpdate;
    infoAuto_ = Globals.LEDInfoAutoUpdate;
    onDemand_ = Globals.DrawLEDModulesOnDemand;
    Globals.LEDInfoAutoUpdate = 0;
    Globals.DrawLEDModulesOnDemand = 0;
  }
  void TearDown() override {
    Globals.LEDPowerAutoUpdate = powerAuto_;
    Globals.LEDInfoAutoUpdate = infoAuto_;
    Globals.DrawLEDModulesOnDemand = onDemand_;
    BareLayoutEditorTest::TearDown();
  }

  // The eight letters; the modules of every letter's second run are fed by
  // the one placed supply.
  void MakeLayout() {
    const CLayer* first = GetGlobalLayerList(false)->GetAt(0);
    for (int i = 0; i < 8; ++i) {
      CGraphic* g = editor.EmplaceGraphic<CGraphic>();
      g->Create(nullptr, &editor, false);
      MakeLEDLetter(*g, i);
      g->CalcBoundsFromVectors();
      g->LayerID = first->GetId();
      g->LinkID = {static_cast<DWORD>(500 + i), 7};
      CLEDRuns& runs = *g->LEDParams.Runs;
      if (runs.GetCount() < 2) continue;
      CLEDRun& run = *runs.GetAt(1);
      run.PowerSupply.Link = kSupplyLink;
      for (int k = 0; k < run.GetModuleCount(); ++k)
        run.GetModule(k)->PowerSupply = run.PowerSupply;
    }
    CGraphic* supply = Square("Power Supply", 30, 0, 2);
    supply->Flags2 |= kPowerSupplyGraphicFlag;
    supply->SetFlag(3, PF3_LED, true);
    CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
    std::snprintf(record.Name, sizeof record.Name, "PS-A");
    record.Watts = 60;
    record.Link = kSupplyLink;
    record.ModuleCount = 999;
    record.Load = 999;
  }

  // The graphics on the layer "LED": the letters' LED data graphics.
  int LEDDataGraphics() {
    CLayer* ledLayer = GetGlobalLayerList(false)->FindLayer("LED", false);
    if (!ledLayer) return 0;
    int count = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->LayerID == ledLayer->GetId()) ++count;
    return count;
  }

  // The letters and the supply as they stand, copied.
  Graphics Snapshot() {
    Graphics out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (!HasLEDModules(g) && !IsPowerSupplyObject(g)) continue;
      out.push_back(std::make_unique<CGraphic>());
      CGraphic::CloneInto(*g, *out.back(), 0);
    }
    return out;
  }

  int powerAuto_ = 0;
  int infoAuto_ = 0;
  int onDemand_ = 0;
};

// The modules the supply feeds over the letters, counted by hand: every
// module of a run attached to it (binary layouts store the supply with the
// run, not with its modules), at the run's first module's watts.
int FedModules(const Graphics& graphics, float* watts) {
  int count = 0;
  *watts = 0;
  for (const auto& p : graphics) {
    const CGraphic& g = *p;
    if (!g.LEDParams.Runs || IsPowerSupplyObject(&g)) continue;
    for (int i = 0; i < g.LEDParams.Runs->GetCount(); ++i) {
      const CLEDRun* run = g.LEDParams.Runs->GetAt(i);
      if (!(run->PowerSupply.Link == kSupplyLink) || run->GetModuleCount() == 0) continue;
      count += run->GetModuleCount();
      *watts += static_cast<float>(run->GetModuleCount()) * run->GetFirstModule()->GetWatts();
    }
  }
  return count;
}

TEST_F(LEDLayoutReloadTest, AVersion7LayoutReopensWithTheModulesItHolds) {
  MakeLayout();
  // A module moved by hand: placing the modules again would put it back.
  CGraphic* o = Find("O");
  ASSERT_NE(o, nullptr);
  CLEDModule& moved = *o->LEDParams.Runs->GetAt(0)->GetModule(1);
  moved.x += 0.3f;
  moved.y -= 0.2f;
  const Graphics before = Snapshot();
  ASSERT_EQ(before.size(), 9u);

  SaveAndReload(Format::Binary, "led");
  const Graphics after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (IsPowerSupplyObject(before[i].get())) continue;
    EXPECT_STREQ(after[i]->Name, before[i]->Name);
    ExpectSameLEDData(*before[i], *after[i], LEDCompare{});
    // The file's flag word stands: the modules were kept once, not for good.
    EXPECT_EQ(after[i]->LEDParams.Flags & LEDF_NO_REGEN, 0u);
  }

  // Each letter's LED data graphic was made again from its runs, once.
  CLayer* ledLayer = GetGlobalLayerList(false)->FindLayer("LED", false);
  ASSERT_NE(ledLayer, nullptr);
  int dataGraphics = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->LayerID == ledLayer->GetId()) ++dataGraphics;
  EXPECT_EQ(dataGraphics, 8);

  // The supply's load and count are those of the modules it feeds.
  float watts = 0;
  const int fed = FedModules(after, &watts);
  ASSERT_GT(fed, 0);
  const CGraphic* supply = Find("Power Supply");
  ASSERT_NE(supply, nullptr);
  EXPECT_EQ(supply->LEDParams.PowerSupply.ModuleCount, fed);
  EXPECT_FLOAT_EQ(supply->LEDParams.PowerSupply.Load, watts);
}

// Saved as an XML layout or a layout database and opened again, an LEDized
// layout is the layout saved: the letters keep their modules (one moved by
// hand too) and their LED figures, and each letter's LED data graphic is
// made again from its runs as it was, without the letter's figures.
TEST_F(LEDLayoutReloadTest, AnLEDizedLayoutReopensAsSavedFromXmlAndFromADatabase) {
  for (const Format format : {Format::Xml, Format::Database}) {
    SCOPED_TRACE(format == Format::Xml ? "XML layout" : "layout database");
    editor.DeleteAllData();
    GetGlobalLayerList(true);
    editor.SetLayerList(GetGlobalLayerList(false));
    MakeLayout();
    CGraphic* o = Find("O");
    ASSERT_NE(o, nullptr);
    CLEDModule& moved = *o->LEDParams.Runs->GetAt(0)->GetModule(1);
    moved.x += 0.3f;
    moved.y -= 0.2f;
    // A module's own power supply is stored by no format (its run's is).
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      for (int i = 0; g->LEDParams.Runs && i < g->LEDParams.Runs->GetCount(); ++i)
        for (int k = 0; k < g->LEDParams.Runs->GetAt(i)->GetModuleCount(); ++k)
          g->LEDParams.Runs->GetAt(i)->GetModule(k)->PowerSupply = CLEDPowerSupply();
    CLayoutFile7::RegenLEDGraphicsKeepingModules(editor);
    ASSERT_EQ(LEDDataGraphics(), 8);
    // The letters' figures, given by the LED summary after the data
    // graphics were made.
    GetLEDSummary().BuildLEDSummary(false);
    ASSERT_GT(o->LEDInfo.Modules, 0);
    Graphics before;
    position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      before.push_back(std::make_unique<CGraphic>());
      CGraphic::CloneInto(*g, *before.back(), 0);
    }

    SaveAndReload(format, "led");
    std::vector<CGraphic*> after;
    position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) after.push_back(g);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const CGraphic& was = *before[i];
      const CGraphic& is = *after[i];
      SCOPED_TRACE(was.Name);
      EXPECT_STREQ(is.Name, was.Name);
      EXPECT_EQ(is.LEDInfo.Modules, was.LEDInfo.Modules);
      EXPECT_STREQ(is.LEDInfo.Char, was.LEDInfo.Char);
      EXPECT_EQ(is.LEDInfo.Linked, was.LEDInfo.Linked);
      EXPECT_EQ(is.LEDInfo.Bounds.left, was.LEDInfo.Bounds.left);
      EXPECT_EQ(is.LEDInfo.Bounds.top, was.LEDInfo.Bounds.top);
      if (HasLEDModules(&was)) {
        LEDCompare what;
        what.paths = false;  // neither format stores a run's path
        what.placed = true;
        ExpectSameLEDData(was, is, what);
        EXPECT_EQ(is.LEDParams.Flags & LEDF_NO_REGEN, 0u);
      }
      if (!(was.Flags2 & PF2_GENDFROMNEON)) continue;
      // A data graphic: the same module outlines in the same place, made
      // from the source's runs.
      EXPECT_EQ(is.SourceID, was.SourceID);
      ASSERT_NE(is.Vecs, nullptr);
      ASSERT_EQ(is.Vecs->GetCount(), was.Vecs->GetCount());
      for (VEC *v = was.Vecs->GetFirst(), *w = is.Vecs->GetFirst(); v && w;
           v = was.Vecs->GetNext(v), w = is.Vecs->GetNext(w)) {
        EXPECT_NEAR(w->end.x, v->end.x, 1e-5);
        EXPECT_NEAR(w->end.y, v->end.y, 1e-5);
        EXPECT_EQ(w->flags, v->flags);
      }
      EXPECT_NEAR(is.GetRotatedBounds().left, was.GetRotatedBounds().left, 1e-5);
      EXPECT_NEAR(is.GetRotatedBounds().bottom, was.GetRotatedBounds().bottom, 1e-5);
    }
  }
}

// A placed supply comes back with its label and its figures from either
// format: the layout database stores no label, so its load gives each
// supply its label again from the modules it feeds.
TEST_F(LEDLayoutReloadTest, APlacedSupplyReopensWithItsLabel) {
  for (const Format format : {Format::Xml, Format::Database}) {
    SCOPED_TRACE(format == Format::Xml ? "XML layout" : "layout database");
    editor.DeleteAllData();
    GetGlobalLayerList(true);
    editor.SetLayerList(GetGlobalLayerList(false));
    MakeLayout();
    CGraphic* supply = Find("Power Supply");
    ASSERT_NE(supply, nullptr);
    UpdateAllPowerSupplies(editor, false);
    ASSERT_NE(supply->TTDrawObj, nullptr);
    const std::string label = supply->TTDrawObj->Text;
    const int count = supply->LEDParams.PowerSupply.ModuleCount;
    ASSERT_GT(count, 0);

    SaveAndReload(format, "supply");
    supply = Find("Power Supply");
    ASSERT_NE(supply, nullptr);
    ASSERT_NE(supply->TTDrawObj, nullptr) << "the supply lost its label";
    EXPECT_EQ(supply->TTDrawObj->Text, label);
    EXPECT_EQ(supply->LEDParams.PowerSupply.ModuleCount, count);
  }
}

TEST_F(LEDLayoutReloadTest, PowerSupplyFiguresFollowTheirModules) {
  MakeLayout();
  CGraphic* supply = Find("Power Supply");
  const Graphics all = Snapshot();
  float watts = 0;
  const int fed = FedModules(all, &watts);

  struct Case {
    const char* what;
    DWORD flags;
    bool recountOnly;
    LONG count;
    float load;
  };
  const Case cases[] = {
      {"recount", 0, true, fed, 999},
      {"update", 0, false, fed, watts},
      {"fixed by assignment", PSF_FIXED_LOAD, false, 999, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    supply->LEDParams.PowerSupply.ModuleCount = 999;
    supply->LEDParams.PowerSupply.Load = 999;
    supply->LEDParams.PowerSupply.Flags = c.flags;
    if (c.recountOnly)
      RecountPowerSupplyModules(editor);
    else
      UpdateAllPowerSupplies(editor, false);
    EXPECT_EQ(supply->LEDParams.PowerSupply.ModuleCount, c.count);
    EXPECT_FLOAT_EQ(supply->LEDParams.PowerSupply.Load, c.load);
  }

  // A supply no module is assigned to ends with nothing.
  supply->LEDParams.PowerSupply.Flags = 0;
  supply->LEDParams.PowerSupply.Link = {9, 9};
  UpdateAllPowerSupplies(editor, false);
  EXPECT_EQ(supply->LEDParams.PowerSupply.ModuleCount, 0);
  EXPECT_EQ(supply->LEDParams.PowerSupply.Load, 0);
}

// Each update lays the supply's label out again with the figures just
// taken, fixed ones too, and makes the supply's outline the label's
// rectangle under the corner the supply had.
TEST_F(LEDLayoutReloadTest, PowerSupplyLabelsShowTheirFiguresAndShapeTheSupply) {
  MakeLayout();
  CGraphic* supply = Find("Power Supply");
  supply->scale = 2;
  const std::string setting = Globals.PowerSupplyInfoText;
  for (DWORD flags : {DWORD{0}, PSF_FIXED_LOAD}) {
    SCOPED_TRACE(flags);
    CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
    record.Flags = flags;
    record.Load = 15;
    record.ModuleCount = 3;
    const FRECT before = supply->GetRotatedBounds();
    UpdatePowerSupplyData(editor, *supply);
    ASSERT_NE(supply->TTDrawObj, nullptr);
    const CTTDrawObj& label = *supply->TTDrawObj;
    EXPECT_EQ(label.Text, GetPowerSupplyInfoText(record));
    if (flags) {
      EXPECT_EQ(label.Text, "Load: 25.0%\r\nModules: 3\r\nWatts: 15.0 of 60.0\r\nPS: PS-A");
    }
    EXPECT_EQ(label.FontSize(), 1.5f);
    EXPECT_EQ(label.Values[2], 2u);
    EXPECT_TRUE(label.IsTransparent());
    EXPECT_EQ(label.PctMargin, 0.02f);

    const FRECT measured = label.GetBounds();
    const FRECT after = supply->GetRotatedBounds();
    ASSERT_GT(measured.right - measured.left, 0);
    EXPECT_NEAR(after.right - after.left, measured.right - measured.left, 1e-4);
    EXPECT_NEAR(after.top - after.bottom, std::fabs(measured.top - measured.bottom), 1e-4);
    EXPECT_NEAR(after.left, before.left, 1e-4);
    EXPECT_NEAR(after.top, before.top, 1e-4);
    EXPECT_EQ(supply->scale, 1.0f);
  }

  // The variables of a template of one's own; an empty setting gives the
  // lines without the per-cent sign.
  CLEDPowerSupply record;
  std::snprintf(record.Name, sizeof record.Name, "PS-B");
  record.Watts = 100;
  record.Margin = 20;
  record.Load = 50;
  record.ModuleCount = 7;
  Globals.PowerSupplyInfoText = "$PS_NAME $SAFE_PS_WATTS/$MAX_PS_WATTS $PCT_LOAD";
  EXPECT_EQ(GetPowerSupplyInfoText(record), "PS-B 80.0/100.0 50.0");
  Globals.PowerSupplyInfoText = "";
  EXPECT_EQ(GetPowerSupplyInfoText(record),
            "Load: 50.0\r\nModules: 7\r\nWatts: 50.0 of 100.0\r\nPS: PS-B");
  Globals.PowerSupplyInfoText = setting;
}

}  // namespace
