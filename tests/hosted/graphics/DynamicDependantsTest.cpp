// The dependants of dynamic effects on a layout of square outlines: how a
// dependant finds its source, which graphics follow a source, their place
// in the drawing order, what deleting one switches off (each undone and
// redone as one step), an outline change undone and redone with its rings
// rebuilt, and the rebuild of the outline rings, bevel pieces
// and weld, in parallel and one after the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "effects/DynOutline.h"
#include "effects/DynOutlineAction.h"
#include "geometry/veclist.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/ShapeNotation.h"

namespace {

using NameList = std::vector<std::string>;

// The helpers write the link fields directly, so a test can set up a dependant without an update
// having built it. Such a dependant knows its source, but the source's DependantLinks stay as they
// were; a test that needs them fills them itself or calls an update.
class DynamicDependantsTest : public BareLayoutEditorTest {
 protected:
  // A source with its dynamic outline on and three ring widths.
  CGraphic* OutlinedSource(float w1, float w2, float w3) {
    CGraphic* source = Square("source", 2, 2, 4);
    // The id has to exist before Dependant runs, because that copies LinkID into the new graphic's
    // SourceID.
    source->AssignNewLinkId();
    source->Blender->DynOutline.Options = 1;
    source->Blender->DynOutline.Width = w1;
    source->Blender->DynOutline2.Width = w2;
    source->Blender->DynOutline3.Width = w3;
    return source;
  }
  // A dependant of the kind, tied to the source through its settings.
  CGraphic* Dependant(const char* name, DWORD kind, CGraphic* source) {
    // The kind is a bit mask: two bits set two Source pointers, and 0 sets neither flag nor
    // pointer, leaving just the tie by SourceID.
    CGraphic* g = Square(name);
    g->Flags5 |= kind;
    g->SourceID = source->LinkID;
    if (kind & PF5_DYNOUTLINE_DEP) g->Blender->DynOutline.Source = source;
    if (kind & PF5_DYNSHADOW_DEP) g->Blender->DynShadow.Source = source;
    if (kind & PF5_BEVEL_DEP) g->Blender->Bevel.Source = source;
    return g;
  }
  // The graphic is compared by address and not read, so the question can be asked about one that
  // was deleted. The lookup goes through the name, so names in a layout must be unique for the
  // answer to hold.
  bool Present(const CGraphic* g) {
    for (const std::string& n : Names())
      if (Find(n.c_str()) == g) return true;
    return false;
  }
  // Rings count from 1 here, while the tables of the tests count from 0; callers pass n + 1.
  float Width(CGraphic* source, int ring) { return DynOutlineRing(*source, ring)->Width; }

