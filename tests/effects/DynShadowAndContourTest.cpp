// The dynamic shadow and the dynamic contour of a square on a bare layout:
// the settings switched on and off with undo, the shadow's shape, place
// and identity across rebuilds, the contour's holes, paint, place and
// registration id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "effects/DynContour.h"
#include "effects/DynShadow.h"
#include "effects/GroupContourQueue.h"
#include "geometry/veclist.h"
#include "graphics/groups/Group.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/ShapeNotation.h"

namespace {

class DynShadowAndContourTest : public BareLayoutEditorTest {
 protected:
  // A square of side 4 at (2, 2): its effect size is 4.
  CGraphic* Source(const char* name = "source") {
    CGraphic* g = Square(name, 2, 2, 4);
    g->AssignNewLinkId();
    return g;
  }
  CGraphic* ShadowOn(CGraphic* g, DWORD options = 1) {
    g->Blender->DynShadow.Options = options;
    g->Blender->DynShadow.Width = 0.01f;
    return g;
  }
  static FRECT Box(CGraphic* g) { return g->GetRotatedBounds(); }
  static int Loops(CGraphic* g) {
    int n = 0;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
      if (v->flags & VT_END) ++n;
    return n;
  }

  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

TEST_F(DynShadowAndContourTest, SwitchingTheShadowOnTakesTheDefaultsAndUndoesInOneStep) {
  struct Case {
    int stored;
    DWORD expected;  // the option bits 0xE after switching on
  };
  // Absent, the setting gives rounded corners; 10 is relief and mitred.
  for (const Case& c : {Case{4, 0x4}, Case{10, 0xA}}) {
    SCOPED_TRACE(c.stored);
    ScopedGlobal stored(Globals.DynShadowFlags, c.stored);
    editor.DeleteAllData();
    editor.CreateLists();
    history = std::make_unique<CActionHistory>();
    CGraphic* g = Source();
    const DynEffectSettings off = g->Blender->DynShadow;
    ApplyDynShadowSettings(g, off, true, true, "Dyn Shadow Change");
    const DynEffectSettings& on = g->Blender->DynShadow;
    EXPECT_TRUE(on.IsOn());
    EXPECT_EQ(on.Options & 0xE, c.expected);
    EXPECT_FLOAT_EQ(on.Width, 0.01f);
    EXPECT_FLOAT_EQ(on.OffsetX, 0.07f);
    EXPECT_FLOAT_EQ(on.OffsetY, -0.07f);
    EXPECT_FLOAT_EQ(DynShadowAmountLength(*g), 0.04f);
    g->UpdateDynamicShadow(false);
    ASSERT_NE(Find("Dynamic Shadow"), nullptr);
    EXPECT_EQ(history->GetSize(), 1);
    // Off again with its own step: the shadow graphic goes at once.
    ApplyDynShadowSettings(g, g->Blender->DynShadow, false, true, "Dyn Shadow Change");
    EXPECT_EQ(Find("Dynamic Shadow"), nullptr);
    EXPECT_EQ(g->DependantLinks.pDSH, nullptr);
    history->Undo();
    EXPECT_TRUE(g->Blender->DynShadow.IsOn());
    history->Undo();
    EXPECT_FALSE(g->Blender->DynShadow.IsOn());
    history->Redo();
    EXPECT_TRUE(g->Blender->DynShadow.IsOn());
    EXPECT_FLOAT_EQ(g->Blender->DynShadow.Width, 0.01f);
  }
}

TEST_F(DynShadowAndContourTest, TheShadowIsTheGrownOutlineJoinedWithItsMovedCopy) {
  // Spread 0.04, shift (0.28, -0.28) on the square 2..6.
  struct Case {
    const char* what;
    DWORD options;
    float rotation;
    FRECT expected;  // left, top, right, bottom
  };
  FRECT plain;
  plain.left = 1.96f, plain.top = 6.04f, plain.right = 6.32f, plain.bottom = 1.68f;
  // With relief only the part of the moved copy outside the grown square.
  FRECT relief;
  relief.left = 2.24f, relief.top = 5.76f, relief.right = 6.32f, relief.bottom = 1.68f;
  // Turned a quarter to the left, the shift points up and to the right.
  FRECT turned;
  turned.left = 1.96f, turned.top = 6.32f, turned.right = 6.32f, turned.bottom = 1.96f;
  const Case cases[] = {
      {"plain", 1, 0, plain}, {"relief", 1 | 0x2, 0, relief}, {"turned", 1, 1.570796327f, turned}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.DeleteAllData();
    editor.CreateLists();
    CGraphic* g = ShadowOn(Source(), c.options);
    if (c.rotation != 0) {
      g->RotateAbout(g->GetCenter(true), c.rotation);
    }
    g->UpdateDynamicShadow(false);
    CGraphic* shadow = Find("Dynamic Shadow");
    ASSERT_NE(shadow, nullptr);
    const FRECT r = Box(shadow);
    EXPECT_NEAR(r.left, c.expected.left, 0.01);
    EXPECT_NEAR(r.top, c.expected.top, 0.01);
    EXPECT_NEAR(r.right, c.expected.right, 0.01);
    EXPECT_NEAR(r.bottom, c.expected.bottom, 0.01);
    EXPECT_TRUE(shadow->Flags5 & PF5_DYNSHADOW_DEP);
    EXPECT_EQ(shadow->SourceID, g->LinkID);
    EXPECT_EQ(shadow->Blender->DynShadow.Source, g);
    EXPECT_FALSE(shadow->Blender->DynShadow.IsOn());
    EXPECT_EQ(g->DependantLinks.pDSH, shadow);
    // The shadow graphic itself takes no settings.
    ApplyDynShadowSettings(shadow, g->Blender->DynShadow, true, false, "x");
    EXPECT_FALSE(shadow->Blender->DynShadow.IsOn());
  }
}

TEST_F(DynShadowAndContourTest, TheShadowKeepsItsIdentityAndLiesBeneathTheRings) {
  CGraphic* g = ShadowOn(Source());
  g->Blender->DynOutline.Options = 1;
  g->Blender->DynOutline.Width = 0.05f;
  Square("other");
  g->RebuildDynamicEffects(false);
  const std::vector<std::string> order = {"Dynamic Shadow", "Dynamic Outline", "source", "other"};
  EXPECT_EQ(Names(), order);
  CGraphic* shadow = Find("Dynamic Shadow");
  ASSERT_NE(shadow, nullptr);
  // Beyond the ring (0.2) by the spread: 2 - 0.24.
  EXPECT_NEAR(Box(shadow).left, 1.76, 0.01);
  const LINKID id = shadow->LinkID;
  g->RebuildDynamicEffects(false);
  EXPECT_EQ(Find("Dynamic Shadow"), shadow);
  EXPECT_EQ(shadow->LinkID, id);
  EXPECT_EQ(Names(), order);
  // Once it is the lowest dependant found, it carries the mark alone.
  EXPECT_TRUE(shadow->Flags5 & 0x40000000);
  EXPECT_FALSE(Find("Dynamic Outline")->Flags5 & 0x40000000);
  // Switched off, the next rebuild removes it.
  g->Blender->DynShadow.Options &= ~1u;
  g->UpdateDynamicShadow(false);
  EXPECT_EQ(Find("Dynamic Shadow"), nullptr);
  EXPECT_EQ(g->DependantLinks.pDSH, nullptr);
}

TEST_F(DynShadowAndContourTest, TheContourDropsHolesUnlessKeptAndIsACutPath) {
  for (DWORD keep : {0u, 0x2u}) {
    SCOPED_TRACE(keep);
    editor.DeleteAllData();
    editor.CreateLists();
    // An O: the square with a square hole.
    CGraphic* g = Source("O");
    g->ClearVectors();
    if (!g->Vecs) g->Vecs = new VECLIST("VEC");
    AddShape(*g->Vecs, "S 0,0 L 0,4 L 4,4 L 4,0 L 0,0 E S 1,1 L 3,1 L 3,3 L 1,3 L 1,1 E");
    g->CalcBoundsFromVectors();
    Square("above", 20, 20);
    DynEffectSettings settings;
    settings.Options = keep;
    settings.Width = 0.5f;
    ApplyDynContourSettings(g, settings, true, false, false, "Dynamic Contour");
    CGraphic* contour = Find("Dynamic Contour");
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(Loops(contour), keep ? 2 : 1);
    const FRECT r = Box(contour);
    EXPECT_NEAR(r.left, 1.5, 0.01);
    EXPECT_NEAR(r.top, 6.5, 0.01);
    EXPECT_TRUE(contour->Flags4 & PF4_CONTOURCUTPATH);
    EXPECT_TRUE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
    EXPECT_TRUE(contour->Type2 & EO2_NOEDIT);
    EXPECT_EQ(contour->Blender->DynContour.Source, g);
    EXPECT_TRUE(g->Blender->DynContour.Options & 0x8);
    // Not painted, it lies directly above its source.
    EXPECT_EQ(Names(), (std::vector<std::string>{"O", "Dynamic Contour", "above"}));
    EXPECT_FALSE(contour->GetActiveStrokeRecord().IsSet());
  }
}

TEST_F(DynShadowAndContourTest, APaintedContourLiesBeneathTheDependantsUnlessItIsInside) {
  struct Case {
    const char* what;
    float offset;
    DWORD options;
    std::vector<std::string> order;
    bool stroked;
    bool filled;
  };
  const Case cases[] = {
      {"outside", 0.5f, 0, {"Dynamic Contour", "Dynamic Shadow", "source"}, true, true},
      {"no fill", 0.5f, 0x80, {"Dynamic Contour", "Dynamic Shadow", "source"}, true, false},
      {"inside", -0.5f, 0, {"Dynamic Shadow", "source", "Dynamic Contour"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.DeleteAllData();
    editor.CreateLists();
    CGraphic* g = ShadowOn(Source());
    g->UpdateDynamicShadow(false);
    CColor6 red;
    red.SetRGB(RGB(255, 0, 0));
    DynEffectSettings settings;
    settings.Options = c.options;
    settings.Width = c.offset;
    settings.StrokeWidth = 0.1f;
    settings.Color = red;
    ApplyDynContourSettings(g, settings, true, false, false, "Dynamic Contour");
    CGraphic* contour = Find("Dynamic Contour");
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(contour->GetActiveStrokeRecord().IsSet(), c.stroked);
    EXPECT_EQ(contour->GetFillColor().IsSet(), c.filled);
    if (c.offset > 0) {
      // Around the shadow too: its bottom right corner is 6.32, 1.68.
      const FRECT r = Box(contour);
      EXPECT_NEAR(r.right, 6.82, 0.02);
      EXPECT_NEAR(r.bottom, 1.18, 0.02);
    }
  }
}

TEST_F(DynShadowAndContourTest, ContourSwitchedOffWithUndoAndMadeStatic) {
  CGraphic* g = Source();
  DynEffectSettings settings;
  settings.Width = 0.25f;
  ApplyDynContourSettings(g, settings, true, true, false, "Dynamic Contour");
  ASSERT_NE(Find("Dynamic Contour"), nullptr);
  RemoveDynContour(g);
  EXPECT_EQ(Find("Dynamic Contour"), nullptr);
  EXPECT_FALSE(g->Blender->DynContour.IsOn());
  EXPECT_EQ(history->GetSize(), 2);
  history->Undo();
  EXPECT_TRUE(g->Blender->DynContour.IsOn());
  CGraphic* contour = Find("Dynamic Contour");
  ASSERT_NE(contour, nullptr);
  EXPECT_FLOAT_EQ(DynContourOffset(*g), 0.25f);
  history->Redo();
  EXPECT_EQ(Find("Dynamic Contour"), nullptr);
  // A group contour made static is a plain cut path of another name.
  CGraphic* group = Square("Dynamic Group Contour");
  group->Flags5 |= PF5_DYNCONTOUR_DEP;
  group->Flags4 |= PF4_CONTOURCUTPATH;
  group->ContourGroupID = 5;
  MakeDynContourStatic(group);
  EXPECT_STREQ(group->Name, "Contour Cut Path");
  EXPECT_FALSE(group->Flags5 & PF5_DYNCONTOUR_DEP);
  EXPECT_TRUE(group->Flags4 & PF4_CONTOURCUTPATH);
  EXPECT_EQ(group->ContourGroupID, 0u);
}

TEST_F(DynShadowAndContourTest, RegistrationIdsAndTheGroupContourQueue) {
  CGraphic* g = Source();
  CGraphic* other = Source("other");
  g->Flags6 |= PF6_ADD_REG_MARKS;
  DynEffectSettings settings;
  settings.Width = 0.25f;
  ApplyDynContourSettings(g, settings, true, false, false, "Dynamic Contour");
  EXPECT_TRUE(g->RegMarkSourceID.IsSet());
  EXPECT_TRUE(g->Flags6 & PF6_CP_REG_MARK_SRC);
  // An id that another mark owner has is renewed.
  other->Flags6 |= PF6_CP_REG_MARK_SRC;
  other->RegMarkSourceID = g->RegMarkSourceID;
  EXPECT_TRUE(IsRegMarkIdInUse(g));
  g->UpdateDynamicContour(false);
  EXPECT_FALSE(g->RegMarkSourceID == other->RegMarkSourceID);
  EXPECT_FALSE(IsRegMarkIdInUse(g));

  // A member of a group that asks for one contour waits for the group's.
  ClearPendingGroupContours();
  CGraphic* member = Source("member");
  CGraphic* second = Source("second");
  member->Flags6 &= ~PF6_SINGLE_CONTOUR;
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* m : {member, second}) CBaseGraphic::SetOwner(m, group, false, false);
  group->Rebuild(true);
  second->Flags6 |= PF6_SINGLE_CONTOUR;
  ApplyDynContourSettings(member, settings, true, false, false, "Dynamic Contour");
  EXPECT_TRUE(HasPendingGroupContours());
  EXPECT_TRUE(member->Blender->DynContour.Options & 0x8);
  EXPECT_EQ(editor.FindDependant(member->LinkID, "Dynamic Contour", nullptr, false, nullptr),
            nullptr);
  ClearPendingGroupContours();
}

TEST_F(DynShadowAndContourTest, TheGroupContourGoesAroundTheMembersThatAskForIt) {
  CGraphic* left = Square("left", 0, 0, 2);
  CGraphic* right = Square("right", 4, 0, 2);
  CGraphic* outside = Square("outside", 10, 0, 2);
  for (CGraphic* g : {left, right, outside}) {
    g->AssignNewLinkId();
    g->Blender->DynContour.Options = 1;
    g->Blender->DynContour.Width = 0.5f;
    g->Flags6 &= ~PF6_SINGLE_CONTOUR;  // new graphics ask for it
  }
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* m : {left, right}) CBaseGraphic::SetOwner(m, group, false, false);
  group->Rebuild(true);
  // No member asks for one contour: none, and the group is marked.
  group->UpdateContours(0, 0);
  EXPECT_EQ(Find("Dynamic Group Contour"), nullptr);
  EXPECT_TRUE(group->Type2 & 0x8000000);

  right->Flags6 |= PF6_SINGLE_CONTOUR;
  group->UpdateContours(0, 0);
  CGraphic* contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  EXPECT_EQ(Loops(contour), 2);
  const FRECT r = Box(contour);
  EXPECT_NEAR(r.left, -0.5, 0.01);
  EXPECT_NEAR(r.right, 6.5, 0.01);
  EXPECT_TRUE(contour->Flags4 & PF4_CONTOURCUTPATH);
  EXPECT_TRUE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
  EXPECT_EQ(contour->SourceID, left->LinkID);
  // The members share one registration id.
  EXPECT_TRUE(left->RegMarkSourceID.IsSet());
  EXPECT_EQ(left->RegMarkSourceID, right->RegMarkSourceID);
  EXPECT_TRUE(right->Flags6 & PF6_CP_REG_MARK_SRC);
  // Rebuilt, there is still one; locked, it stays as it is; removed, it goes.
  group->UpdateContours(0, 0);
  int count = 0;
  for (const std::string& n : Names()) count += n == "Dynamic Group Contour";
  EXPECT_EQ(count, 1);
  CGraphic* kept = Find("Dynamic Group Contour");
  left->Flags6 |= PF6_LOCKED_GROUP_CONTOUR;
  group->UpdateContours(0, 0);
  EXPECT_EQ(Find("Dynamic Group Contour"), kept);
  group->RemoveContours();
  EXPECT_EQ(Find("Dynamic Group Contour"), nullptr);
  EXPECT_FALSE(left->RegMarkSourceID.IsSet());
  // The member outside the group has a contour of its own.
  outside->UpdateDynamicContour(false);
  EXPECT_NE(Find("Dynamic Contour"), nullptr);
}

TEST_F(DynShadowAndContourTest, TheGroupPassBuildsEachGroupsContourAroundItsOwnMembers) {
  // Two groups of two members each, all with their contour on: the pass
  // over all groups, run twice, leaves one contour around each group's
  // members, and each group's members share a registration id of their own.
  std::vector<CGraphic*> members;
  std::vector<CGroup*> groups;
  for (int k = 0; k < 2; ++k) {
    CGroup* group = editor.AddNewGroup(false);
    group->ID = static_cast<DWORD>(k + 1);
    for (int m = 0; m < 2; ++m) {
      CGraphic* g = Square("member", 10.0f * k + 4.0f * m, 0, 2);
      g->AssignNewLinkId();
      g->Blender->DynContour.Options = 1;
      g->Blender->DynContour.Width = 0.5f;
      CBaseGraphic::SetOwner(g, group, false, false);
      members.push_back(g);
    }
    group->Rebuild(true);
    groups.push_back(group);
  }
  for (int pass = 0; pass < 2; ++pass) editor.UpdateAllGroups();
  std::vector<FRECT> contours;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (std::string(g->Name) == "Dynamic Group Contour") contours.push_back(Box(g));
  ASSERT_EQ(contours.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(contours[static_cast<std::size_t>(k)].left, 10.0 * k - 0.5, 0.01);
    EXPECT_NEAR(contours[static_cast<std::size_t>(k)].right, 10.0 * k + 6.5, 0.01);
    EXPECT_TRUE(members[2 * k]->RegMarkSourceID.IsSet());
    EXPECT_EQ(members[2 * k]->RegMarkSourceID, members[2 * k + 1]->RegMarkSourceID);
  }
  EXPECT_FALSE(members[0]->RegMarkSourceID == members[2]->RegMarkSourceID);
}

TEST_F(DynShadowAndContourTest, TheDeferredGroupContourSkipsGroupsThatWentOrLostAMember) {
  // Three groups of two members asking for one contour each wait for the
  // deferred update; then a member of the second is deleted and the third
  // group leaves the layout. Only the first gets its contour.
  ClearPendingGroupContours();
  std::vector<CGroup*> groups;
  std::vector<CGraphic*> members;
  for (int k = 0; k < 3; ++k) {
    CGroup* group = editor.AddNewGroup(false);
    group->ID = static_cast<DWORD>(k + 1);
    for (int m = 0; m < 2; ++m) {
      CGraphic* g = Square("member", 10.0f * k + 4.0f * m, 0, 2);
      g->AssignNewLinkId();
      g->Blender->DynContour.Options = 1;
      g->Blender->DynContour.Width = 0.5f;
      g->Flags6 |= PF6_SINGLE_CONTOUR;
      CBaseGraphic::SetOwner(g, group, false, false);
      members.push_back(g);
    }
    group->Rebuild(true);
    groups.push_back(group);
    AddPendingGroupContour(group);
  }
  ASSERT_EQ(GetPendingGroupContourCount(), 3);
  editor.DeletePart(members[3], false, true, false, false);
  CGroup gone;
  gone.ID = groups[2]->ID;
  RemovePendingGroupContour(groups[2]);
  AddPendingGroupContour(&gone);
  EXPECT_EQ(editor.RegenDirtyContours(), 1);
  EXPECT_FALSE(HasPendingGroupContours());
  std::vector<FRECT> contours;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (std::string(g->Name) == "Dynamic Group Contour") contours.push_back(Box(g));
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_NEAR(contours[0].left, -0.5, 0.01);
  EXPECT_NEAR(contours[0].right, 6.5, 0.01);
}

}  // namespace
