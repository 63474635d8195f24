// The filled drawing (colour batches, open loops, the point and loop
// limits with the thinning of arc chords), the outline drawing (loop
// directions, layer colours in both modes), clip paths of groups and the
// anti-aliased PolyDraw lists, with golden images of a two-colour letter, a
// clipped group and an anti-aliased letter.
#include <cmath>
#include <numbers>
#include <string>

#include "services/resources/ResourceStrings.h"
#include "graphics/groups/Group.h"
#include "layers/LayerList.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "render/OutputRendering.h"
#include "tests/render/PartDrawFixture.h"

namespace {

using namespace partdraw_test;

class PartDrawFillTest : public PartDrawTest {
 protected:
  // A circle of the given number of arcs around (cx, cy).
  static void ArcRing(CGraphic& g, float cx, float cy, float r, int arcs) {
    // The ring starts at angle 0 and runs through negative angles, which is clockwise with y up.
    // With 4 arcs the first would end at -90 degrees, on (cx, cy - r).
    g.AddVector(VEC(VT_START, cx + r, cy), false, false, true);
    const double step = 2 * std::numbers::pi / arcs;
    for (int i = 1; i <= arcs; ++i) {
      const double a = -step * i;
      VEC arc;
      arc.SetArc(FPOINT(static_cast<float>(cx + r * std::cos(a)),
                        static_cast<float>(cy + r * std::sin(a))),
                 FPOINT(cx, cy), -step, VT_ARC | (i == arcs ? VT_END : 0));
      // The cosine and sine of a full turn, rounded to float, can miss the start by a last bit, so
      // the last arc ends on the very point the ring began with and the loop is closed.
      if (i == arcs) arc.end = FPOINT(cx + r, cy);
      g.AddVector(arc, false, false, true);
    }
  }
  // The filled drawing with a brush of the colour selected, as the drawing
  // with colour does it.
  int Fill(CGraphic& g, COLORREF brushColour) {
    HDC dc = surface.GetMemDC();
    HBRUSH brush = CreateSolidBrush(brushColour);
    HGDIOBJ old = SelectObject(dc, brush);
    const int result = g.DrawFilled(dc);
    // The old brush goes back before DeleteObject, since GDI does not delete a brush that is still
    // selected into a device context.
    SelectObject(dc, old);
    DeleteObject(brush);
    return result;
  }
  bool IsWhite(int x, int y) { return Pixel(x, y) == kWhite; }
};

TEST_F(PartDrawFillTest, TwoColoursFillEachBatchInItsOwnBrush) {
  CGraphic& g = Make();
  g.AddRectLoop(2, 8, 8, 2);
  // The colour change is an element of the vector list: the loop before it takes the graphic's own
  // red, the loop after it green. The squares end at x 8 and start at x 12, so pixel 100, world x
  // 10, stays white.
  VEC change(VT_NEWCOLOR, 10, 5);
  change.SetColor(kGreen);
  g.AddVector(change, false, false, true);
  g.AddRectLoop(12, 8, 18, 2);
  Done(g);
  g.FillColor.SetFromCOLORREF(kRed, true);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(Pixel(50, 50), kRed);
  EXPECT_EQ(Pixel(150, 50), kGreen);
  EXPECT_TRUE(IsWhite(100, 50));
}

TEST_F(PartDrawFillTest, OpenLoopsAreStrokedOrFilledAsTheSettingSays) {
  for (int fillOpen : {0, 1}) {
    surface.FillPixels(0xFFFFFFFF);
    ScopedGlobal setting(Globals.FillOpenLoops, fillOpen);
    CGraphic& g = Make();
    g.AddRectLoop(2, 8, 8, 2);
    // An open V from (10, 2) up to (14, 8) and down to (18, 2).
    g.AddVector(VEC(VT_START, 10, 2), false, false, true);
    g.AddVector(VEC(VT_LINE, 14, 8), false, false, true);
    g.AddVector(VEC(VT_LINE | VT_END, 18, 2), false, false, true);
    Done(g);
    g.FillColor.SetFromCOLORREF(kRed, true);
    ASSERT_EQ(Draw(g), 1);
    EXPECT_EQ(Pixel(50, 50), kRed) << fillOpen;
    // Inside the V's triangle.
    EXPECT_EQ(Pixel(140, 70), fillOpen ? kRed : kWhite) << fillOpen;
    // On its left leg, stroked in the fill colour when not filled.
    if (!fillOpen) {
      // World (12, 5), halfway between (10, 2) and (14, 8).
      EXPECT_EQ(Pixel(120, 50), kRed);
    }
  }
}

TEST_F(PartDrawFillTest, ChordsFillUpToTheLimitAndAreThinnedBeyondIt) {
  struct Case {
    int arcs;
    bool thinned;
  } cases[] = {{56, false}, {2800, true}};
  for (const Case& c : cases) {
    surface.FillPixels(0xFFFFFFFF);
    CGraphic& g = Make();
    ArcRing(g, 10, 5, 4, c.arcs);
    Done(g);
    g.FillColor.SetFromCOLORREF(kRed, true);
    // Every arc cut into its most chords.
    g.Regenerate_A(0, 1e-9f, 0, true);
    const int nodes = g.PLNodes->GetCount();
    // This proves that each case reached the size it is meant for: 56 arcs must give more than
    // 20000 nodes, over 357 an arc, and 2800 arcs more than kMaxFillPoints.
    ASSERT_GT(nodes, c.thinned ? kMaxFillPoints : 20000) << c.arcs;
    EXPECT_EQ(Fill(g, kRed), 1) << c.arcs;
    EXPECT_EQ(Pixel(100, 50), kRed) << c.arcs;
    if (c.thinned)
      EXPECT_LT(g.PLNodes->GetCount(), kDeresTargetNodes);
    else
      EXPECT_EQ(g.PLNodes->GetCount(), nodes);
  }
}

TEST_F(PartDrawFillTest, TooManyLoopsThatCannotBeThinnedAreOutlinedWithAHint) {
  CGraphic& g = Make();
  g.AddRectLoop(1, 9, 9, 1);
  // One big loop and kMaxFillLoops small ones make one loop more than the limit.
  for (int i = 1; i < kMaxFillLoops + 1; ++i) {
    const int column = i % 80;
    const int row = i / 80;
    const float x = 11 + static_cast<float>(column) * 0.1f;
    const float y = 1 + static_cast<float>(row) * 0.05f;
    // The small squares lie in rows of 80, 0.1 apart across and 0.05 up, and are 0.03 wide, so
    // none touch. For i = 81 column and row are both 1 and the square starts at (11.1, 1.05).
    // Straight sides have no arc chords to thin.
    g.AddRectLoop(x, y + 0.03f, x + 0.03f, y);
  }
  Done(g);
  g.FillColor.SetFromCOLORREF(kRed, true);
  g.Regenerate_A(0, 0, 0, true);
  EXPECT_EQ(Fill(g, kRed), 0);
  EXPECT_TRUE(IsWhite(50, 50));  // not filled
  EXPECT_EQ(Pixel(10, 50), 0u);  // outlined in black
  // Through the engine the draw counts as failed.
  g.Type |= EO_REGEN;
  EXPECT_EQ(Draw(g), 0);
  char text[202];
  LoadResString(7317, text, sizeof text);
  EXPECT_NE(std::string(text).find("maximum is 9998"), std::string::npos) << text;
}

TEST_F(PartDrawFillTest, LoopDirectionsShowInBlueAndRed) {
  CGraphic& g = Make();
  g.AddRectLoop(2, 8, 8, 2);  // clockwise
  // Counter-clockwise inside it.
  Polygon(g, {FPOINT(4, 4), FPOINT(6, 4), FPOINT(6, 6), FPOINT(4, 6)});
  Done(g);
  host.view = kViewShowStrokes;
  ASSERT_EQ(Draw(g, DE_SHOWLOOPDIRS), 1);
  // Pixel x 20 is the left side of the outer loop and x 40 that of the inner one, so blue marks
  // clockwise and red counter-clockwise. Without the flag both are black.
  EXPECT_EQ(Pixel(20, 50), kBlue);
  EXPECT_EQ(Pixel(40, 50), kRed);
  surface.FillPixels(0xFFFFFFFF);
  g.Type |= EO_REGEN;
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(Pixel(20, 50), 0u);
  EXPECT_EQ(Pixel(40, 50), 0u);
}

TEST_F(PartDrawFillTest, LayerColoursStayPerGraphicInBothOutlineModes) {
  CLayer* red = FindGlobalLayer("Red outlines", true);
  CLayer* blue = FindGlobalLayer("Blue outlines", true);
  CColor6 c;
  c.InitFromCOLORREF(kRed);
  red->SetColor(c);
  c.InitFromCOLORREF(kBlue);
  blue->SetColor(c);
  red->SetFlag(LF_COLOR, true);
  blue->SetFlag(LF_COLOR, true);
  CGraphic& a = Make();
  a.AddRectLoop(2, 8, 8, 2);
  Done(a);
  a.LayerID = red->GetId();
  CGraphic& b = Make();
  b.AddRectLoop(12, 8, 18, 2);
  Done(b);
  b.LayerID = blue->GetId();
  host.view = kViewShowStrokes;
  for (int mode : {0, 1}) {
    surface.FillPixels(0xFFFFFFFF);
    ScopedGlobal plus(Globals.StandardPlusMode, mode);
    a.Type |= EO_REGEN;
    b.Type |= EO_REGEN;
    ASSERT_EQ(Draw(a), 1);
    ASSERT_EQ(Draw(b), 1);
    // Anti-aliased lines may share their pixel with the white beside them:
    // the colour's own channel stays strongest.
    const COLORREF left = Pixel(20, 50);
    const COLORREF right = Pixel(120, 50);
    EXPECT_NE(left, kWhite) << mode;
    EXPECT_NE(right, kWhite) << mode;
    EXPECT_GT(GetRValue(left), GetBValue(left)) << mode;
    EXPECT_GT(GetBValue(right), GetRValue(right)) << mode;
  }
}

TEST_F(PartDrawFillTest, ContourCutsAreDottedOrHiddenAndOutlinesCanBeSwitchedOff) {
  host.view = kViewShowStrokes;
  CGraphic& g = Make();
  g.AddRectLoop(2, 8, 8, 2);
  Done(g);
  g.Stroke.Color.SetFromCOLORREF(kGreen, true);
  g.Flags4 |= PF4_CONTOURCUTPATH;
  g.Regenerate_A(0, 0, 0, true);
  ASSERT_EQ(g.DrawOutlinedEx(surface.GetMemDC(), 0, 1), 1);
  // Dotted in the stroke colour down the left side.
  int green = 0, white = 0;
  // The left side runs from pixel 20 to 80, and rows 21 to 78 leave out the corners. Dots and gaps
  // must each fill more than 10 of these 58 pixels.
  for (int y = 21; y < 79; ++y) {
    green += Pixel(20, y) == kGreen;
    white += Pixel(20, y) == kWhite;
  }
  EXPECT_GT(green, 10);
  EXPECT_GT(white, 10);
  surface.FillPixels(0xFFFFFFFF);
  g.Flags4 |= PF4_HIDECONTOUR;
  // The return values differ: a hidden contour gives 0, while a graphic with PF2_NOOUTLINEDRAW
  // gives 1 although it leaves no mark either.
  EXPECT_EQ(g.DrawOutlinedEx(surface.GetMemDC(), 0, 1), 0);
  EXPECT_TRUE(IsWhite(20, 50));
  g.Flags4 &= ~(PF4_HIDECONTOUR | PF4_CONTOURCUTPATH);
  g.Flags2 |= PF2_NOOUTLINEDRAW;
  EXPECT_EQ(g.DrawOutlinedEx(surface.GetMemDC(), 0, 1), 1);
  EXPECT_TRUE(IsWhite(20, 50));
}

TEST_F(PartDrawFillTest, NeonLayersPrintWideAndBlackOnAPrintPass) {
  CLayer* neon = FindGlobalLayer("Neon Tubes", true);
  CColor6 c;
  c.InitFromCOLORREF(kRed);
  neon->SetColor(c);
  neon->SetFlag(LF_COLOR, true);
  CGraphic& g = Make();
  g.AddRectLoop(2, 8, 8, 2);
  Done(g);
  g.LayerID = neon->GetId();
  g.Regenerate_A(0, 0, 0, true);
  struct Case {
    bool printing;
    int pass;
    int width;
    COLORREF colour;
  } cases[] = {{false, 1, 1, kRed}, {true, 1, 3, 0}, {true, 0, 1, 0}};
  // The wide line needs both printing and pass 1, while black needs printing alone. Off the
  // printer pass 1 changes nothing, and the layer's red is drawn one pixel wide.
  ScopedGlobal wide(Globals.WideLineWidth, 3);
  for (const Case& k : cases) {
    surface.FillPixels(0xFFFFFFFF);
    g_bPrinting = k.printing;
    SetPrintPassValue(k.pass);
    g.DrawOutlinedEx(surface.GetMemDC(), 0, 1);
    // These two globals have no scope object here, so they are reset before the check and not left
    // set for the next pass or test.
    g_bPrinting = false;
    SetPrintPassValue(0);
    int across = 0;
    for (int x = 15; x < 26; ++x) across += Pixel(x, 50) == k.colour;
    EXPECT_EQ(across, k.width) << k.printing << k.pass;
  }
}

TEST_F(PartDrawFillTest, BezierNodesEndExactlyOnTheirElement) {
  CGraphic& g = Make();
  g.AddVector(VEC(VT_START, 2, 2), false, false, true);
  VEC curve;
  curve.SetBezier(FPOINT(4, 8), FPOINT(8, 8), FPOINT(10, 2.0001f));
  curve.flags |= VT_END;
  g.AddVector(curve, false, false, true);
  Done(g);
  g.Regenerate_A(0, 0, 0, true);
  // Regenerate_A has already filled the list; once emptied, it holds the nodes of the one call
  // below.
  g.PLNodes->RemoveAll();
  GENNODE* last = nullptr;
  g.AddBezierNodes(FPOINT(2, 2), curve, &last, 7);
  const std::vector<GENNODE> nodes = Nodes(g);
  // Three nodes come first, the third with VT_END, then the seven asked for, which carry
  // VT_EMF_BEZIER together with VT_LINE and no VT_END.
  ASSERT_EQ(nodes.size(), 7u + 3u);
  EXPECT_TRUE(nodes[2].flags & VT_END);
  EXPECT_TRUE(nodes[2].flags & VT_EMF_BEZIER);
  for (std::size_t i = 3; i < nodes.size(); ++i) {
    EXPECT_FALSE(nodes[i].flags & VT_END) << i;
    EXPECT_EQ(nodes[i].flags & (VT_EMF_BEZIER | VT_LINE), VT_EMF_BEZIER | VT_LINE) << i;
  }
  ASSERT_NE(last, nullptr);
  // The comparison is with the curve's own end point: one worked out from the curve's formula
  // could differ from 2.0001f in the last bits.
  EXPECT_EQ(last->pt, FPOINT(10, 2.0001f));
  EXPECT_EQ(nodes.back().pt, FPOINT(10, 2.0001f));
}

// ---- Clip paths: a group of a filled graphic and clip-path members.
class PartDrawClipTest : public PartDrawFillTest {
 protected:
  void SetUp() override {
    PartDrawFillTest::SetUp();
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    // Without this the clip paths are not applied, as the end of the first clip test shows.
    editor.SetHasClipGroups(true);
  }
  void TearDown() override {
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    PartDrawFillTest::TearDown();
  }
  // A graphic of the editor without fill or stroke.
  CGraphic& Emplace() {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &host, false);
    g->Editor = &host;
    g->FillColor = CColor6();
    g->Stroke.Init();
    for (STROKE& s : g->Strokes) s.Init();
    g->Flags3 &= ~PF3_STROKEFIRST;
    return *g;
  }
  CGraphic& Part(float l, float t, float r, float b, COLORREF fill) {
    CGraphic& g = Emplace();
    g.AddRectLoop(l, t, r, b);
    Done(g);
    // White here means no fill at all, so a clip path made with kWhite paints nothing of its own
    // over the member.
    if (fill != kWhite) g.FillColor.SetFromCOLORREF(fill, true);
    return g;
  }
  CGroup* Group(std::initializer_list<CBaseGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CBaseGraphic* m : members) CBaseGraphic::SetOwner(m, group, false, false);
    group->Rebuild(true);
    return group;
  }
  void DrawAll(std::initializer_list<CGraphic*> graphics) {
    for (CGraphic* g : graphics) {
      g->Type |= EO_REGEN;
      Draw(*g);
    }
  }
  CPartEditor editor;
};

