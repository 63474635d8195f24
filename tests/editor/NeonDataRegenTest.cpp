// The neon data of a neon graphic in the layout editor: its tube outlines,
// housings, holes and supports are rebuilt on their own layers at every
// regeneration (one data graphic per kind), follow the graphic when it
// moves, and survive saving as XML and as a database and opening again,
// where the after-load clean-up keeps them; a data graphic that a rebuild
// deletes is painted away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/database/LayoutFileSQL.h"
#include "document/dbfile.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "graphics/base/GraphicFlags.h"
#include "led/runs/LEDRuns.h"
#include "neon/NeonTubeEnds.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/MappedHost.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/ShapeNotation.h"
#include "tools/MoveAction.h"

namespace {

class NeonDataRegenTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // The centre line (1,1)-(11,1)-(11,6) with PK housings at both ends and
  // a support at its corner.
  CGraphic* AddNeon() {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    g->SetName("Tube");
    VECLIST list;
    VEC start;
    start.InitHousing(NH_PK, NHA_NEXT, 0);
    list.AddVec(start);
    AddShape(list, "S 1,1 L 11,1 +0x10000 L 11,6 E");
    VEC end;
    end.InitHousing(NH_PK, NHA_PREV, 0);
    list.AddVec(end);
    g->SetVectors(&list, false, true, false);
    g->NeonParams.nNeonTubeDiameter = 12.7f;
    g->Flags2 |= PF2_NEONCENTERLINE;
    g->LinkID = {900, 3};
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    g->CalcBoundsFromVectors();
    return g;
  }
  // The data graphics of the source on the layer.
  std::vector<CGraphic*> DataOn(const char* layerName, const CGraphic* source) {
    std::vector<CGraphic*> found;
    CLayer* layer = GetGlobalLayerList(false)->FindLayer(layerName, false);
    if (!layer) return found;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->LayerID == layer->GetId() && g->SourceID == source->LinkID) found.push_back(g);
    return found;
  }
};

TEST_F(NeonDataRegenTest, RegenerationKeepsOneDataGraphicPerKindOnItsLayer) {
  ScopedGlobal tiny(Globals.TinyLinesLayer, 1);
  ScopedGlobal holes(Globals.CreateTubeSupportHoles, 1);
  CGraphic* neon = AddNeon();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(neon->RegenNeonTube(0, 1), 1);
    for (const char* layer : {"Neon Tubes", "Housings", "Housing Holes", "Tube Supports",
                              "Tube Support Holes", "Tube Support Hole - Tiny Lines"}) {
      SCOPED_TRACE(layer);
      const auto data = DataOn(layer, neon);
      ASSERT_EQ(data.size(), 1u);
      EXPECT_TRUE(data[0]->Flags2 & PF2_GENDFROMNEON);
      EXPECT_FALSE(data[0]->Flags2 & PF2_NEONCENTERLINE);
      EXPECT_EQ(data[0]->Vecs->CountFlagged(VT_NEONTUBE), 0);
      EXPECT_EQ(std::string(data[0]->Name), std::string(layer) + " (Tube)");
    }
    // Nothing blacked out: no blackout graphic.
    EXPECT_TRUE(DataOn("Blackouts", neon).empty());
  }
  EXPECT_EQ(DataOn("Neon Tubes", neon)[0]->Vecs->CountLoops(), 1);
  EXPECT_EQ(DataOn("Housings", neon)[0]->Vecs->CountLoops(), 6);
  EXPECT_TRUE(neon->IsNeon());
}

// Records the device rectangles that a graphic asks its host to paint
// again.
class RepaintRecorder : public MappedHost {
 public:
  void InvalidateDeviceRect(const RECT& rect, bool) override { painted.push_back(rect); }
  // Whether one of the painted rectangles holds the one given.
  bool Covers(const RECT& r) const {
    for (const RECT& p : painted)
      if (p.left <= r.left && p.top <= r.top && p.right >= r.right && p.bottom >= r.bottom)
        return true;
    return false;
  }
  std::vector<RECT> painted;
};

