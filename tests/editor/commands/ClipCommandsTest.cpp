// The contour and clip-path commands through the contour dispatcher: Make
// Static Contour and its undo, the clipping mask of a group set and taken
// off, Convert Clip Paths w/Fill without a filled member, Remove All
// Clipping Paths on a layout without any, and hard edge on a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "effects/DynContour.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Runs each command by its numeric id through the editor's contour dispatcher, then reads the
// outcome from the graphics' flags and names, the graphic count and the undo history. The commands
// act on the editor's current selection, so a test must select its graphic or group before sending
// the id, and the grouping helper does this as its last step. State that a test needs beforehand
// is set directly on the graphics, which keeps the history free for the steps of the commands
// themselves. The name of a step is part of what is checked.
constexpr UINT kCmdMakeStatic = 25442;
constexpr UINT kCmdHardEdge = 25334;
constexpr UINT kCmdClippingGroup = 25351;
constexpr UINT kCmdConvertClipKeepFills = 24737;
constexpr UINT kCmdRemoveAllClipPaths = 24256;

class ClipCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  int Command(UINT id) { return editor.OnContourCommands(nullptr, id, 0); }
  // Ownership is assigned before Rebuild, so the group is rebuilt with its members already in it.
  // The new group ends up as the selection, ready for Command.
  CGroup* GroupOf(std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    editor.SelectGraphic(group);
    return group;
  }
};

TEST_F(ClipCommandsTest, MakeStaticThenUndoGivesTheDynamicContourBack) {
  CGraphic* owner = Square("Owner", 0, 0, 2);
  ASSERT_NE(owner->Blender, nullptr);
  // Starts from the owner's own settings and changes just the width, so the other fields keep the
  // values the square came with.
  DynEffectSettings settings = owner->Blender->DynContour;
  settings.Width = 0.1f;
  ApplyDynContourSettings(owner, settings, true, false, false, "Dynamic Contour");
  CGraphic* contour = Find("Dynamic Contour");
  ASSERT_NE(contour, nullptr);
  ASSERT_TRUE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
  // Saved before the command because the conversion clears SourceID; after the undo this copy is
  // what the restored link is compared with.
  const LINKID link = contour->SourceID;
  const int count = editor.GetGraphicCount();
  editor.SelectGraphic(owner);

  // The conversion works on the existing contour graphic, not on a replacement, so the pointer
  // found earlier is still the one to inspect here and after the undo.
  EXPECT_EQ(Command(kCmdMakeStatic), 1);
  EXPECT_STREQ(contour->Name, "Contour Cut Path");
  EXPECT_FALSE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
  EXPECT_FALSE(contour->SourceID.IsSet());
  EXPECT_FALSE(owner->Blender->DynContour.IsOn());
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Convert Contours to Static");

  history.Undo();
  EXPECT_STREQ(contour->Name, "Dynamic Contour");
  EXPECT_TRUE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
  EXPECT_TRUE(contour->SourceID == link);
  EXPECT_TRUE(owner->Blender->DynContour.IsOn());
  EXPECT_EQ(editor.GetGraphicCount(), count);
}

TEST_F(ClipCommandsTest, TheClippingGroupCommandSetsThenRemovesTheFirstMembersClipPath) {
  CGraphic* first = Square("First", 0, 0, 2);
  CGraphic* second = Square("Second", 1, 1, 2);
  GroupOf({first, second});

  // The command is a toggle: the first run puts the clip path on the group's first member alone,
  // and the same id sent again takes it off.
  EXPECT_EQ(Command(kCmdClippingGroup), 1);
  EXPECT_TRUE(first->HasActiveClipPath());
  EXPECT_FALSE(second->HasActiveClipPath());
  EXPECT_EQ(Command(kCmdClippingGroup), 1);
  EXPECT_FALSE(first->HasActiveClipPath());
  // Turning the mask on and off are two separate undo steps, not one that cancels out.
  ASSERT_EQ(history.GetSize(), 2);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Toggle Clipping Mask");
}

TEST_F(ClipCommandsTest, ConvertWithFillWithoutAFilledMemberLeavesAnEmptyFillAndDeletesNothing) {
  CGraphic* clip = Square("Clip", 0, 0, 2);
  CGraphic* member = Square("Member", 1, 1, 2);
  member->ClearFill();
  // The clip begins with a fill of its own, so the unset fill checked at the end is the command's
  // doing and not the starting state.
  clip->SetFillColor(CColor6("Red", "", 0x0000FF), 0);
  GroupOf({clip, member});
  // Set directly and not through the clipping group command, so the history later holds the
  // convert step alone.
  clip->SetClipPath(true);
  ASSERT_TRUE(clip->HasActiveClipPath());

  EXPECT_EQ(Command(kCmdConvertClipKeepFills), 1);
  EXPECT_FALSE(clip->HasActiveClipPath());
  EXPECT_FALSE(clip->GetFillColor().IsSet());
  EXPECT_EQ(editor.GetGraphicCount(), 2);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Convert Clip Paths w/Fill");
}

TEST_F(ClipCommandsTest, RemoveAllClippingPathsIsOneNamedStepEvenWithoutAny) {
  Square("Plain");
  EXPECT_EQ(Command(kCmdRemoveAllClipPaths), 1);
  // The step is recorded although the single square has no clip path to lose.
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Remove All Clipping Paths");
  EXPECT_EQ(editor.GetGraphicCount(), 1);
}