// Clip A covers x 2 to 12 and clip B x 8 to 18, so they overlap from 8 to 12. Pixel 100 is x 10;
// pixels 50, 150 and 10 are x 5, 15 and 1.
TEST_F(PartDrawClipTest, TwoClipPathsShowTheirMemberOnlyWhereBothOverlap) {
  CGraphic& member = Part(1, 9, 19, 1, kRed);
  CGraphic& clipA = Part(2, 8, 12, 2, kWhite);
  CGraphic& clipB = Part(8, 8, 18, 2, kWhite);
  clipA.SetClipPath(true);
  clipB.SetClipPath(true);
  Group({&member, &clipA, &clipB});
  DrawAll({&member, &clipA, &clipB});
  EXPECT_EQ(Pixel(100, 50), kRed);  // inside both
  EXPECT_TRUE(IsWhite(50, 50));     // inside A only
  EXPECT_TRUE(IsWhite(150, 50));    // inside B only
  EXPECT_TRUE(IsWhite(10, 50));     // outside both

  // Nothing is clipped while the layout has no clipping group.
  surface.FillPixels(0xFFFFFFFF);
  editor.SetHasClipGroups(false);
  DrawAll({&member});
  EXPECT_EQ(Pixel(50, 50), kRed);
}

TEST_F(PartDrawClipTest, ADisabledClipPathNeitherClipsNorHides) {
  CGraphic& member = Part(1, 9, 19, 1, kRed);
  // The clip path covers x 8 to 12 and has a fill of its own: disabled, it is drawn as an ordinary
  // green graphic over the red member, which shows in full beside it.
  CGraphic& clip = Part(8, 8, 12, 2, kGreen);
  clip.SetClipPath(true);
  clip.Type2 |= EO2_CLIP_PATH_DISABLED;
  Group({&member, &clip});
  DrawAll({&member, &clip});
  EXPECT_EQ(Pixel(50, 50), kRed);
  EXPECT_EQ(Pixel(100, 50), kGreen);
}

