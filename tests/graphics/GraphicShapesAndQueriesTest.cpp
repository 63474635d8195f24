// Layers, names, shapes, mirroring, the unit conversions and the small
// queries of a graphic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/LayersPanelHook.h"
#include "graphics/loops/NeonHousing.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "layers/StrokeProp.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "text/TextNote.h"

namespace {

// Every test starts with a closed rectangle 6 wide and 40 high whose bounds are already
// calculated; the limits and mirrored positions below follow from that size. The layer list is
// global, so it is asked for anew before and after each test.
class GraphicShapesAndQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetGlobalLayerList(true);
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 40, 6, 0);
    g.CalcBoundsFromVectors();
  }
  void TearDown() override { GetGlobalLayerList(true); }

  CGraphic g;
};

TEST_F(GraphicShapesAndQueriesTest, ALayerIdWithoutLayerPassesFlagTests) {
  g.LayerID = 987654;
  EXPECT_EQ(CBaseGraphic::GetLayerOf(&g), nullptr);
  // A missing layer passes the flag test, so true is no proof that a layer exists; GetLayerOf has
  // to be asked for that. The name query leaves the caller's string as it was.
  EXPECT_TRUE(g.LayerHasFlag(LF_VIEW));
  std::string name = "none";
  EXPECT_EQ(g.GetLayerName(name), "none");
}

TEST_F(GraphicShapesAndQueriesTest, NamesAndShapes) {
  g.SetNameInline(std::string(300, 'n').c_str());
  EXPECT_EQ(std::string(g.Name), std::string(298, 'n'));
  g.SetFontFileName(std::string(200, 'f').c_str());
  EXPECT_EQ(std::string(g.FontFileName).size(), 127u);

  struct Case {
    float radius, expected;
  } cases[] = {{-10, -3}, {10, 3}, {2, 2}};
  // WordSpacing holds the corner radius here. Its size is limited to half the shorter side, 6 / 2
  // = 3, and its sign is kept: -10 becomes -3, while 2 is within the limit.
  for (const Case& c : cases) {
    g.WordSpacing = c.radius;
    g.ClampCornerRadius();
    EXPECT_FLOAT_EQ(g.WordSpacing, c.expected) << c.radius;
  }
  for (int sides : {4, 6}) {
    CGraphic shape;
    shape.CreateShape(nullptr);
    EXPECT_TRUE(shape.Type & EO_SHAPE);
    shape.Actual.InitLBRT(0, 0, 10, 10);
    // For a shape CharSpacing holds the number of sides, and the rebuild picks the name from it,
    // so it has to be set first.
    shape.CharSpacing = static_cast<float>(sides);
    shape.RebuildShape(0, false, false);
    EXPECT_STREQ(shape.Name, sides == 4 ? "Rounded Rectangle" : "6-sided polygon");
  }
}

TEST_F(GraphicShapesAndQueriesTest, MirrorKeepsTheCentreOrMirrorsItAboutTheAxis) {
  g.Org = FPOINT(10, 5);
  g.Rotation = 0.5f;
  g.Italic = 0.2f;
  const FPOINT centre = g.GetCenterPoint();
  const bool direction = g.CalcLoopDirection(g.Vecs->GetFirst(), 1);
  g.Mirror(true, false, nullptr, false, false);
  EXPECT_FLOAT_EQ(g.Rotation, -0.5f);
  EXPECT_FLOAT_EQ(g.Italic, -0.2f);
  EXPECT_NEAR(g.GetCenterPoint().x, centre.x, 1e-3);
  EXPECT_NEAR(g.GetCenterPoint().y, centre.y, 1e-3);
  // A reflection by itself turns the direction of an outline round, so Mirror has to reverse the
  // loop as well. Otherwise code that goes by loop direction would take it the wrong way.
  EXPECT_EQ(g.CalcLoopDirection(g.Vecs->GetFirst(), 1), direction);

  FRECT axis;
  axis.InitLBRT(30, 0, 40, 10);  // centre x 35
  // With a rectangle given, the axis runs through its centre: x becomes 2 * 35 - x. The centre
  // measured at the start still serves, since the first mirroring did not move it.
  g.Mirror(true, false, &axis, false, false);
  EXPECT_NEAR(g.GetCenterPoint().x, 70 - centre.x, 1e-3);
  EXPECT_NEAR(g.GetCenterPoint().y, centre.y, 1e-3);
}

