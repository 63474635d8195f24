// Colouring the selection, aligning and spacing members, the drawing order
// and the group commands of the layout editor, each checked against the
// layout it leaves and against one undo step that gives the layout back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bitmaps/DefaultColors.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "effects/DynEffectSettings.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "render/DIBRenderSurface.h"
#include "render/ViewFlags.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// A COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF is red and 0xFF0000
// is blue, the reverse of web notation.
const CColor6 kRed("Red", "", 0x0000FF);
const CColor6 kBlue("Blue", "", 0xFF0000);
const CColor6 kGreen("Green", "", 0x00FF00);

// Tests build a layout from squares, run one command on the editor and read the result back from
// bounds, flags, drawing order and the history. The helpers set links, flags and owners directly,
// without going through editor commands, so the history holds no step from the setup that a test
// would have to subtract.
class ArrangeCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // The editor mapped onto a 200 x 100 pixel surface showing 20 x 10
  // inches, so that window points can be picked; filled squares that a
  // click takes by their fill.
  void MapOntoSurface() {
    // 200 pixels over 20 units and 100 over 10 give 10 pixels per unit on both axes. A failed
    // ASSERT leaves this helper only, not the test that called it, which is why callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(surface_.Create(200, 100, 0, "pick"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor.Setup(setup);
  }
  CGraphic* FilledSquare(const char* name, float x, float y, float side) {
    CGraphic* g = Square(name, x, y, side);
    g->SetFillColor(kGreen, 0);
    g->Type |= EO_PART;
    return g;
  }
  // A member rather than a local of MapOntoSurface, because the editor is set up with this
  // surface's device context and picks points after that helper has returned.
  CDIBRenderSurface surface_;

  // Ownership is set member by member and the group is rebuilt once, after the last one is in, so
  // its bounds are read with the full membership.
  CGroup* GroupOf(std::initializer_list<CBaseGraphic*> members) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* m : members) CBaseGraphic::SetOwner(m, g, false, false);
    g->Rebuild(true);
    return g;
  }
  // Each name is followed by a space, the last one too, so expected strings must end in a space:
  // "A B C ".
  std::string Order() {
    std::string out;
    for (const std::string& name : Names()) out += name + " ";
    return out;
  }
  static float Top(const CBaseGraphic* g) { return g->GetRotatedBounds().top; }
  static float Left(const CBaseGraphic* g) { return g->GetRotatedBounds().left; }
  // A dynamic outline ring n of the letter, switched on with the width.
  CGraphic* Ring(CGraphic* letter, int n, float width) {
    // The on switch is a bit of DynOutline whichever ring is asked for; only the width goes to the
    // ring's own settings. Ring 2 therefore sets DynOutline.Options and DynOutline2.Width.
    if (!letter->Blender) letter->Blender = new CBlender;
    letter->Blender->DynOutline.Options |= 0x1;
    DynEffectSettings* rings[] = {&letter->Blender->DynOutline, &letter->Blender->DynOutline2,
                                  &letter->Blender->DynOutline3};
    // n runs from 1 to 3 and indexes three parallel tables of settings, names and links, which
    // must stay in the same order. For n = 2 they give DynOutline2, "Dynamic Outline 2" and pDO2.
    rings[n - 1]->Width = width;
    const char* names[] = {"Dynamic Outline", "Dynamic Outline 2", "Dynamic Outline 3"};
    CGraphic* ring = Square(names[n - 1], letter->Org.x, letter->Org.y, 1.2f);
    // A ring is tied to its letter in both directions: the flag marks it as a dependant, its own
    // DynOutline.Source points back at the letter, and the letter's pDO pointer leads to the ring.
    ring->Flags5 |= PF5_DYNOUTLINE_DEP;
    if (!ring->Blender) ring->Blender = new CBlender;
    ring->Blender->DynOutline.Source = letter;
    CGraphic** links[] = {&letter->DependantLinks.pDO1, &letter->DependantLinks.pDO2,
                          &letter->DependantLinks.pDO3};
    *links[n - 1] = ring;
    return ring;
  }
};

// ---- Colouring.