TEST_F(PartDrawClipTest, ATemporarySelectionIsNotClipped) {
  CGraphic& member = Part(1, 9, 19, 1, kRed);
  CGraphic& clip = Part(8, 8, 12, 2, kWhite);
  clip.SetClipPath(true);
  CGroup* selection = Group({&member, &clip});
  selection->Type2 |= EO2_SELECTION;
  EXPECT_EQ(member.FindClipPaths(), nullptr);
  DrawAll({&member});
  EXPECT_EQ(Pixel(50, 50), kRed);
  EXPECT_EQ(Pixel(100, 50), kRed);
}

// ---- Anti-aliased PolyDraw lists.
class PartDrawAATest : public PartDrawTest {
 protected:
  Gdiplus::Pen pen{Gdiplus::Color(0, 0, 0), 6.0f};
};

TEST_F(PartDrawAATest, AFigureBackAtItsStartClosesAtTheNextMoveTo) {
  pen.SetLineJoin(Gdiplus::LineJoinMiter);
  // A square back at its start, then another figure; and one that stops
  // short of its start.
  const Gdiplus::PointF closed[] = {{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}, {90, 90}};
  const BYTE closedTypes[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_MOVETO};
  // The fifth point equals the first, and the PT_MOVETO after it ends the figure, which is when it
  // is closed. The mitred join of the 6 pixel stroke then fills the corner at (20, 20) out to (17,
  // 17).
  PolyDrawStrokeAA(surface.GetMemDC(), closed, closedTypes, &pen, 6);
  const Gdiplus::PointF open[] = {{120, 20}, {160, 20}, {160, 60}, {120, 60}, {120, 21}};
  const BYTE openTypes[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO};
  // This figure stops at (120, 21), one pixel short, so it stays open and the stroke of neither
  // end reaches the corner at (118, 17).
  PolyDrawStrokeAA(surface.GetMemDC(), open, openTypes, &pen, 5);
  // The mitred corner at the start is there only for the closed figure.
  EXPECT_EQ(Pixel(18, 18), 0u);
  EXPECT_EQ(Pixel(118, 17), kWhite);
}