TEST_F(GraphicShapesAndQueriesTest, DistancesKeepTheirSign) {
  g.scale = 2;
  // A layout distance is the local distance times the scale, so 3 becomes 6, and -6 goes back to
  // -3.
  EXPECT_FLOAT_EQ(g.LocalToLayoutDistance(3), 6);
  EXPECT_FLOAT_EQ(g.LocalToLayoutDistance(-3), -6);
  EXPECT_FLOAT_EQ(g.LayoutToLocalDistance(-6), -3);
  const FPOINT v = g.LayoutToLocalVector(4, -2);
  EXPECT_FLOAT_EQ(v.x, 2);
  EXPECT_FLOAT_EQ(v.y, -1);
}

TEST_F(GraphicShapesAndQueriesTest, BigGraphicsAndScaling) {
  CGraphic big;
  big.Create(nullptr, nullptr, false);
  // A list of its own in place of the one Create made.
  VECLIST::Destroy(big.Vecs);
  big.Vecs = new VECLIST("VEC");
  for (int i = 0; i < 50000; ++i) big.Vecs->AddVec(VEC(VT_LINE, static_cast<float>(i), 0));
  // A graphic is big only above 50000 elements: exactly 50000 is not enough, one more is.
  EXPECT_FALSE(big.IsBig());
  big.Vecs->AddVec(VEC(VT_LINE, 0, 1));
  EXPECT_TRUE(big.IsBig());

  // An LED graphic with runs scales only with bit 0x80 of Flags7.
  EXPECT_TRUE(g.CanScale());
  g.Flags3 |= PF3_LED;
  CLEDRuns runs;
  runs.AddRun(nullptr);
  g.SetLEDRuns(&runs);
  EXPECT_FALSE(g.CanScale());
  g.Flags7 |= 0x80;
  EXPECT_TRUE(g.CanScale());
  // A dependent dynamic shadow blocks scaling even though bit 0x80 has just allowed it for the LED
  // runs.
  g.Flags5 |= PF5_DYNSHADOW_DEP;
  EXPECT_FALSE(g.CanScale());
  EXPECT_FALSE(g.IsNotEffectDependant());
  EXPECT_FALSE(g.TestFlag(8, 0xFFFFFFFF, 0, 0));
}