TEST_F(ArrangeCommandsTest, TheFlagWordChoosesWhatIsColoured) {
  struct Case {
    const char* what;
    DWORD flags;
    bool fill, stroke;
    int steps;
  };
  const Case cases[] = {
      {"fill", 0x1, true, false, 1},
      {"stroke", 0x2, false, true, 1},
      {"stroke wins over fill", 0x3, false, true, 1},
      {"none of the colour bits: a redraw only", 0x4, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The history is emptied for each case, so the steps column counts the steps of that one call
    // and not a running total.
    history.Clear();
    CGraphic* g = Square(c.what, 1, 1);
    g->SetFillColor(kGreen, 0);
    editor.SelectGraphic(g);
    // With a null graphic the colour goes to the selection. Other tests pass the graphic as the
    // last argument and need no selection.
    editor.SetColor(&kRed, c.flags, nullptr);
    EXPECT_EQ(g->FillColor.Equals(kRed), c.fill);
    EXPECT_EQ(g->GetActiveStrokeRecord().Color.Equals(kRed), c.stroke);
    EXPECT_EQ(history.GetSize(), c.steps);
  }
}

TEST_F(ArrangeCommandsTest, AStrokeOnAPartWithoutWidthGetsTheWidthAndOneUndoTakesBoth) {
  CGraphic* g = Square("A", 1, 1);
  // The width must start at zero, or the 0.05 checked below could not be told from a width the
  // square already had.
  ASSERT_EQ(g->GetActiveStrokeRecord().Width, 0.0f);
  editor.SetColor(&kBlue, 0x2, g);
  EXPECT_TRUE(g->GetActiveStrokeRecord().Color.Equals(kBlue));
  EXPECT_FLOAT_EQ(g->GetActiveStrokeRecord().Width, 0.05f);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  // The colour goes back to not set at all, not to some default colour, and the width returns to
  // zero in the same single step.
  EXPECT_FALSE(g->GetActiveStrokeRecord().Color.IsSet());
  EXPECT_EQ(g->GetActiveStrokeRecord().Width, 0.0f);
}

TEST_F(ArrangeCommandsTest, HiddenStrokesAreOfferedAndYesShowsThem) {
  editor.m_ViewFlags &= ~kViewShowStrokes;
  CGraphic* g = Square("A", 1, 1);
  // The answer has to be queued before the call, since SetColor raises the question and acts on
  // the reply before it returns.
  MessageBoxScript::Push(IDYES);
  editor.SetColor(&kBlue, 0x2, g);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Strokes are currently hidden"), std::string::npos);
  EXPECT_NE(editor.m_ViewFlags & kViewShowStrokes, 0);
}

TEST_F(ArrangeCommandsTest, AnOutlineRingOfALetterRecoloursThatRingOfEveryLetterWithIt) {
  CGraphic* a = Square("A", 0, 0);
  CGraphic* b = Square("B", 2, 0);
  CGraphic* c = Square("C", 4, 0);
  CGraphic* ringA = Ring(a, 2, 0.1f);
  CGraphic* ringB = Ring(b, 2, 0.1f);
  // C has ring 2 built but of no width of its own: it is left alone.
  CGraphic* ringC = Ring(c, 2, 0.0f);
  // B carries two rings, so the test can tell recolouring one ring number from recolouring
  // whatever rings a letter has.
  CGraphic* outerB = Ring(b, 1, 0.1f);
  for (CGraphic* ring : {ringA, ringB, ringC, outerB}) ring->SetFillColor(kGreen, 0);
  GroupOf({a, b, c});
  // Only A's ring is passed in. B's ring 2 follows because it has the same number and a width
  // above zero; C's ring 2 has width 0 and B's ring 1 has another number, so both stay green.
  editor.SetColor(&kRed, 0x1, ringA);
  EXPECT_TRUE(ringA->FillColor.Equals(kRed));
  EXPECT_TRUE(ringB->FillColor.Equals(kRed));
  EXPECT_TRUE(ringC->FillColor.Equals(kGreen));
  EXPECT_TRUE(outerB->FillColor.Equals(kGreen)) << "another ring keeps its colour";
  // The colour is held twice, as the fill of the ring graphic and in the letter's outline
  // settings, and both copies have to change together.
  EXPECT_TRUE(a->Blender->DynOutline2.Color.Equals(kRed));
  EXPECT_TRUE(b->Blender->DynOutline2.Color.Equals(kRed));
  // Two rings and two letters' settings change, yet they form one step, so a single undo turns B's
  // ring green again.
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_TRUE(ringB->FillColor.Equals(kGreen));
}

TEST_F(ArrangeCommandsTest, ANeonTubeWithoutAFillShowsItsLayersColourUntilItGetsOne) {
  CGraphic* tube = Square("Tube", 1, 1);
  tube->Flags |= PF_NEON;
  // A null colour with the fill bit means "no fill". For a neon part that switches on the flag for
  // drawing in the layer's colour, and the real colour set next must clear that flag again.
  editor.SetColor(nullptr, 0x1, tube);
  EXPECT_NE(tube->Flags2 & PF2_FILLWITHLAYERCOLOR, 0u);
  editor.SetColor(&kRed, 0x1, tube);
  EXPECT_EQ(tube->Flags2 & PF2_FILLWITHLAYERCOLOR, 0u);
  EXPECT_TRUE(tube->FillColor.Equals(kRed));
}

TEST_F(ArrangeCommandsTest, TheBackgroundIsOneStepAndItsOwnColourRecordsNothing) {
  // Bit 0x1000 sends the colour to the page background instead of a graphic, so neither a
  // selection nor a part is needed.
  editor.SetColor(&kBlue, 0x1000, nullptr);
  EXPECT_TRUE(editor.GetLayoutPage().Background.Equals(kBlue));
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_EQ(std::string(history.GetCurrentAction()->GetName()), "Change Background Color");
  // Setting the colour the page already has must leave the count at 1; otherwise the undo below
  // would take back a step that changed nothing and the background would stay blue.
  editor.SetColor(&kBlue, 0x1000, nullptr);
  EXPECT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_FALSE(editor.GetLayoutPage().Background.IsSet());
}

TEST_F(ArrangeCommandsTest, AFillWithNothingSelectedOnlySetsTheDefaultFill) {
  CGraphic* g = Square("A", 1, 1);
  g->SetFillColor(kGreen, 0);
  // The green square is in the layout but not selected. It must keep its fill, and the change of
  // the default is not an undoable step.
  editor.SetColor(&kRed, 0x1, nullptr);
  EXPECT_TRUE(DefaultFillColor().Equals(kRed));
  EXPECT_TRUE(g->FillColor.Equals(kGreen));
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(ArrangeCommandsTest, RegistrationMarksAndPartsHeldByOpenDeepCopiesKeepTheirColours) {
  CGraphic* mark = Square("Mark", 1, 1);
  mark->Flags |= PF_REGMARK;
  mark->SetFillColor(kGreen, 0);
  editor.SetColor(&kRed, 0x1, mark);
  EXPECT_TRUE(mark->FillColor.Equals(kGreen));
  CGraphic* held = Square("Held", 2, 2);
  held->SetFillColor(kGreen, 0);
  {
    // The deep copy is open for the length of this block, so SetColor meets a part that is already
    // held. The closing brace ends it before the checks, and the zero step count therefore covers
    // its closing as well.
    COVDeepAction open("Edit", held, false, 0, __LINE__, __FILE__);
    editor.SetColor(&kRed, 0x1, held);
  }
  EXPECT_TRUE(held->FillColor.Equals(kGreen));
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(ArrangeCommandsTest, ColoursOnSingleElementsGiveWayAndComeBackWithUndo) {
  CGraphic* g = Square("Art", 1, 1);
  VEC* first = g->Vecs->GetFirst();
  // Single-element colour takes both marks: VT_NEWCOLOR with a colour on the element, and
  // PF3_COLORVEC on the graphic. The ASSERT below makes sure the setup really counts as colour
  // artwork before the fill is tried.
  first->flags |= VT_NEWCOLOR;
  first->SetColor(0x0000FF);
  g->Flags3 |= PF3_COLORVEC;
  ASSERT_TRUE(g->HasColorVecs());
  editor.SetColor(&kBlue, 0x1, g);
  EXPECT_FALSE(g->HasColorVecs());
  EXPECT_TRUE(g->FillColor.Equals(kBlue));
  history.Undo();
  EXPECT_TRUE(g->HasColorVecs());
}

TEST_F(ArrangeCommandsTest, AColourDroppedOnTheWindowColoursTheGraphicAClickThereWouldSelect) {
  ASSERT_NO_FATAL_FAILURE(MapOntoSurface());
  CGraphic* a = FilledSquare("A", 2, 2, 3);
  CGraphic* b = FilledSquare("B", 10, 2, 3);
  // B covers 10 to 13 by 2 to 5, so (11.5, 3.5) lies inside it and well away from A, which ends at
  // x = 5.
  editor.DropColorAt(kRed, 0x1, editor.RealToWindow(FPOINT(11.5f, 3.5f)));
  EXPECT_TRUE(b->FillColor.Equals(kRed));
  EXPECT_TRUE(a->FillColor.Equals(kGreen));
  // (7, 8) lies in neither square. The drop finds nothing to colour, and the count stays at the 1
  // left by the first drop.
  editor.DropColorAt(kBlue, 0x2, editor.RealToWindow(FPOINT(7, 8)));
  EXPECT_FALSE(a->GetActiveStrokeRecord().Color.IsSet());
  EXPECT_FALSE(b->GetActiveStrokeRecord().Color.IsSet());
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(ArrangeCommandsTest, AClickTakesTheGraphicDrawnLastWhateverTheLastPaintNumbered) {
  ASSERT_NO_FATAL_FAILURE(MapOntoSurface());
  // A counter broken out of a letter lies on the letter's outer loop, later
  // in the list; a partial repaint numbered only the counter, from 1, below
  // the number a full paint gave the outer loop.
  CGraphic* outer = FilledSquare("outer", 2, 2, 6);
  CGraphic* counter = FilledSquare("counter", 4, 4, 2);
  // The numbers contradict the list on purpose: outer has 7 and counter 1, though counter comes
  // later in the list. A pick that trusted them as they stand would return outer.
  outer->ZOrder = 7;
  counter->ZOrder = 1;
  // (5, 5) lies in both squares, 2 to 8 and 4 to 6. The pick also renumbers what it looks at,
  // which the check after it reads: counter's ZOrder is now above outer's.
  EXPECT_EQ(editor.PickAtPoint(editor.RealToWindow(FPOINT(5, 5))), counter);
  EXPECT_GT(counter->ZOrder, outer->ZOrder);
  // Beside the counter only the outer loop is under the click.
  EXPECT_EQ(editor.PickAtPoint(editor.RealToWindow(FPOINT(7, 3))), outer);
}

// A group among the candidates is tried member by member: a member drawn
// above the part under the click wins the pick for its group, also when
// the group's first member lies elsewhere.
TEST_F(ArrangeCommandsTest, AGroupCandidateWinsThroughAnyOfItsMembersUnderTheClick) {
  ASSERT_NO_FATAL_FAILURE(MapOntoSurface());
  // Each square's outline as its last drawing captured it, in window pixels.
  const auto square = [&](const char* name, float x, float y, float side, LONG order) {
    CGraphic* g = FilledSquare(name, x, y, side);
    g->ZOrder = order;
    // The member test reads this cached outline, which has to be filled here because nothing is
    // painted in the test. The first corner is repeated as the fifth point to close the polygon.
    CIntPolygon& outline = g->PolyPolyCache.Get()->AddPolygon();
    for (const FPOINT& corner : {FPOINT(x, y), FPOINT(x + side, y), FPOINT(x + side, y + side),
                                 FPOINT(x, y + side), FPOINT(x, y)})
      outline.Points.push_back(editor.RealToWindow(corner));
    return g;
  };
  CGraphic* below = square("below", 2, 2, 6, 1);
  CGraphic* far = square("far", 14, 2, 2, 2);
  CGraphic* above = square("above", 4, 4, 2, 3);
  // "far" is put in first and covers 14 to 16, away from the click, so a test of the first member
  // alone would miss the group.
  CGroup* group = GroupOf({far, above});
  const std::vector<CBaseGraphic*> candidates{below, group};
  // (5, 5) is inside "below" (2 to 8, order 1) and "above" (4 to 6, order 3). The higher order
  // wins, and the answer is the owning group rather than the member that was hit.
  EXPECT_EQ(editor.LayerSelect(nullptr, FPOINT(5, 5), candidates, false, nullptr, true), group);
  // Beside the group's members the part alone is under the click.
  EXPECT_EQ(editor.LayerSelect(nullptr, FPOINT(3, 7), candidates, false, nullptr, true), below);
}

// ---- Alignment and spacing.

TEST_F(ArrangeCommandsTest, AlignTopOfMembersTakesTheGroupTopFromBeforeTheMove) {
  CGraphic* a = Square("A", 0, 5);
  CGraphic* b = Square("B", 2, 3);
  CGraphic* c = Square("C", 4, 1);
  // B's inline, made from B and selected with the word: it moves with B.
  CGraphic* inline_ = Square("Inline", 2.25f, 3.25f, 0.5f);
  // A graphic counts as made from another when its SourceID equals the other's LinkID. The inline
  // is also a member of the group, so it must not be aligned a second time by its own top.
  b->LinkID = LINKID{5, 6};
  inline_->SourceID = b->LinkID;
  CGroup* word = GroupOf({a, b, c, inline_});
  editor.SelectGraphic(word);
  // The tops are 6, 4 and 2, so the group's top is 6. B rises by 2 and takes its inline from 3.75
  // to 5.75, below the common top; aligned as a member of its own it would stand at 6.
  editor.AlignGroupVert(23251);
  for (CGraphic* g : {a, b, c}) EXPECT_FLOAT_EQ(Top(g), 6);
  EXPECT_FLOAT_EQ(Top(inline_), 5.75f);
  // Already level: nothing moves.
  editor.AlignGroupVert(23251);
  for (CGraphic* g : {a, b, c}) EXPECT_FLOAT_EQ(Top(g), 6);
  // The second call moves nothing but still records a step, which is why two undos are needed to
  // get back to the first layout.
  ASSERT_EQ(history.GetSize(), 2);
  history.Undo();
  history.Undo();
  EXPECT_FLOAT_EQ(Top(b), 4);
  EXPECT_FLOAT_EQ(Top(c), 2);
  EXPECT_FLOAT_EQ(Top(inline_), 3.75f);
}

// Vertical centres: every member's centre goes to the group's centre from
// before the move; a nested group moves its members, and a graphic made
// from a member moves with it.
TEST_F(ArrangeCommandsTest, AlignVerticalCentresMovesPartsNestedGroupsAndWhatIsMadeFromThem) {
  CGraphic* a = Square("A", 0, 5);
  CGraphic* b = Square("B", 2, 1);
  CGraphic* inline_ = Square("Inline", 2.25f, 1.25f, 0.5f);
  b->LinkID = LINKID{5, 6};
  inline_->SourceID = b->LinkID;
  CGraphic* c = Square("C", 4, 2);
  CGraphic* d = Square("D", 6, 3);
  CGroup* pair = GroupOf({c, d});
  CGroup* word = GroupOf({a, b, inline_, pair});
  editor.SelectGraphic(word);
  // B's centre goes from 1.5 to 3.5, a shift of 2 that the inline shares. The pair's centre goes
  // from 3 to 3.5, so C and D each move by 0.5, from 2.5 to 3 and from 3.5 to 4.
  editor.AlignGroupVert(23349);
  // The group spans 1 to 6: its centre is 3.5.
  const auto centre = [](CBaseGraphic* g) {
    const FRECT r = g->GetRotatedBounds();
    return (r.top + r.bottom) / 2;
  };
  EXPECT_FLOAT_EQ(centre(a), 3.5f);
  EXPECT_FLOAT_EQ(centre(b), 3.5f);
  EXPECT_FLOAT_EQ(centre(inline_), 3.5f);
  // The pair spans 2 to 4 and keeps its shape about its new centre.
  EXPECT_FLOAT_EQ(centre(c), 3);
  EXPECT_FLOAT_EQ(centre(d), 4);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_FLOAT_EQ(centre(a), 5.5f);
  EXPECT_FLOAT_EQ(centre(inline_), 1.5f);
  EXPECT_FLOAT_EQ(centre(d), 3.5f);
}

TEST_F(ArrangeCommandsTest, ACharacterGroupDoesNotAlignLeftCentreOrRight) {
  CGraphic* a = Square("A", 0, 0);
  CGraphic* b = Square("B", 3, 2);
  CGroup* chars = GroupOf({a, b});
  // The type bit is what turns the horizontal modes off: the squares differ in x, so any of the
  // three alignments would have to move at least one of them.
  chars->Type |= EO_CHARGROUP;
  editor.SelectGraphic(chars);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    editor.AlignGroupHorz(mode);
    EXPECT_FLOAT_EQ(Left(a), 0);
    EXPECT_FLOAT_EQ(Left(b), 3);
  }
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(ArrangeCommandsTest, AlignToTheLayoutMovesTheObjectFlushWithThePage) {
  // Left and bottom are enough to fix the place, as the square keeps its size. Flush right is 20 -
  // 1 = 19, flush top 10 - 1 = 9, and the centres are (20 - 1) / 2 = 9.5 and (10 - 1) / 2 = 4.5.
  struct Case {
    short command;
    float left, bottom;
  };
  // The page is 20 x 10; the square is 1 x 1 at (3, 2).
  const Case cases[] = {{239, 0, 2},    {241, 19, 2},   {243, 3, 9},      {244, 3, 0},
                        {240, 9.5f, 2}, {242, 3, 4.5f}, {249, 9.5f, 4.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    history.Clear();
    CGraphic* g = Square("A", 3, 2);
    editor.SelectGraphic(g);
    editor.AlignToLayout(c.command);
    EXPECT_FLOAT_EQ(g->GetRotatedBounds().left, c.left);
    EXPECT_FLOAT_EQ(g->GetRotatedBounds().bottom, c.bottom);
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_FLOAT_EQ(g->GetRotatedBounds().left, 3);
    EXPECT_FLOAT_EQ(g->GetRotatedBounds().bottom, 2);
    editor.DeselectObj(false);
  }
}

TEST_F(ArrangeCommandsTest, AlignToARectangleCentresRotatedBoundsAndAnUnknownIdIsAnEmptyStep) {
  CGraphic* a = Square("A", 0, 0);
  CGraphic* b = Square("B", 4, 2, 2);
  CGroup* word = GroupOf({a, b});
  editor.SelectGraphic(word);
  FRECT ref;
  ref.InitLBRT(10, 0, 14, 8);
  // The rectangle's centre is x = 12. Each member is centred by itself, not the group as a block:
  // A, 1 wide, starts at 11.5 and B, 2 wide, at 11.
  editor.AlignToRect(240, ref);
  EXPECT_FLOAT_EQ(Left(a), 11.5f);
  EXPECT_FLOAT_EQ(Left(b), 11);
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().bottom, 0) << "a horizontal centre moves no y";
  // The centre in y is 4, so A, 1 high, gets its bottom at 3.5 and B, 2 high, at 3.
  editor.AlignToRect(23349, ref);
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().bottom, 3.5f);
  EXPECT_FLOAT_EQ(b->GetRotatedBounds().bottom, 3);
  const int steps = history.GetSize();
  // An id that names no alignment still opens and records an "Align" step, though no member moves.
  // Callers that count steps must allow for it.
  editor.AlignToRect(1357, ref);
  EXPECT_EQ(history.GetSize(), steps + 1);
  EXPECT_FLOAT_EQ(Left(a), 11.5f);
  EXPECT_EQ(std::string(history.GetCurrentAction()->GetName()), "Align");
}

TEST_F(ArrangeCommandsTest, SameSpacingSpreadsMembersBetweenTheOuterOnes) {
  // Members 1 high with tops at 10, 9 and 2: gap (9 - 3) / 2 = 3.
  CGraphic* a = Square("A", 0, 9);
  CGraphic* b = Square("B", 0, 8);
  CGraphic* c = Square("C", 0, 1);
  // The members go in as B, C, A, which is not their order from top to bottom. The spacing has to
  // order them by position; A and C, the outer ones, then stay and B alone moves.
  CGroup* column = GroupOf({b, c, a});
  editor.SameSpacing(column, true);
  EXPECT_FLOAT_EQ(Top(a), 10);
  EXPECT_FLOAT_EQ(Top(b), 6);
  EXPECT_FLOAT_EQ(Top(c), 2);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_FLOAT_EQ(Top(b), 9);
}

TEST_F(ArrangeCommandsTest, TextIsSpacedByItsTextVerticallyAndByItsBoundsHorizontally) {
  // B is a text line whose text stands 0.5 high in a box 1 high.
  CGraphic* a = Square("A", 0, 0);
  CGraphic* b = Square("B", 3, 0);
  CGraphic* c = Square("C", 10, 0);
  b->Type |= EO_TEXTLINE;
  b->Size.cy = 0.5f;
  CGroup* row = GroupOf({a, b, c});
  // Measured by its text height instead of its bounds B would still be 1 wide here, so the 0.5 set
  // above plays no part: the gap is (11 - 3) / 2 = 4.
  editor.SameSpacing(row, false);
  // Widths 1 each over 11: gap 4, so B's left lands at 5.
  EXPECT_FLOAT_EQ(Left(b), 5);

  CGraphic* d = Square("D", 20, 9);
  CGraphic* e = Square("E", 20, 5);
  CGraphic* f = Square("F", 20, 0);
  e->Type |= EO_TEXTLINE;
  e->Size.cy = 0.5f;
  CGroup* column = GroupOf({d, e, f});
  // Here the 0.5 counts: (10 - 2.5) / 2 = 3.75. With the box height of 1 the gap would be 3.5 and
  // E's top would land at 5.5 instead of 5.25.
  editor.SameSpacing(column, true);
  // Heights 1, 0.5 and 1 over 10: gap 3.75; E's text top at 9 - 3.75.
  EXPECT_FLOAT_EQ(e->GetTextRotatedBounds().top, 5.25f);
}

// ---- The drawing order.

TEST_F(ArrangeCommandsTest, ARunOfGraphicsStepsByOnePlaceAndKeepsTogether) {
  for (const char* name : {"1", "2", "3", "4", "5", "6", "7"}) Square(name);
  const std::vector<CBaseGraphic*> run{Find("4"), Find("5"), Find("6")};
  struct Case {
    const char* what;
    std::vector<CBaseGraphic*> graphics;
    int direction;
    bool moved;
    const char* order;
  };
  const Case cases[] = {
      {"down", run, 0, true, "1 2 4 5 6 3 7 "},
      {"up", run, 1, true, "1 2 3 4 5 6 7 "},
      {"the first already first", {Find("1"), Find("5")}, 0, false, "1 2 3 4 5 6 7 "},
      {"the last already last", {Find("2"), Find("7")}, 1, false, "1 2 3 4 5 6 7 "},
  };
  // The cases share one layout and must run in this order: "up" starts from the order "down" left
  // and brings it back, and the two refused moves then start from 1 to 7 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    history.Clear();
    // The move is all or nothing. When "1" cannot go further down, "5" stays put as well, the call
    // answers false and no step is recorded.
    EXPECT_EQ(editor.StepGraphicsInOrder(c.graphics, c.direction, true), c.moved);
    EXPECT_EQ(Order(), c.order);
    // A run that moves records one step per graphic, so the run of three leaves 3 steps and not 1.
    EXPECT_EQ(history.GetSize(), c.moved ? static_cast<int>(c.graphics.size()) : 0);
  }
}

TEST_F(ArrangeCommandsTest, OneUpGoesPastALinkedContourAndOneUndoRestoresTheOrder) {
  CGraphic* g = Square("G");
  CGraphic* x = Square("X");
  CGraphic* contour = Square("Contour");
  Square("Y");
  x->LinkID = LINKID{7, 7};
  contour->SourceID = x->LinkID;
  editor.SelectGraphic(g);
  // G must pass X and its contour in one go. A plain swap with the next graphic would give "X G
  // Contour Y " and come between the two.
  EXPECT_EQ(editor.MoveOneStep(true), 1);
  EXPECT_EQ(Order(), "X Contour G Y ");
  history.Undo();
  EXPECT_EQ(Order(), "G X Contour Y ");
}

TEST_F(ArrangeCommandsTest, OneDownFirstPutsThePartsDynamicShadowRightBeforeIt) {
  Square("A");
  CGraphic* source = Square("S");
  source->AssignNewLinkId();
  if (!source->Blender) source->Blender = new CBlender;
  source->Blender->DynShadow.Options |= 0x1;
  // The shadow stands in front of its source, where a step of its own put it.
  CGraphic* shadow = Square("Dynamic Shadow");
  shadow->Flags5 |= PF5_DYNSHADOW_DEP;
  shadow->SourceID = source->LinkID;
  if (!shadow->Blender) shadow->Blender = new CBlender;
  shadow->Blender->DynShadow.Source = source;
  editor.SelectGraphic(source);
  // The list starts as A, S, shadow. Putting the shadow before its source gives A, shadow, S, and
  // the step down then takes both past A. The answer 1 says that the command was handled.
  EXPECT_EQ(editor.OnArrangeCommands(nullptr, 22033, 0), 1);
  // The shadow goes behind its source and the two pass A together.
  EXPECT_EQ(Order(), "Dynamic Shadow S A ");
}

TEST_F(ArrangeCommandsTest, ToTopAcrossLayersAsksAndNoKeepsThePartAtItsLayersTail) {
  CLayerList* layers = GetGlobalLayerList(false);
  // The pointer is taken before the list is reordered, since index 0 belongs to the other layer
  // after MoveToFront.
  CLayer* lower = layers->GetAt(0);
  CLayer* upper = layers->FindLayer("Upper", true);
  ASSERT_NE(upper, nullptr);
  // The first layer of the list is drawn last, in front.
  layers->MoveToFront(upper);
  ASSERT_EQ(layers->GetAt(0), upper);
  CGraphic* p = Square("P", 0, 0, 1, lower);
  Square("Q", 0, 0, 1, lower);
  Square("U", 0, 0, 1, upper);
  editor.SelectGraphic(p);
  // The question comes up because Q and U lie on different layers. "No" still lets P go to the end
  // of the order but keeps it on its own layer, as the two checks below show.
  MessageBoxScript::Push(IDNO);
  editor.MoveToEdge(true);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Multiple layers"), std::string::npos);
  EXPECT_EQ(Order(), "Q U P ");
  EXPECT_EQ(p->GetLayer(), lower);
  history.Undo();
  EXPECT_EQ(Order(), "P Q U ");
}

TEST_F(ArrangeCommandsTest, OneUpOfAGroupAtTheTopLeavesTheCommandToTheChainAndNothingMoves) {
  Square("A");
  CGraphic* b = Square("B");
  CGraphic* c = Square("C");
  editor.SelectGraphic(GroupOf({b, c}));
  // The answer 0 means "not handled", which passes the command on. Dispatching it through the
  // whole chain next shows that no later handler moves the group either.
  EXPECT_EQ(editor.OnArrangeCommands(nullptr, 22032, 0), 0);
  editor.DispatchLayoutCommand(nullptr, 22032, 0);
  EXPECT_EQ(Order(), "A B C ");
  EXPECT_EQ(history.GetSize(), 0);
  // One down moves the group's run and keeps it together.
  EXPECT_EQ(editor.OnArrangeCommands(nullptr, 22033, 0), 1);
  EXPECT_EQ(Order(), "B C A ");
  history.Undo();
  EXPECT_EQ(Order(), "A B C ");
}

// ---- Groups.

TEST_F(ArrangeCommandsTest, UngroupThenUndoGivesTheGroupBackByteForByte) {
  CGraphic* a = Square("A", 0, 0);
  CGraphic* b = Square("B", 3, 1);
  CGroup* word = GroupOf({a, b});
  word->SetName("Word");
  // Comparing the stored bytes covers whatever the group writes about itself, the name set above
  // included, without listing fields here.
  const auto bytes = [](CGroup* g) {
    CArchive ar(CArchive::store);
    g->SerializeState(ar);
    return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
  };
  const std::string before = bytes(word);
  editor.SelectGraphic(word);
  editor.OnArrangeCommands(nullptr, 121, 0);
  EXPECT_EQ(a->OwnerGroup, nullptr);
  EXPECT_EQ(b->OwnerGroup, nullptr);
  history.Undo();
  // The owner is compared by address: undo has to put the same group object back, because pointers
  // such as "word" are still in use.
  EXPECT_EQ(a->OwnerGroup, word);
  EXPECT_EQ(b->OwnerGroup, word);
  EXPECT_EQ(bytes(word), before);
}

TEST_F(ArrangeCommandsTest, SelectSameFillGathersUngroupedMatchesOrSaysThereAreNone) {
  CGraphic* a = Square("A");
  CGraphic* b = Square("B");
  CGraphic* c = Square("C");
  for (CGraphic* g : {a, b}) g->SetFillColor(kRed, 0);
  c->SetFillColor(kBlue, 0);
  editor.SelectGraphic(a);
  editor.OnArrangeCommands(nullptr, 25360, 0);
  // The matches come back as a group that has become the current object, with the graphic that was
  // selected first among its members.
  CGroup* selection = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(selection, nullptr);
  EXPECT_TRUE(selection->Contains(a));
  EXPECT_TRUE(selection->Contains(b));
  EXPECT_FALSE(selection->Contains(c));

  editor.DeselectObj(true);
  editor.SelectGraphic(c);
  editor.OnArrangeCommands(nullptr, 25360, 0);
  // When nothing matches, the selection is dropped as well: C was selected before the command, and
  // afterwards there is no current object.
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().find("No similar objects found."), std::string::npos);
}

TEST_F(ArrangeCommandsTest, DetachLeavesTheDependantAGraphicOfItsOwn) {
  CGraphic* letter = Square("L");
  CGraphic* ring = Ring(letter, 1, 0.1f);
  letter->LinkID = LINKID{3, 4};
  ring->SourceID = letter->LinkID;
  editor.SelectGraphic(letter);
  // Detaching cuts the tie at each end: the ring loses its SourceID and its dependant flag, and
  // the letter loses its pDO1 pointer. One of them left behind would keep the two half linked.
  EXPECT_EQ(editor.DetachSelected(true, false), 1);
  EXPECT_FALSE(ring->SourceID.IsSet());
  EXPECT_EQ(ring->Flags5 & PF5_DYNOUTLINE_DEP, 0u);
  EXPECT_EQ(letter->DependantLinks.pDO1, nullptr);
  history.Undo();
  EXPECT_TRUE(ring->SourceID == letter->LinkID);
}

}  // namespace

namespace {

TEST_F(ArrangeCommandsTest, AnAlignedSelectionStaysASelectionThatEndsWithIt) {
  CGraphic* a = Square("A", 0, 5);
  CGraphic* b = Square("B", 2, 3);
  editor.GroupAll(false, true, false);
  CGroup* selection = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(selection, nullptr);
  editor.AlignGroupVert(23251);
  // A selection of several graphics is itself a group, marked by EO2_SELECTION. Aligning must keep
  // that mark, because it lets DeselectObj dissolve the group; without it A and B would stay owned
  // by a lasting group.
  EXPECT_NE(selection->Type2 & EO2_SELECTION, 0u);
  editor.DeselectObj(true);
  EXPECT_EQ(a->OwnerGroup, nullptr);
  EXPECT_EQ(b->OwnerGroup, nullptr);
}

}  // namespace