TEST_F(PartDrawAATest, MoveToWithCloseFlagStartsAFigureAndShortBeziersAreSkipped) {
  const Gdiplus::PointF points[] = {{20, 50}, {80, 50}, {90, 10}, {100, 10}, {100, 90}};
  // Type 7 starts at (20, 50); the Bezier at the second last point has
  // no two points after it and adds nothing; the last line, from (90, 10),
  // still draws.
  const BYTE types[] = {PT_MOVETO | PT_CLOSEFIGURE, PT_LINETO, PT_LINETO, PT_BEZIERTO, PT_LINETO};
  PolyDrawStrokeAA(surface.GetMemDC(), points, types, &pen, 5);
  EXPECT_EQ(Pixel(50, 50), 0u);
  // The line from (90, 10) to (100, 90) passes x 95 at y 50. Had the skipped Bezier moved the
  // current point to (100, 10), the line would run down x 100, its stroke from 97 to 103, and this
  // pixel would be white.
  EXPECT_EQ(Pixel(95, 50), 0u);
}

TEST_F(PartDrawAATest, EmptyListsDrawNothingAndWindingContextsStillFillAlternate) {
  const CColor6 red(nullptr, nullptr, kRed);
  PolyDrawFillAA(surface.GetMemDC(), nullptr, nullptr, red, 0, &pen, false);
  for (int x = 0; x < kW; x += 7) EXPECT_EQ(Pixel(x, 50), kWhite);
  // Two squares of the same direction, one inside the other.
  const Gdiplus::PointF points[] = {{20, 10}, {180, 10}, {180, 90}, {20, 90},
                                    {60, 30}, {140, 30}, {140, 70}, {60, 70}};
  const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                        PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  // Both squares run the same way, so winding would count 2 inside the inner one and fill it;
  // alternate filling meets two edges, an even number, and leaves it white.
  SetPolyFillMode(surface.GetMemDC(), WINDING);
  PolyDrawFillAA(surface.GetMemDC(), points, types, red, 8, nullptr, false);
  EXPECT_EQ(Pixel(40, 50), kRed);
  EXPECT_EQ(Pixel(100, 50), kWhite);
}