TEST_F(NeonDataRegenTest, TheLastHousingDeletedPaintsItsDrawingsPlaceAgain) {
  CGraphic* neon = AddNeon();
  ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
  ASSERT_EQ(DataOn("Housings", neon).size(), 1u);
  CGraphic* housings = DataOn("Housings", neon)[0];
  RepaintRecorder recorder;
  housings->Editor = &recorder;
  const RECT drawn = recorder.GetMappingWindow()->RealToWindowRect(housings->GetRotatedBounds());
  // Both housings gone: the housing drawing has nothing left and goes.
  for (VEC* v = neon->Vecs->GetFirst(); v;) {
    VEC* next = neon->Vecs->GetNext(v);
    if (v->IsNeonHousing()) neon->Vecs->Remove(v);
    v = next;
  }
  ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
  EXPECT_TRUE(DataOn("Housings", neon).empty());
  ASSERT_LT(drawn.left, drawn.right);
  EXPECT_TRUE(recorder.Covers(drawn)) << recorder.painted.size() << " rectangles painted";
}

TEST_F(NeonDataRegenTest, MovingTheGraphicRebuildsItsGlassWhereItNowIs) {
  CGraphic* neon = AddNeon();
  ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
  const FRECT before = DataOn("Neon Tubes", neon)[0]->GetRotatedBounds();
  neon->Org.x += 5;
  neon->CalcBoundsFromVectors();
  ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
  ASSERT_EQ(DataOn("Neon Tubes", neon).size(), 1u);
  const FRECT after = DataOn("Neon Tubes", neon)[0]->GetRotatedBounds();
  EXPECT_NEAR(after.left - before.left, 5, 1e-3);
  EXPECT_NEAR(after.right - before.right, 5, 1e-3);
  EXPECT_EQ(DataOn("Housings", neon).size(), 1u);
  EXPECT_EQ(DataOn("Tube Supports", neon).size(), 1u);
}

TEST_F(NeonDataRegenTest, SavedLayoutsReopenWithTheirNeonData) {
  for (Format format : {Format::Xml, Format::Database}) {
    SCOPED_TRACE(format == Format::Xml ? "xml" : "database");
    editor.DeleteAllData();
    CGraphic* neon = AddNeon();
    ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
    // Opened twice: the clean-up after loading keeps data whose source is
    // a centre line, and the centre line stays one for the next opening.
    for (int reopen = 1; reopen <= 2; ++reopen) {
      SCOPED_TRACE(reopen);
      ASSERT_NO_FATAL_FAILURE(SaveAndReload(format, "neon"));
      CGraphic* reopened = Find("Tube");
      ASSERT_NE(reopened, nullptr);
      EXPECT_TRUE(reopened->Flags2 & PF2_NEONCENTERLINE);
      EXPECT_TRUE(reopened->IsNeon());
      EXPECT_EQ(DataOn("Neon Tubes", reopened).size(), 1u);
      EXPECT_EQ(DataOn("Housings", reopened).size(), 1u);
      EXPECT_EQ(DataOn("Tube Supports", reopened).size(), 1u);
      EXPECT_EQ(editor.RemoveOrphanedNeonTubes(), 0);
    }
  }
}

TEST_F(NeonDataRegenTest, AMoveIsOneUndoStepThatTakesTheGlassBack) {
  CGraphic* neon = AddNeon();
  ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
  const auto left = [&](const char* layer) {
    const auto data = DataOn(layer, neon);
    return data.size() == 1 ? data[0]->GetRotatedBounds().left : -1000.0f;
  };
  const float tubes = left("Neon Tubes");
  const float housings = left("Housings");
  const float supports = left("Tube Supports");
  // The move as the mover makes it: one step, the glass rebuilt after it.
  auto* step = new CMoveAction("Move", neon, false, nullptr);
  neon->Translate(5, 0, 0);
  step->Commit();
  RegenNeonTubeAndInvalidate(neon, 0);
  EXPECT_NEAR(left("Neon Tubes") - tubes, 5, 1e-3);
  EXPECT_NEAR(left("Housings") - housings, 5, 1e-3);
  EXPECT_NEAR(left("Tube Supports") - supports, 5, 1e-3);
  ASSERT_TRUE(history.CanUndo());
  history.Undo();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_NEAR(left("Neon Tubes"), tubes, 1e-3);
  EXPECT_NEAR(left("Housings"), housings, 1e-3);
  EXPECT_NEAR(left("Tube Supports"), supports, 1e-3);
}