TEST_F(GraphicShapesAndQueriesTest, RoundRectangleValuesThroughAScaleChange) {
  struct Case {
    const char* what;
    bool scaledCorners;
    float newScale;
    float expected[3];
  } cases[] = {
      {"scale doubled", false, 2, {2, 1, 0.5f}},
      {"scale unchanged", false, 1, {4, 2, 1}},
      {"corners scaled", true, 2, {4, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.Flags2 |= PF2_ROUNDEDRECT;
    // Assigned and not or-ed, because the cases share one graphic and the bit must not stay on
    // from an earlier case.
    g.Flags6 = c.scaledCorners ? PF6_SHAPE_CORNERS_SCALED : 0;
    g.scale = 1;
    g.WordSpacing = 4;
    g.LineSpacing = 2;
    g.SecondInline = 1;
    // Storing has to see the old scale and restoring the new one. Doubling the scale halves the
    // local radii, 4 to 2, so the corners keep their size on the layout; with the corners flag the
    // 4 stays and the corners grow with the shape.
    g.StoreRoundRectRadii();
    g.scale = c.newScale;
    g.RestoreRoundRectRadii();
    EXPECT_FLOAT_EQ(g.WordSpacing, c.expected[0]);
    EXPECT_FLOAT_EQ(g.LineSpacing, c.expected[1]);
    EXPECT_FLOAT_EQ(g.SecondInline, c.expected[2]);
  }
}

TEST_F(GraphicShapesAndQueriesTest, HousingsAtTheEndsOfATube) {
  CActionHistory history;
  CGraphic tube;
  tube.Create(nullptr, nullptr, false);
  // A list of its own in place of the one Create made.
  VECLIST::Destroy(tube.Vecs);
  tube.Vecs = new VECLIST("VEC");
  VEC* start = tube.Vecs->AddVec(VEC(VT_START, 0, 0));
  VEC* end = tube.Vecs->AddVec(VEC(VT_LINE | VT_END, 5, 0));
  // The housing becomes an element of its own, right after the tube's end and at the same point,
  // so the list grows from two to three.
  SetHousingAtTubeEnd(&tube, end, NH_GCUP, false, 7);
  ASSERT_EQ(tube.Vecs->GetCount(), 3);
  VEC* endHousing = tube.Vecs->GetNext(end);
  EXPECT_TRUE(endHousing->IsAttachedPrev());
  EXPECT_EQ(endHousing->GetHousingKind(), NH_GCUP);
  EXPECT_EQ(endHousing->GetHousingValue(), 7u);
  EXPECT_EQ(endHousing->end.x, 5);
  // The housing there takes the new kind; no second one.
  SetHousingAtTubeEnd(&tube, end, NH_QUAD, false, 9);
  EXPECT_EQ(tube.Vecs->GetCount(), 3);
  EXPECT_EQ(endHousing->GetHousingKind(), NH_QUAD);
  // Any other element names the start of its loop.
  SetHousingAtTubeEnd(&tube, start, NH_PK, false, 1);
  ASSERT_EQ(tube.Vecs->GetCount(), 4);
  VEC* startHousing = tube.Vecs->GetFirst();
  // A start housing goes in front of the start element, so the first element of a list need not be
  // the start of a loop.
  EXPECT_TRUE(startHousing->IsAttachedNext());
  EXPECT_EQ(startHousing->GetHousingKind(), NH_PK);
  // Each call is one undo step, including the one that only changed an existing housing.
  EXPECT_EQ(history.GetSize(), 3);
}

TEST(ElementPointsTest, OffsetAndScaleMoveEveryPointOfTheElement) {
  VEC line(VT_LINE, 1, 2);
  VEC arc;
  arc.SetArc(FPOINT(2, 0), FPOINT(1, 0), 3.14159, VT_ARC);
  VEC bezier;
  bezier.SetBezier(FPOINT(1, 1), FPOINT(2, 2), FPOINT(3, 0));
  VEC empty;
  empty.end = FPOINT(1, 1);
  // The last element was given no type, so it has no points to move and its end stays at (1, 1).
  for (VEC* v : {&line, &arc, &bezier, &empty}) v->OffsetPoints(FPOINT(10, 20));
  EXPECT_EQ(line.end, FPOINT(11, 22));
  EXPECT_EQ(arc.end, FPOINT(12, 20));
  EXPECT_EQ(arc.aux, FPOINT(11, 20));
  EXPECT_EQ(bezier.GetCP1(), FPOINT(11, 21));
  EXPECT_EQ(bezier.GetCP2(), FPOINT(12, 22));
  EXPECT_EQ(empty.end, FPOINT(1, 1));
  // Scaling is about the origin: the moved end (13, 20) becomes (6.5, 10).
  bezier.ScalePoints(0.5);
  EXPECT_EQ(bezier.end, FPOINT(6.5f, 10));
  EXPECT_EQ(bezier.GetCP1(), FPOINT(5.5f, 10.5f));
}

TEST_F(GraphicShapesAndQueriesTest, OpenLoopsAndTheDirectRender) {
  EXPECT_FALSE(g.HasOpenLoops());
  g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  EXPECT_FALSE(g.CanRenderDirect());
}

TEST_F(GraphicShapesAndQueriesTest, MirrorTurnsBlendNodesAndLEDModulesOver) {
  // The nodes lie in the graphic's units; its bounds' centre is (3, 20).
  ASSERT_NE(g.Blender, nullptr);
  g.Blender->Kind = 1;
  g.Blender->ControlPoints[0][0] = FPOINT(1, 30);
  g.Blender->ControlPoints[1][0] = FPOINT(2, 10);
  // The nodes are reflected about the bounds' centre: x = 1 becomes 2 * 3 - 1 = 5, and the
  // vertical mirroring below takes y = 30 to 2 * 20 - 30 = 10.
  g.Mirror(true, false, nullptr, false, false);
  EXPECT_FLOAT_EQ(g.Blender->ControlPoints[0][0].x, 5);
  EXPECT_FLOAT_EQ(g.Blender->ControlPoints[0][0].y, 30);
  // No transparency: its nodes stay.
  EXPECT_FLOAT_EQ(g.Blender->ControlPoints[1][0].x, 2);
  g.Blender->Type = 1;
  g.Mirror(false, true, nullptr, false, false);
  EXPECT_FLOAT_EQ(g.Blender->ControlPoints[0][0].y, 10);
  EXPECT_FLOAT_EQ(g.Blender->ControlPoints[1][0].y, 30);

  // An LED letter: its module, facing right at (1, 35), faces left at the
  // mirrored place.
  g.Flags3 |= PF3_LED;
  g.LEDParams.Runs = new CLEDRuns;
  CLEDRun& run = g.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
  CLEDModule module;
  module.x = 1;
  module.y = 35;
  run.AddModule(module);
  const FPOINT centre = g.GetCenterPoint();
  g.Mirror(true, false, nullptr, false, false);
  const CLEDModule& mirrored = *g.LEDParams.Runs->GetAt(0)->Modules[0];
  EXPECT_NEAR(mirrored.x, 2 * centre.x - 1, 1e-4);
  EXPECT_NEAR(mirrored.y, 35, 1e-4);
  // Compared by cosine, since an angle of pi and one of -pi both face left.
  EXPECT_NEAR(std::cos(mirrored.GetAngle()), -1, 1e-6);
}

TEST_F(GraphicShapesAndQueriesTest, ImageSurfaceAndNote) {
  EXPECT_EQ(g.GetImageBitmap(), nullptr);
  // The note is laid out again.
  EXPECT_FALSE(g.RegenNote());
  g.SetNoteText("note", false);
  ASSERT_NE(g.TextNote, nullptr);
  // Cleared so that the flag found below must come from RegenNote.
  g.TextNote->Flags &= ~TN_REGEN;
  EXPECT_TRUE(g.RegenNote());
  EXPECT_TRUE(g.TextNote->Flags & TN_REGEN);
}

// Lives outside the test so that the updater's lambda can reach it without a capture.
int g_panelRefreshes = 0;

TEST_F(GraphicShapesAndQueriesTest, TheStrokeRowRemovesAndHidesTheStroke) {
  CActionHistory history;
  // The deleted row leaves the layers pane: it is asked to refresh.
  SetLayersPanelUpdater([](LayersPanelUpdate what) {
    if (what == LayersPanelUpdate::Refresh) ++g_panelRefreshes;
  });
  g_panelRefreshes = 0;
  CColor6 blue;
  blue.SetRGB(RGB(0, 0, 255));
  g.SetStroke(blue, false, 0);
  CStrokeProp row(&g);
  EXPECT_EQ(row.GetName(), "Stroke");
  EXPECT_TRUE(row.HasSwatch());
  EXPECT_EQ(row.GetSwatchColor(), blue.ToCOLORREF());
  // Off and on again through the hidden-stroke flag.
  EXPECT_TRUE(row.IsOn());
  row.SwitchOff();
  EXPECT_TRUE(g.Flags6 & PF6_HIDE_STROKE);
  EXPECT_FALSE(row.IsOn());
  row.SwitchOn();
  EXPECT_TRUE(row.IsOn());
  // Deleting the row takes the stroke colour away as one undo step.
  row.Delete();
  EXPECT_FALSE(g.HasStrokeColor());
  EXPECT_EQ(g_panelRefreshes, 1);
  EXPECT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_TRUE(g.HasStrokeColor());
  // A row without a graphic does nothing.
  CStrokeProp none(nullptr);
  none.Delete();
  EXPECT_FALSE(none.IsOn());
  // The updater is global and would otherwise stay in force for later tests.
  SetLayersPanelUpdater(nullptr);
}

}  // namespace