  // Held by pointer so that a test with several cases can start each with an empty history and
  // count its steps from zero.
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

TEST_F(DynamicDependantsTest, EffectSourceTakesTheFirstKindBitWhileOrSelfPassesNullOn) {
  CGraphic* source = OutlinedSource(0.1f, 0, 0);
  CGraphic* both = Dependant("Bevel Highlight", PF5_BEVEL_DEP | PF5_DYNOUTLINE_DEP, source);
  // The outline's source stays set while the bevel's is cleared. GetEffectSource settles on the
  // bevel bit and returns its null without trying the outline; GetEffectSourceOrSelf goes on past
  // that null and finds the source through the outline.
  both->Blender->Bevel.Source = nullptr;
  EXPECT_EQ(CGraphic::GetEffectSource(both), nullptr);
  EXPECT_EQ(both->GetEffectSourceOrSelf(), source);
  CGraphic* shadow = Dependant("Dynamic Shadow", PF5_DYNSHADOW_DEP, source);
  EXPECT_EQ(CGraphic::GetEffectSource(shadow), source);
  CGraphic* plain = Square("plain");
  EXPECT_EQ(CGraphic::GetEffectSource(plain), nullptr);
  // With no kind bit there is nothing to go on to, so the graphic itself is the answer.
  EXPECT_EQ(plain->GetEffectSourceOrSelf(), plain);
  EXPECT_EQ(CGraphic::GetEffectSource(nullptr), nullptr);
}

TEST_F(DynamicDependantsTest, HiddenDependants) {
  CGraphic* source = OutlinedSource(0.1f, 0.1f, 0);
  CGraphic* ring1 = Dependant("Dynamic Outline", PF5_DYNOUTLINE_DEP, source);
  CGraphic* ring2 = Dependant("Dynamic Outline 2", PF5_DYNOUTLINE_DEP, source);
  // No update runs in this test, so the source's links to its rings are set by hand.
  source->DependantLinks.pDO1 = ring1;
  source->DependantLinks.pDO2 = ring2;
  EXPECT_FALSE(CBaseGraphic::IsHidden(ring1));
  // Bit 25 of the source's Type2 without bit 26 hides its dependants; with
  // both they show.
  source->Type2 |= 0x02000000;
  EXPECT_TRUE(CBaseGraphic::IsHidden(ring1));
  source->Type2 |= 0x04000000;
  EXPECT_FALSE(CBaseGraphic::IsHidden(ring1));
  // A bevel piece hides with PF6_HIDE_BEVEL on its source.
  CGraphic* highlight = Dependant("Bevel Highlight", PF5_BEVEL_DEP, source);
  // The source still has bits 25 and 26 both set, which leaves its dependants visible, so
  // PF6_HIDE_BEVEL alone accounts for the change that follows.
  EXPECT_FALSE(CBaseGraphic::IsHidden(highlight));
  source->Flags6 |= PF6_HIDE_BEVEL;
  EXPECT_TRUE(CBaseGraphic::IsHidden(highlight));
  // A null graphic counts as hidden, so a caller may ask before it has checked the pointer.
  EXPECT_TRUE(CBaseGraphic::IsHidden(nullptr));
}

TEST_F(DynamicDependantsTest, AllDynDepsAddsEachGraphicOnce) {
  CGraphic* source = OutlinedSource(0.1f, 0, 0);
  CGraphic* ring = Dependant("Dynamic Outline", PF5_DYNOUTLINE_DEP, source);
  // Linked by id but no dynamic dependant: not collected.
  CGraphic* linked = Square("linked");
  linked->SourceID = source->LinkID;
  CGraphic* contour = Square("group contour");
  contour->ContourGroupID = 77;
  CGraphics deps;
  // The third argument puts the source itself at the head of the list, which makes two with the
  // ring.
  EXPECT_EQ(source->CollectDynDeps(deps, 0, true, nullptr), 2);
  EXPECT_EQ(deps.GetAt(0), source);
  EXPECT_EQ(deps.GetAt(1), ring);
  // Again, with the group's contour: nothing twice.
  EXPECT_EQ(source->GetAllDynDeps(deps, 77, 1, 0), 3);
  EXPECT_EQ(deps.GetAt(2), contour);
  // The excluded graphic is left out.
  CGraphics without;
  // With false the source stays out, and the ring is the excluded graphic, so nothing remains. The
  // square that merely shares the link id does not count here either.
  EXPECT_EQ(source->CollectDynDeps(without, 0, false, ring), 0);
  (void)linked;
}

TEST_F(DynamicDependantsTest, RestackingPutsRingsAndShadowBeforeAndBevelsAfter) {
  struct Case {
    const char* what;
    bool outline, shadow, bevel;
    NameList expected;
  } cases[] = {
      {"a shadow only moves only the shadow",
       false,
       true,
       false,
       {"Dynamic Outline 3", "Bevel Highlight", "other", "Dynamic Outline", "Dynamic Shadow",
        "source", "Dynamic Outline 2", "Bevel Shadow"}},
      {"everything",
       true,
       true,
       true,
       {"other", "Dynamic Outline 3", "Dynamic Outline 2", "Dynamic Outline", "Dynamic Shadow",
        "source", "Bevel Highlight", "Bevel Shadow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The squares of the previous case must be gone before the next are made, or Find could return
    // an old one of the same name and Names would list both sets.
    editor.DeleteAllData();
    editor.CreateLists();
    CGraphic* source = OutlinedSource(0.1f, 0.1f, 0.1f);
    CGraphic* ring3 = Dependant("Dynamic Outline 3", PF5_DYNOUTLINE_DEP, source);
    Dependant("Bevel Highlight", PF5_BEVEL_DEP, source);
    Square("other");
    Dependant("Dynamic Outline", PF5_DYNOUTLINE_DEP, source);
    Dependant("Dynamic Outline 2", PF5_DYNOUTLINE_DEP, source);
    Dependant("Dynamic Shadow", PF5_DYNSHADOW_DEP, source);
    Dependant("Bevel Shadow", PF5_BEVEL_DEP, source);
    // These moves scatter the graphics into the order Dynamic Outline 3, Bevel Highlight, other,
    // Dynamic Outline, Dynamic Shadow, source, Dynamic Outline 2, Bevel Shadow. The shadow then
    // already lies directly before its source, so with the shadow alone switched on this order has
    // to survive.
    editor.MoveGraphicBefore(ring3, Find("Bevel Highlight"));
    editor.MoveGraphicAfter(source, Find("Dynamic Shadow"));
    editor.MoveGraphicAfter(Find("Dynamic Outline 2"), source);
    editor.MoveGraphicAfter(Find("Dynamic Shadow"), Find("Dynamic Outline"));
    // All six dependants exist in both cases; the switches on the source decide which of them are
    // restacked. With everything on they gather round the source, which leaves "other" lowest.
    source->Blender->DynOutline.Options = c.outline ? 1 : 0;
    source->Blender->DynShadow.Options = c.shadow ? 1 : 0;
    source->Blender->Bevel.Options = c.bevel ? 1 : 0;
    source->RestackDependants();
    EXPECT_EQ(Names(), c.expected);
  }
}

TEST_F(DynamicDependantsTest, DeletingDependantsSwitchesTheirPartOffAsOneStep) {
  // In the first case the other two rings still have widths, so the outline stays on. In the
  // second no width is left once ring 1 is zeroed, and the outline goes off as well. In the third
  // the name matches but the kind bit is missing, so the source must stay untouched.
  struct Case {
    const char* what;
    const char* deleted;
    DWORD kind;
    float widths[3];
    // After the delete: the three widths and whether the outline is on.
    float after[3];
    bool outlineOn;
  } cases[] = {
      {"ring 2 of three",
       "Dynamic Outline 2",
       PF5_DYNOUTLINE_DEP,
       {0.1f, 0.2f, 0.3f},
       {0.1f, 0, 0.3f},
       true},
      {"the last ring with a width",
       "Dynamic Outline",
       PF5_DYNOUTLINE_DEP,
       {0.1f, 0, 0},
       {0, 0, 0},
       false},
      {"named as a ring without the kind bit",
       "Dynamic Outline",
       0,
       {0.1f, 0, 0},
       {0.1f, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.DeleteAllData();
    editor.CreateLists();
    // A fresh history makes the count of one below refer to this case's delete alone.
    history = std::make_unique<CActionHistory>();
    CGraphic* source = OutlinedSource(c.widths[0], c.widths[1], c.widths[2]);
    CGraphic* deleted = Dependant(c.deleted, c.kind, source);
    // Dependant sets no pointer for kind 0. Setting it here leaves the missing bit as the sole
    // difference from a real ring in how the graphic is tied to its source.
    if (!c.kind) deleted->Blender->DynOutline.Source = source;
    editor.DeletePart(deleted, true, true, false, false);
    EXPECT_FALSE(Present(deleted));
    for (int n = 0; n < 3; ++n) EXPECT_FLOAT_EQ(Width(source, n + 1), c.after[n]);
    EXPECT_EQ(source->Blender->DynOutline.IsOn(), c.outlineOn);
    // Removing the graphic and changing the source's settings share one step, so a single undo
    // brings back both.
    EXPECT_EQ(history->GetSize(), 1);
    history->Undo();
    // Undo puts back the same object, not a copy, since Present compares addresses; pointers held
    // across the delete can be used again.
    EXPECT_TRUE(Present(deleted));
    for (int n = 0; n < 3; ++n) EXPECT_FLOAT_EQ(Width(source, n + 1), c.widths[n]);
    EXPECT_TRUE(source->Blender->DynOutline.IsOn());
    if (c.kind) {
      // The way back from the dependant to its source has to be restored too, or GetEffectSource
      // would find nothing after an undo.
      EXPECT_EQ(deleted->Blender->DynOutline.Source, source);
    }
    history->Redo();
    EXPECT_FALSE(Present(deleted));
    EXPECT_EQ(source->Blender->DynOutline.IsOn(), c.outlineOn);
  }
}

TEST_F(DynamicDependantsTest, DeletingTheDynamicShadowSwitchesItOffUntilUndone) {
  CGraphic* source = OutlinedSource(0, 0, 0);
  source->Blender->DynShadow.Options = 1;
  source->Blender->DynShadow.Width = 0.5f;
  CGraphic* shadow = Dependant("Dynamic Shadow", PF5_DYNSHADOW_DEP, source);
  editor.DeletePart(shadow, true, true, false, false);
  EXPECT_FALSE(source->Blender->DynShadow.IsOn());
  // The width is cleared along with the switch, so undo has two values to put back: the switch and
  // 0.5.
  EXPECT_EQ(source->Blender->DynShadow.Width, 0);
  history->Undo();
  EXPECT_TRUE(source->Blender->DynShadow.IsOn());
  EXPECT_EQ(source->Blender->DynShadow.Width, 0.5f);
  EXPECT_TRUE(Present(shadow));
  history->Redo();
  EXPECT_FALSE(source->Blender->DynShadow.IsOn());
}

TEST_F(DynamicDependantsTest, OutlineRingsAreBuiltKeptAndRemoved) {
  CGraphic* source = OutlinedSource(0.25f, 0.25f, 0.25f);
  Square("other");
  source->UpdateDynamicOutline(false);
  // The outermost ring is drawn first, so each smaller ring and then the source cover the middle
  // of the one before.
  EXPECT_EQ(Names(), (NameList{"Dynamic Outline 3", "Dynamic Outline 2", "Dynamic Outline",
                               "source", "other"}));
  CGraphic* ring1 = source->DependantLinks.pDO1;
  ASSERT_NE(ring1, nullptr);
  EXPECT_EQ(CGraphic::GetEffectSource(ring1), source);
  EXPECT_EQ(ring1->SourceID, source->LinkID);
  // Ring n lies n units (a quarter of the source's 4) outside the source.
  const FRECT r3 = source->DependantLinks.pDO3->GetRotatedBounds();
  EXPECT_NEAR(r3.left, 2 - 3, 1e-3);
  EXPECT_NEAR(r3.right, 6 + 3, 1e-3);
  const LINKID kept = ring1->LinkID;
  // One ring left: the outer two go; the first keeps its identity.
  source->Blender->DynOutline2.Width = 0;
  // Ring 3 still has its width of 0.25, yet it goes too: a width of zero ends the series, so 0.25,
  // 0, 0.25 gives one ring.
  source->UpdateDynamicOutline(false);
  EXPECT_EQ(Names(), (NameList{"Dynamic Outline", "source", "other"}));
  // The ring is updated in place. Both its address and its link id hold, so whatever refers to it
  // by either still finds it.
  EXPECT_EQ(source->DependantLinks.pDO1, ring1);
  EXPECT_EQ(ring1->LinkID, kept);
  EXPECT_EQ(source->DependantLinks.pDO2, nullptr);
  // Switched off: every ring goes.
  source->Blender->DynOutline.Options = 0;
  source->UpdateDynamicOutline(false);
  EXPECT_EQ(Names(), (NameList{"source", "other"}));
  EXPECT_EQ(source->DependantLinks.pDO1, nullptr);
}

TEST_F(DynamicDependantsTest, UndoAndRedoOfAnOutlineChangeRebuildTheRingsTheyPutBack) {
  CGraphic* source = OutlinedSource(0.25f, 0.25f, 0.25f);
  source->UpdateDynamicOutline(false);
  ASSERT_EQ(Names(),
            (NameList{"Dynamic Outline 3", "Dynamic Outline 2", "Dynamic Outline", "source"}));
  // The action is created before the width changes and committed after the rings are updated, so
  // it spans the state on both sides of the change. The test does not delete it; after Commit it
  // shows up as the one step in the history.
  auto* action = new CDynOutlineAction(source, "Dyn Outline Change");
  source->Blender->DynOutline2.Width = 0;
  source->UpdateDynamicOutline(false);
  action->Commit();
  ASSERT_EQ(Names(), (NameList{"Dynamic Outline", "source"}));
  ASSERT_EQ(history->GetSize(), 1);

  // The test calls no update after the undo or the redo, so the rings that appear or vanish are
  // the work of the action itself.
  history->Undo();
  EXPECT_EQ(Names(),
            (NameList{"Dynamic Outline 3", "Dynamic Outline 2", "Dynamic Outline", "source"}));
  ASSERT_NE(source->DependantLinks.pDO3, nullptr);
  // Checking the edge shows that ring 3 has its shape back and not just its name: three steps of
  // 0.25 times 4 move the left edge from 2 to -1.
  EXPECT_NEAR(source->DependantLinks.pDO3->GetRotatedBounds().left, 2 - 3, 1e-3);
  history->Redo();
  EXPECT_EQ(Names(), (NameList{"Dynamic Outline", "source"}));
  EXPECT_EQ(source->DependantLinks.pDO2, nullptr);
}

// The dependants of a rebuild, each as its name, place and vectors.
std::vector<std::string> Describe(BareLayoutEditorTest& test, CPartEditor& editor) {
  std::vector<std::string> out;
  // A null position starts the walk; GetNextGraphic moves it on and returns null after the last
  // graphic, which ends the loop.
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    std::string line = g->Name;
    const FRECT r = g->GetRotatedBounds();
    char text[160];
    // Three decimals keep tiny rounding differences from mattering in most cases. For the vectors
    // just the count is compared, and a graphic without a list counts as 0.
    std::snprintf(text, sizeof text, " %.3f %.3f %.3f %.3f %d", r.left, r.bottom, r.right, r.top,
                  g->Vecs ? g->Vecs->GetCount() : 0);
    out.push_back(line + text);
  }
  (void)test;
  return out;
}

TEST_F(DynamicDependantsTest, ParallelTopJobsGiveWhatTheSerialRebuildGives) {
  std::vector<std::string> results[2];
  for (int parallel = 0; parallel < 2; ++parallel) {
    SCOPED_TRACE(parallel ? "parallel" : "serial");
    // The setting is put back at the end of each pass, so a failed assertion cannot leave it
    // changed for later tests.
    ScopedGlobal mt(Globals.MTDynsTop, parallel);
    editor.DeleteAllData();
    editor.CreateLists();
    // Two letters: an L and an outline square, each with rings and a bevel.
    for (int letter = 0; letter < 2; ++letter) {
      CGraphic* source = OutlinedSource(0.1f, 0.05f, 0);
      if (letter == 0) {
        source->ClearVectors();
        source->SetName("L");
        // ClearVectors may leave no list at all, and AddShape needs one to write into.
        if (!source->Vecs) source->Vecs = new VECLIST("VEC");
        AddShape(*source->Vecs, "S 0,0 L 0,5 L 1,5 L 1,1 L 3,1 L 3,0 L 0,0 E");
        // The bounds still describe the square until they are worked out again from the L.
        source->CalcBoundsFromVectors();
      }
      source->Org = FPOINT(10.0f * letter, 0);
      source->Blender->Bevel.Options = 1;
      source->Blender->Bevel.Width = 0.05f;
      source->Blender->Bevel.Shift = 0.05f;
      source->Blender->DynShadow.Options = 1;
      source->Blender->DynShadow.Width = 0.02f;
      source->RebuildDynamicEffects(false);
      EXPECT_NE(source->DependantLinks.pDBH, nullptr);
      // This one is an assertion because the next check reads through the pointer.
      ASSERT_NE(source->DependantLinks.pDBS, nullptr);
      // The shifted copy was cut out of the inset outline.
      EXPECT_GT(source->DependantLinks.pDBS->Vecs->GetCount(), source->Vecs->GetCount());
      EXPECT_NE(source->DependantLinks.pDO2, nullptr);
    }
    results[parallel] = Describe(*this, editor);
  }
  // The lists are compared entry by entry, so the drawing order has to match as well as the
  // shapes.
  EXPECT_EQ(results[0], results[1]);
  // Each letter: its shadow, two rings, the letter, its highlight and
  // bevel shadow.
  EXPECT_EQ(results[0].size(), 12u);
}

TEST_F(DynamicDependantsTest, CombinedOutlinesAndRingJobsGiveTheSameRings) {
  struct Case {
    const char* what;
    float widths[3];
    bool combined;
    NameList names;
    float lefts[3];  // the left edge of ring 1, 2, 3
  };
  // The source's left edge is at 2 and each width of 0.25 adds one unit. Three separate rings end
  // at 1, 0 and -1. Combined, two widths make one ring at 0, and with three the first stays at 1
  // while the outer two merge into one at -1. Edges listed for rings that are not built are not
  // read.
  const Case cases[] = {
      {"one", {0.25f, 0, 0.25f}, false, {"Dynamic Outline", "source"}, {1, 0, 0}},
      {"two combined", {0.25f, 0.25f, 0}, true, {"Dynamic Outline", "source"}, {0, 0, 0}},
      {"three",
       {0.25f, 0.25f, 0.25f},
       false,
       {"Dynamic Outline 3", "Dynamic Outline 2", "Dynamic Outline", "source"},
       {1, 0, -1}},
      {"three combined",
       {0.25f, 0.25f, 0.25f},
       true,
       {"Dynamic Outline 2", "Dynamic Outline", "source"},
       {1, -1, 0}},
  };
  for (const Case& c : cases) {
    for (int jobs = 0; jobs < 2; ++jobs) {
      SCOPED_TRACE(std::string(c.what) + (jobs ? " with jobs" : " inline"));
      ScopedGlobal mt(Globals.MTDyns, jobs);
      editor.DeleteAllData();
      editor.CreateLists();
      CGraphic* source = OutlinedSource(c.widths[0], c.widths[1], c.widths[2]);
      // The bit is added to the options, because plain assignment would clear the 1 that switches
      // the outline on.
      if (c.combined) source->Blender->DynOutline.Options |= 0x4;
      source->UpdateDynamicOutline(false);
      EXPECT_EQ(Names(), c.names);
      CGraphic* rings[3] = {source->DependantLinks.pDO1, source->DependantLinks.pDO2,
                            source->DependantLinks.pDO3};
      for (int n = 0; n < 3; ++n) {
        // The source is one of the names, so the number of rings is one less. For "three combined"
        // that is 3 - 1 = 2: rings 1 and 2 must exist and the link to ring 3 must be null.
        const bool built = n < static_cast<int>(c.names.size()) - 1;
        ASSERT_EQ(rings[n] != nullptr, built) << n;
        if (built) {
          EXPECT_NEAR(rings[n]->GetRotatedBounds().left, c.lefts[n], 1e-3) << n;
        }
      }
      // The lowest dependant is marked.
      EXPECT_TRUE(Find(c.names[0].c_str())->Flags5 & 0x40000000);
    }
  }
}

TEST_F(DynamicDependantsTest, RingsKeepTheirLookOrTakeTheRememberedOne) {
  CGraphic* source = OutlinedSource(0.25f, 0, 0);
  CColor6 blue;
  blue.SetRGB(RGB(0, 0, 255));
  source->SetStroke(blue, false, 0);
  source->UpdateDynamicOutline(false);
  CGraphic* ring = source->DependantLinks.pDO1;
  ASSERT_NE(ring, nullptr);
  // A new ring without a colour of its own is neither filled nor stroked.
  EXPECT_FALSE(ring->GetFillColor().IsSet());
  // The source has a blue stroke at this point, so this also shows that a new ring does not
  // inherit it.
  EXPECT_FALSE(ring->GetActiveStrokeRecord().IsSet());
  // The user recolours the ring and strokes it: the look stays, the stroke
  // follows the source's scale, and the source remembers it.
  CColor6 red;
  red.SetRGB(RGB(255, 0, 0));
  ring->SetFillColor(red, 0);
  ring->SetStroke(blue, false, 0);
  // Set before the source is scaled by 2, so the update has to turn 0.1 into 0.2.
  ring->GetActiveStrokeRecord().Width = 0.1f;
  source->scale = 2;
  source->UpdateDynamicOutline(false);
  EXPECT_EQ(source->DependantLinks.pDO1, ring);
  EXPECT_EQ(ring->GetFillRGB(), red.ToCOLORREF() & 0xFFFFFF);
  EXPECT_FLOAT_EQ(ring->GetActiveStrokeRecord().Width, 0.2f);
  // Entry 0 of the remembered colours and strokes belongs to ring 1, and the stroke is remembered
  // at its scaled width.
  EXPECT_EQ(source->Appearance.Colors[0].ToCOLORREF(), red.ToCOLORREF());
  EXPECT_FLOAT_EQ(source->Appearance.Strokes[0].Width, 0.2f);
  // Restored from a stored state, the source gives the ring that look back.
  ring->SetFillColor(blue, 0);
  ring->GetActiveStrokeRecord().Width = 0.5f;
  // The flag reverses the direction of the copy. Without it the update would take the ring's blue
  // and 0.5 as the user's new look and remember those instead.
  source->RestoreOutlineLooks = 1;
  source->UpdateDynamicOutline(false);
  EXPECT_EQ(ring->GetFillRGB(), red.ToCOLORREF() & 0xFFFFFF);
  // The remembered 0.2 is used as it stands; scaling it again would give 0.4.
  EXPECT_FLOAT_EQ(ring->GetActiveStrokeRecord().Width, 0.2f);
  // The flag works for one update, after which changes to the ring are remembered again.
  EXPECT_EQ(source->RestoreOutlineLooks, 0);
  EXPECT_FLOAT_EQ(source->Blender->DynOutline.ScaleRatio, ring->scale / source->scale);
}

TEST_F(DynamicDependantsTest, BevelColoursOpacitiesAndShadowSwitchComeFromTheRecord) {
  CGraphic* source = OutlinedSource(0, 0, 0);
  // A reference, so the later changes go straight into the source's own settings.
  DynEffectSettings& bevel = source->Blender->Bevel;
  bevel.Options = 1;
  bevel.Width = 0.05f;
  bevel.Shift = 0.05f;
  CColor6 green;
  green.SetRGB(RGB(0, 255, 0));
  bevel.ShadowColor = green;
  bevel.HighlightOpacity = 0.5f;
  bevel.ShadowOpacity = 0.25f;
  bevel.Feather = 0.1f;
  source->UpdateEasyBevel(false);
  CGraphic* highlight = source->DependantLinks.pDBH;
  CGraphic* shadow = source->DependantLinks.pDBS;
  ASSERT_NE(highlight, nullptr);
  ASSERT_NE(shadow, nullptr);
  // The record sets no highlight colour in this test, and white is what the highlight falls back
  // to.
  EXPECT_EQ(highlight->GetFillRGB(), RGB(255, 255, 255));
  EXPECT_EQ(shadow->GetFillRGB(), RGB(0, 255, 0));
  EXPECT_FLOAT_EQ(highlight->Blender->Transparency, 0.5f);
  // The record holds opacity and the piece holds transparency, so 0.25 becomes 1 - 0.25 = 0.75.
  // The highlight's 0.5 would look the same either way, which makes this the telling value.
  EXPECT_FLOAT_EQ(shadow->Blender->Transparency, 0.75f);
  EXPECT_FLOAT_EQ(shadow->Blender->GetFeather(), 0.1f);
  // Plain colours win over the record's; without the shadow switch the
  // shadow piece goes.
  bevel.Options |= 0x2;
  bevel.ShadowOn = 0;
  source->UpdateEasyBevel(false);
  EXPECT_EQ(highlight->GetFillRGB(), RGB(255, 255, 255));
  // The shadow piece is gone from here on, so the pointer taken earlier must not be read again.
  EXPECT_EQ(source->DependantLinks.pDBS, nullptr);
  EXPECT_EQ(Names(), (NameList{"source", "Bevel Highlight"}));
}

}  // namespace