// ---- Golden images of this drawing.
class PartDrawFillGoldenTest : public PartDrawClipTest {};

TEST_F(PartDrawFillGoldenTest, TwoColourLetter) {
  CGraphic& g = Make();
  OneArcCircle(g, 6, 5, 4);
  // Circles of radius 4 and 2.5 around the same centre make a ring. Pixel 92 is 3.2 units from the
  // centre, between the two.
  g.AddCircleLoop(6, 5, 2.5f);
  VEC change(VT_NEWCOLOR, 12, 5);
  change.SetColor(0x002080F0);
  g.AddVector(change, false, false, true);
  g.AddVector(VEC(VT_START, 12, 1), false, false, true);
  g.AddVector(VEC(VT_LINE, 12, 9), false, false, true);
  g.AddVector(VEC(VT_LINE, 18, 9), false, false, true);
  g.AddVector(VEC(VT_LINE, 18, 7.5f), false, false, true);
  g.AddVector(VEC(VT_LINE, 13.5f, 7.5f), false, false, true);
  g.AddVector(VEC(VT_LINE, 13.5f, 1), false, false, true);
  // The last line returns to (12, 1), so the L is a closed loop and its fill does not depend on
  // FillOpenLoops.
  g.AddVector(VEC(VT_LINE | VT_END, 12, 1), false, false, true);
  Done(g);
  g.FillColor.SetFromCOLORREF(0x00206BD0, true);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(Pixel(60 + 32, 50), 0x00206BD0u);
  EXPECT_EQ(Pixel(127, 50), 0x002080F0u);
  Check("two-colour-letter");
}