TEST_F(ClipCommandsTest, HardEdgeSetsEveryPartToTheOppositeOfTheGroupsFlag) {
  CGraphic* hard = Square("Hard", 0, 0, 1);
  CGraphic* soft = Square("Soft", 2, 0, 1);
  // Just one of the two parts gets the flag, which makes the group mixed before the first run.
  hard->Flags6 |= PF6_HARD_EDGE_NO_AA;
  GroupOf({hard, soft});
  // Not all members have it: the group's flag is off, so all get it.
  EXPECT_EQ(Command(kCmdHardEdge), 1);
  EXPECT_TRUE(hard->Flags6 & PF6_HARD_EDGE_NO_AA);
  EXPECT_TRUE(soft->Flags6 & PF6_HARD_EDGE_NO_AA);
  // Now both parts carry the flag, so the same command clears it on both.
  EXPECT_EQ(Command(kCmdHardEdge), 1);
  EXPECT_FALSE(hard->Flags6 & PF6_HARD_EDGE_NO_AA);
  EXPECT_FALSE(soft->Flags6 & PF6_HARD_EDGE_NO_AA);
}

}  // namespace

namespace {

TEST_F(ClipCommandsTest, TheRasterFlagsGoOnEveryMemberWhenClearAndOffWhenSetAnywhere) {
  struct Case {
    UINT command;
    DWORD flag;
    const char* step;
  } cases[] = {{25485, 0x10000000, "Lock Raster Effect"}, {24372, 0x400000, "Raster Weld"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Both cases share one editor, so the layout is emptied and the history cleared for each;
    // otherwise the second case would count the two steps of the first.
    editor.Close();
    editor.CreateLists();
    history.Clear();
    CGraphic* a = Square("A", 0, 0, 1);
    CGraphic* b = Square("B", 2, 0, 1);
    GroupOf({a, b});
    EXPECT_EQ(Command(c.command), 1);
    EXPECT_TRUE((a->Type2 & c.flag) && (b->Type2 & c.flag));
    // Leaves the flag on one member alone. A mixed group is switched off here, whereas hard edge
    // switches a mixed group on.
    b->Type2 &= ~c.flag;
    // Set on one member: the command clears it everywhere.
    EXPECT_EQ(Command(c.command), 1);
    EXPECT_FALSE((a->Type2 & c.flag) || (b->Type2 & c.flag));
    ASSERT_EQ(history.GetSize(), 2);
    EXPECT_STREQ(history.GetAt(0)->GetName(), c.step);
  }
}

}  // namespace

namespace {

TEST_F(ClipCommandsTest, SelectNonContoursSelectsAGroupWithoutTheCutPaths) {
  CGraphic* panel = Square("Panel", 0, 0, 2);
  CGraphic* letter = Square("Letter", 0.5f, 0.5f, 1);
  // Spans -0.2 to 2.2, so it surrounds the panel, which spans 0 to 2, by 0.2 on each side.
  CGraphic* cut = Square("Contour Cut Path", -0.2f, -0.2f, 2.4f);
  cut->Flags4 |= PF4_CONTOURCUTPATH;
  GroupOf({panel, letter, cut});

  EXPECT_EQ(Command(25431), 1);
  CGroup* selected = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(CBaseGraphic::GetOwnerGroup(panel) == selected);
  EXPECT_TRUE(CBaseGraphic::GetOwnerGroup(letter) == selected);
  // The cut path is not left loose: it ends up in a group of its own, apart from the selected one.
  CGroup* cuts = CBaseGraphic::GetOwnerGroup(cut);
  ASSERT_NE(cuts, nullptr);
  EXPECT_NE(cuts, selected);
  EXPECT_EQ(editor.GetGraphicCount(), 3);
}

TEST_F(ClipCommandsTest, SwapRGBOnAVectorGraphicSaysABitmapIsNeeded) {
  editor.SelectGraphic(Square("Vector"));
  EXPECT_EQ(Command(24467), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            "You must select a bitmap when using this command, not a group or vector graphic.");
}

}  // namespace

namespace {

TEST_F(ClipCommandsTest, ExtractAlphaPlacesAGreyCopyFivePercentOfTheWidthToTheRight) {
  CGraphic* picture = Square("Picture", 0, 0, 2);
  CLeadBitmap* bitmap = picture->ResetBitmap(2, 1);
  ASSERT_NE(bitmap, nullptr);
  // Two pixels of four bytes with alpha last: the first is opaque at 255, the second mostly clear
  // at 55.
  const unsigned char pixels[8] = {10, 20, 30, 255, 40, 50, 60, 55};
  bitmap->PutRow(0, pixels, sizeof pixels);
  ASSERT_TRUE(picture->HasTransparency());
  editor.SelectGraphic(picture);

  EXPECT_EQ(Command(24578), 1);
  CGraphic* copy = CBaseGraphic::GetAsPartSafe(editor.GetCurrentObject());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, picture);
  const FRECT from = picture->GetRotatedBounds();
  const FRECT to = copy->GetRotatedBounds();
  // The gap is a twentieth of the source's width: a picture 2 wide gets its copy 0.1 beyond its
  // right edge.
  EXPECT_NEAR(to.left, from.right + 0.05f * (from.right - from.left), 1e-4);
  unsigned char grey[8] = {};
  ASSERT_GE(copy->GetLeadBitmap()->GetRow(0, grey, sizeof grey), 0);
  // Each grey is 255 minus the source alpha, so 255 becomes 0 and 55 becomes 200, while the copy
  // itself is fully opaque.
  EXPECT_EQ(std::vector<int>(grey, grey + 8), (std::vector<int>{0, 0, 0, 255, 200, 200, 200, 255}));
  // The source keeps its own bitmap.
  unsigned char own[8] = {};
  picture->GetLeadBitmap()->GetRow(0, own, sizeof own);
  EXPECT_EQ(own[7], 55);
}

}  // namespace