TEST_F(NeonDataRegenTest, AnLEDLetterWithoutASourcePathKeepsItsArea) {
  CGraphic* letter = editor.EmplaceGraphic<CGraphic>();
  letter->Create(nullptr, &editor, false);
  AddShape(*letter->Vecs, "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E");
  letter->Flags3 |= PF3_LED;
  letter->LEDParams.Runs = new CLEDRuns;
  letter->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  letter->CalcBoundsFromVectors();
  letter->CachedArea = 0;
  editor.CreateNeonData(letter, true, false);
  EXPECT_NEAR(letter->CachedArea, 100, 1e-3);
}

TEST_F(NeonDataRegenTest, TwoGraphicsOnTheSameLayersKeepTheirOwnData) {
  CGraphic* first = AddNeon();
  CGraphic* second = AddNeon();
  second->SetName("Other");
  second->LinkID = {901, 3};
  ASSERT_EQ(first->RegenNeonTube(0, 1), 1);
  ASSERT_EQ(second->RegenNeonTube(0, 1), 1);
  // Regenerating one again replaces its own data only.
  ASSERT_EQ(first->RegenNeonTube(1, 1), 1);
  for (const char* layer : {"Neon Tubes", "Housings", "Tube Supports"}) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(DataOn(layer, first).size(), 1u);
    ASSERT_EQ(DataOn(layer, second).size(), 1u);
    EXPECT_EQ(std::string(DataOn(layer, second)[0]->Name), std::string(layer) + " (Other)");
  }
}

TEST_F(NeonDataRegenTest, TubesTakeTheCentreLineColourOnlyWhenCustomColoursAreAllowed) {
  const COLORREF red = RGB(200, 0, 0);
  const struct {
    int allow;
    COLORREF fill;
    COLORREF tubes;
    bool layerColor;
  } cases[] = {
      {1, red, red, false},
      {0, red, RGB(0, 192, 0), true},
      // Black is no colour of its own.
      {1, RGB(0, 0, 0), RGB(0, 192, 0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "allow " << c.allow << " fill " << c.fill);
    editor.DeleteAllData();
    // The layer is made again, with the colour of this case.
    if (CLayer* old = GetGlobalLayerList(false)->FindLayer("Neon Tubes", false))
      if (GetGlobalLayerList(false)->Remove(old)) delete old;
    ScopedGlobal allow(Globals.AllowCustomTubeColors, c.allow);
    CGraphic* neon = AddNeon();
    neon->SetFillColor(CColor6("", "", c.fill), 0);
    ASSERT_EQ(neon->RegenNeonTube(0, 1), 1);
    const auto tubes = DataOn("Neon Tubes", neon);
    ASSERT_EQ(tubes.size(), 1u);
    EXPECT_EQ(tubes[0]->FillColor.ToCOLORREF() & 0xFFFFFF, c.tubes);
    EXPECT_EQ((tubes[0]->Flags2 & PF2_FILLWITHLAYERCOLOR) != 0, c.layerColor);
    CColor6 layerColor;
    GetGlobalLayerList(false)->FindLayer("Neon Tubes", false)->GetColor(layerColor);
    EXPECT_EQ(layerColor.ToCOLORREF() & 0xFFFFFF, c.tubes);
  }
}

TEST_F(NeonDataRegenTest, AGraphicOfScaleZeroGetsNoTube) {
  CGraphic* neon = AddNeon();
  neon->scale = 0;
  EXPECT_EQ(neon->RegenNeonTube(0, 0), 0);
  EXPECT_TRUE(DataOn("Neon Tubes", neon).empty());
  EXPECT_FALSE(neon->Flags2 & PF2_REGENNEON);
}

}  // namespace