TEST_F(PartDrawFillGoldenTest, ClippedGroup) {
  CGraphic& member = Part(1, 9, 19, 1, 0x0030A030);
  CGraphic& star = Emplace();
  std::vector<FPOINT> points;
  for (int i = 0; i < 10; ++i) {
    const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
    // The radii alternate between 4.5 and 2, 36 degrees apart from the top: i = 0 gives (10, 9.5)
    // and i = 1 about (8.8, 6.6).
    const double r = i % 2 ? 2 : 4.5;
    points.emplace_back(static_cast<float>(10 + r * std::cos(a)),
                        static_cast<float>(5 + r * std::sin(a)));
  }
  Polygon(star, points);
  Done(star);
  star.SetClipPath(true);
  CGraphic& disc = Emplace();
  OneArcCircle(disc, 12, 5, 3.5f);
  Done(disc);
  disc.SetClipPath(true);
  Group({&member, &star, &disc});
  DrawAll({&member, &star, &disc});
  // Pixel 110 is x 11, one unit from the star's centre at 10 and one from the disc's at 12, so it
  // is in both. Pixel 20 is x 2, inside the member but outside the two clips.
  EXPECT_EQ(Pixel(110, 50), 0x0030A030u);
  EXPECT_TRUE(IsWhite(20, 50));
  Check("clipped-group");
}

TEST_F(PartDrawFillGoldenTest, AntiAliasedLetter) {
  ScopedGlobal plus(Globals.StandardPlusMode, 1);
  CGraphic& g = Make();
  OneArcCircle(g, 10, 5, 4);
  g.AddCircleLoop(10, 5, 2.5f);
  Done(g);
  g.FillColor.SetFromCOLORREF(0x00206BD0, true);
  g.Stroke.Color.SetFromCOLORREF(0x00402010, true);
  // A width of 0.2 is 2 pixels, one to each side of the outline, so pixel 132, at 3.2 units from
  // the centre and between radii 2.5 and 4, shows the plain fill.
  g.Stroke.Width = 0.2f;
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(Pixel(100 + 32, 50), 0x00206BD0u);
  EXPECT_EQ(Pixel(100, 50), kWhite);
  Check("anti-aliased-letter");
}

}  // namespace
