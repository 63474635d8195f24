// The contour commands as a whole and the photomask commands through the
// contour dispatcher: Make Static Contour on a group and its undo, Remove
// All Contour Cut Paths, the update of waiting group contours, Create
// Contour for Bitmap (on a grouped bitmap too, undone in one step),
// De-multiply Alpha, Photomask on a part, a neon mix and
// an image-and-shape group, and the photomask tool's drag and detach.
#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/BitmapContour.h"
#include "platform/files/Archive.h"
#include "core/undo/Action.h"
#include "editor/tools/PhotomaskTool.h"
#include "effects/DynContour.h"
#include "effects/GroupContourQueue.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Builds contours, cut paths and bitmaps on plain squares, sends the matching command id to the
// contour dispatcher and compares the layout before and after, often across undo and redo. The
// fixture supplies groups, groups with a shared contour already built, and squares with generated
// pixels. Group contours can also wait in a queue that is reached through free functions and not
// through the editor, so teardown empties it. Grouping does not select here, so tests select what
// the command should act on. Graphics are often looked up by name, because commands rename, remove
// and restore them.
constexpr UINT kCmdMakeStatic = 25442;
constexpr UINT kCmdRemoveContourCuts = 25290;
constexpr UINT kCmdRegenDirtyContours = 23196;
constexpr UINT kCmdBitmapContour = 25301;
constexpr UINT kCmdDemultiplyAlpha = 24769;
constexpr UINT kCmdPhotomask = 23091;

class ContourPhotomaskCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void TearDown() override {
    // The queue holds pointers to groups, so it is emptied before the base class takes down the
    // layout that owns them.
    ClearPendingGroupContours();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  int Command(UINT id) { return editor.OnContourCommands(nullptr, id, 0); }
  CGroup* GroupOf(std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    return group;
  }
  // Two squares with their contours on, grouped, the second asking for one
  // contour around the group, which is built.
  CGroup* ContouredGroup(CGraphic*& left, CGraphic*& right) {
    left = Square("left", 0, 0, 2);
    right = Square("right", 4, 0, 2);
    for (CGraphic* g : {left, right}) {
      // The contour refers back to its source through a link id, which the tests compare by way of
      // SourceID.
      g->AssignNewLinkId();
      g->Blender->DynContour.Options = 1;
      g->Blender->DynContour.Width = 0.5f;
      // Cleared on both squares before grouping; afterwards the flag is set on the right one
      // alone, so exactly one member asks for the shared contour.
      g->Flags6 &= ~PF6_SINGLE_CONTOUR;
    }
    CGroup* group = GroupOf({left, right});
    right->Flags6 |= PF6_SINGLE_CONTOUR;
    group->UpdateContours(0, 0);
    return group;
  }
  // A square carrying a 32-bit bitmap of the size whose pixels come from
  // the function (x, y) -> BGRA word.
  template <typename F>
  CGraphic* Picture(const char* name, int width, int height, F pixel, float side = 2) {
    CGraphic* g = Square(name, 0, 0, side);
    CLeadBitmap* bitmap = g->ResetBitmap(width, height);
    EXPECT_NE(bitmap, nullptr);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned p = pixel(x, y);
        // Splits the word from its lowest byte up, so 0xFF3366CC is stored as CC, 66, 33, FF:
        // blue, green, red, then alpha.
        for (int k = 0; k < 4; ++k) row[x * 4 + k] = static_cast<unsigned char>(p >> (8 * k));
      }
      bitmap->PutRow(y, row.data(), row.size());
    }
    return g;
  }
  // Counts exact name matches, so a test can tell one contour from a duplicate or from none, which
  // Find alone cannot show.
  int Count(const char* name) {
    int n = 0;
    for (const std::string& s : Names()) n += s == name;
    return n;
  }
};

TEST_F(ContourPhotomaskCommandsTest, MakeStaticOnAGroupMakesItsContourACutPathAndUndoGivesItBack) {
  CGraphic *left = nullptr, *right = nullptr;
  CGroup* group = ContouredGroup(left, right);
  CGraphic* contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  // Kept from before the conversion, which clears the link, to check that undo restores the same
  // source.
  const LINKID source = contour->SourceID;
  const int count = editor.GetGraphicCount();
  editor.SelectGraphic(group);

  EXPECT_EQ(Command(kCmdMakeStatic), 1);
  EXPECT_STREQ(contour->Name, "Contour Cut Path");
  EXPECT_FALSE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
  EXPECT_TRUE(contour->Flags4 & PF4_CONTOURCUTPATH);
  EXPECT_FALSE(contour->SourceID.IsSet());
  EXPECT_FALSE(left->Blender->DynContour.IsOn());
  EXPECT_FALSE(right->Blender->DynContour.IsOn());
  // The groups' update after it makes no new contour.
  EXPECT_EQ(Count("Dynamic Group Contour"), 0);
  // An unchanged count, together with no graphic left under the old name, shows that the contour
  // was converted in place and not joined by a second one.
  EXPECT_EQ(editor.GetGraphicCount(), count);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Convert Contours to Static");

  history.Undo();
  EXPECT_TRUE(left->Blender->DynContour.IsOn());
  EXPECT_TRUE(right->Blender->DynContour.IsOn());
  ASSERT_EQ(Count("Dynamic Group Contour"), 1);
  // Looked up anew instead of through the earlier pointer, so the checks below hold whether or not
  // undo brings back the same object.
  CGraphic* back = Find("Dynamic Group Contour");
  EXPECT_TRUE(back->Flags5 & PF5_DYNCONTOUR_DEP);
  EXPECT_TRUE(back->SourceID == source);
  EXPECT_EQ(Count("Contour Cut Path"), 0);
  EXPECT_EQ(editor.GetGraphicCount(), count);

  // Redone, the contour is static again and no new group contour is made.
  history.Redo();
  EXPECT_EQ(Count("Contour Cut Path"), 1);
  EXPECT_EQ(Count("Dynamic Group Contour"), 0);
  EXPECT_FALSE(left->Blender->DynContour.IsOn());
  EXPECT_EQ(editor.GetGraphicCount(), count);
}

TEST_F(ContourPhotomaskCommandsTest, RemoveAllContourCutPathsIsOneStepThatUndoTakesBack) {
  CGraphic* owner = Square("Owner", 0, 0, 2);
  owner->AssignNewLinkId();
  DynEffectSettings settings = owner->Blender->DynContour;
  settings.Width = 0.1f;
  ApplyDynContourSettings(owner, settings, true, false, false, "Dynamic Contour");
  ASSERT_NE(Find("Dynamic Contour"), nullptr);
  CGraphic* cut = Square("Plain cut", 5, 0, 1);
  // This square has the cut path flag but no source graphic, so the command has to find it by
  // something other than an owner's contour settings.
  cut->Flags4 |= PF4_CONTOURCUTPATH;
  CGraphic* kept = Square("Kept", 8, 0, 1);
  const int count = editor.GetGraphicCount();

  EXPECT_EQ(Command(kCmdRemoveContourCuts), 1);
  EXPECT_FALSE(owner->Blender->DynContour.IsOn());
  EXPECT_EQ(Find("Dynamic Contour"), nullptr);
  EXPECT_EQ(Find("Plain cut"), nullptr);
  EXPECT_EQ(Find("Kept"), kept);
  // Two graphics go, the owner's dynamic contour and the plain cut; the owner and the unflagged
  // square stay.
  EXPECT_EQ(editor.GetGraphicCount(), count - 2);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Remove Contour Cuts");

  history.Undo();
  EXPECT_TRUE(owner->Blender->DynContour.IsOn());
  EXPECT_NE(Find("Plain cut"), nullptr);
  EXPECT_EQ(Count("Dynamic Contour"), 1);
  EXPECT_EQ(editor.GetGraphicCount(), count);
}

TEST_F(ContourPhotomaskCommandsTest, RemovingAGroupContourUndoesAndRedoesOnTheSameGraphic) {
  CGraphic *left = nullptr, *right = nullptr;
  ContouredGroup(left, right);
  CGraphic* contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  const int count = editor.GetGraphicCount();

  EXPECT_EQ(Command(kCmdRemoveContourCuts), 1);
  EXPECT_EQ(Count("Dynamic Group Contour"), 0);
  EXPECT_FALSE(left->Blender->DynContour.IsOn());
  // The second round matters: undo and redo must keep working on the graphic that the first round
  // put back.
  for (int round = 0; round < 2; ++round) {
    history.Undo();
    // Compares pointers and not just names, so a rebuilt lookalike contour would fail here.
    EXPECT_EQ(Find("Dynamic Group Contour"), contour);
    EXPECT_EQ(Count("Dynamic Group Contour"), 1);
    EXPECT_TRUE(right->Blender->DynContour.IsOn());
    EXPECT_EQ(editor.GetGraphicCount(), count);
    history.Redo();
    EXPECT_EQ(Count("Dynamic Group Contour"), 0);
    EXPECT_EQ(editor.GetGraphicCount(), count - 1);
  }
}

TEST_F(ContourPhotomaskCommandsTest, WaitingGroupContoursAreBuiltAndAGoneGroupIsSkipped) {
  CGraphic* member = Square("member", 0, 0, 2);
  CGraphic* second = Square("second", 4, 0, 2);
  for (CGraphic* g : {member, second}) {
    g->AssignNewLinkId();
    g->Flags6 &= ~PF6_SINGLE_CONTOUR;
  }
  CGroup* group = GroupOf({member, second});
  // The second square asks for the group contour while the settings are applied to the first, so
  // the change on one member has to reach the whole group.
  second->Flags6 |= PF6_SINGLE_CONTOUR;
  DynEffectSettings settings;
  settings.Width = 0.25f;
  // Empties the queue first, so that anything waiting afterwards was put there by the next call.
  ClearPendingGroupContours();
  ApplyDynContourSettings(member, settings, true, false, false, "Dynamic Contour");
  ASSERT_TRUE(HasPendingGroupContours());
  EXPECT_TRUE(member->Blender->DynContour.Options & 0x8);  // marked by the update
  // Applying the settings has only queued the group; the contour itself is not built until the
  // command runs.
  EXPECT_EQ(Find("Dynamic Group Contour"), nullptr);
  // A group that is no longer the layout's waits too.
  CGroup gone;
  // The local group was never added to the layout. It must outlive the command, which takes its
  // pointer from the queue and has to pass over it without making a contour.
  AddPendingGroupContour(&gone);

  EXPECT_EQ(Command(kCmdRegenDirtyContours), 1);
  EXPECT_FALSE(HasPendingGroupContours());
  EXPECT_EQ(Count("Dynamic Group Contour"), 1);
  (void)group;
  // Nothing waits: the command changes nothing.
  EXPECT_EQ(editor.RegenDirtyContours(), 0);
}

TEST_F(ContourPhotomaskCommandsTest, ContourForBitmapGroupsANonRectangularBitmapWithItsContour) {
  // A disc of opaque pixels on a clear 40 x 40 bitmap.
  CGraphic* disc = Picture("Disc", 40, 40, [](int x, int y) {
    const int dx = x - 20, dy = y - 20;
    // An opaque disc of radius 14 about pixel (20, 20), covering columns 6 to 34; the corners of
    // the bitmap stay clear, which is what makes it non-rectangular.
    return dx * dx + dy * dy <= 14 * 14 ? 0xFF3366CCu : 0x00000000u;
  });
  ASSERT_TRUE(HasNonRectangularBitmap(*disc));
  editor.SelectGraphic(disc);

  EXPECT_EQ(Command(kCmdBitmapContour), 1);
  CGroup* group = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(group, nullptr);
  std::vector<CBaseGraphic*> members = group->GetMembers();
  // The current selection is now a new group holding the bitmap and its contour, nothing more.
  ASSERT_EQ(members.size(), 2u);
  CGraphic* contour = Find("Bitmap Contour");
  ASSERT_NE(contour, nullptr);
  EXPECT_EQ(contour->GetLeadBitmap(), nullptr);
  // The bitmap stays out of contour groups and its contour is hidden there.
  EXPECT_TRUE(contour->Flags6 & PF6_HIDE_IN_CONTOUR_GROUP);
  EXPECT_TRUE(disc->Flags6 & PF6_EXCLUDE_FROM_CONTOUR_GROUP);
  // The contour lies round the disc: inside the square, about 1.4 wide.
  const FRECT box = contour->GetRotatedBounds();
  // The disc is 29 pixels across and each pixel is 2 / 40 = 0.05 wide, which gives 1.45; the
  // tolerance of 0.15 is three pixels.
  EXPECT_NEAR(box.right - box.left, 1.45, 0.15);
  EXPECT_NEAR((box.left + box.right) / 2, 1.0, 0.1);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Create Contour for Bitmap");

  // An opaque bitmap is a plain rectangle: no contour and no group.
  CGraphic* opaque = Picture("Opaque", 8, 8, [](int, int) { return 0xFF808080u; });
  EXPECT_FALSE(HasNonRectangularBitmap(*opaque));
  editor.SelectGraphic(opaque);
  const int count = editor.GetGraphicCount();
  // Called directly and not through the dispatcher so that the null result can be seen.
  EXPECT_EQ(editor.CreateContourForBitmap(opaque), nullptr);
  EXPECT_EQ(editor.GetGraphicCount(), count);
}

TEST_F(ContourPhotomaskCommandsTest, ContourForAGroupedBitmapIsOneStepThatGivesTheGroupBack) {
  CGraphic* disc = Picture("Disc", 40, 40, [](int x, int y) {
    const int dx = x - 20, dy = y - 20;
    return dx * dx + dy * dy <= 14 * 14 ? 0xFF3366CCu : 0x00000000u;
  });
  CGraphic* frame = Square("Frame", 4, 0, 2);
  CGroup* group = GroupOf({disc, frame});
  // The group's record: its state and every member's archive record.
  const auto record = [](CGroup* g) {
    // An archive in store mode collects the record in memory, so two states of a group can be
    // compared as plain strings.
    CArchive ar(CArchive::store);
    g->WriteToClipboard7(ar);
    return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
  };
  // Taken before the command, while the group is still whole.
  const std::string before = record(group);
  const int count = editor.GetGraphicCount();
  editor.SelectGraphic(group);

  EXPECT_EQ(Command(kCmdBitmapContour), 1);
  ASSERT_NE(Find("Bitmap Contour"), nullptr);
  // The disc has left its original group, because the contour is grouped with the bitmap alone.
  EXPECT_NE(disc->OwnerGroup, group);
  ASSERT_EQ(history.GetSize(), 1) << "the ungrouping is part of the step";
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Create Contour for Bitmap");

  history.Undo();
  EXPECT_EQ(Find("Bitmap Contour"), nullptr);
  EXPECT_EQ(editor.GetGraphicCount(), count);
  // The group is reached through its member, since the original pointer need not be valid once the
  // group has been taken apart and restored.
  CGroup* back = CBaseGraphic::GetAsGroupSafe(disc->OwnerGroup);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(frame->OwnerGroup, back);
  EXPECT_TRUE(record(back) == before) << "the group and its members byte for byte";
}

TEST_F(ContourPhotomaskCommandsTest, DemultiplyAlphaDividesTheColoursByAlphaAsOneStep) {
  CGraphic* picture = Picture("Picture", 2, 1, [](int x, int) {
    // The first pixel is stored as blue 25, green 50, red 100 with alpha 128. The second has
    // colour but no alpha, the case in which dividing by alpha would mean dividing by zero.
    return x == 0 ? 0x80643219u : 0x00112233u;  // alpha 128, then alpha 0
  });
  // Set by hand so that the command has a flag to clear; the test expects it gone together with
  // the multiplied colours.
  picture->Flags5 |= 0x400;
  editor.SelectGraphic(picture);

  EXPECT_EQ(Command(kCmdDemultiplyAlpha), 1);
  unsigned char row[8] = {};
  // The quotients are cut off, not rounded: 25 * 255 / 128 is 49.8 and gives 49, and 50 * 255 /
  // 128 is 99.6 and gives 99. Alpha itself stays at 128.
  ASSERT_GE(picture->GetLeadBitmap()->GetRow(0, row, sizeof row), 0);
  // 0x19 = 25, 0x32 = 50, 0x64 = 100 times 255 / 128; alpha 0 gives black.
  EXPECT_EQ(std::vector<int>(row, row + 8), (std::vector<int>{49, 99, 199, 128, 0, 0, 0, 0}));
  EXPECT_FALSE(picture->Flags5 & 0x400);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Demultiply Alpha");
}

TEST_F(ContourPhotomaskCommandsTest, PhotomaskMakesAPartOneThenStartsTheToolOnIt) {
  CGraphic* part = Picture("Part", 4, 4, [](int, int) { return 0xFF000000u; });
  // Scale and offset start away from their defaults, so that the reset to 1 and (0, 0) can be
  // seen.
  part->Blender->ImageScale = 3;
  part->Blender->ImageOffset = FPOINT(1, 2);
  editor.SelectGraphic(part);

  EXPECT_EQ(Command(kCmdPhotomask), 1);
  EXPECT_TRUE(part->IsPhotoMask());
  EXPECT_FLOAT_EQ(part->Blender->ImageScale, 1);
  EXPECT_FLOAT_EQ(part->Blender->ImageOffset.x, 0);
  EXPECT_FLOAT_EQ(part->Blender->ImageOffset.y, 0);
  // The first run only turns the part into a photomask; the tool starts when the command meets a
  // part that already is one.
  EXPECT_EQ(CPhotomaskTool::GetRunning(), nullptr);

  EXPECT_EQ(Command(kCmdPhotomask), 1);
  CPhotomaskTool* tool = CPhotomaskTool::GetRunning();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetEdited(), part);
  // Ends the tool before the test does, so that no running tool is left pointing at this test's
  // part.
  editor.ResetEditTool(true);
  EXPECT_EQ(CPhotomaskTool::GetRunning(), nullptr);
}

TEST_F(ContourPhotomaskCommandsTest, PhotomaskRefusesAGroupOfNeonAndRegularGraphics) {
  CGraphic* neon = Square("Neon", 0, 0, 1);
  neon->Flags2 |= PF2_NEONCENTERLINE;
  CGraphic* plain = Picture("Plain", 2, 2, [](int, int) { return 0xFF000000u; });
  CGroup* group = GroupOf({neon, plain});
  editor.SelectGraphic(group);

  EXPECT_EQ(Command(kCmdPhotomask), 1);
  EXPECT_EQ(
      Boxes(),
      (std::vector<std::string>{"Sorry, you cannot combine neon and regular graphics together"}));
  EXPECT_FALSE(neon->IsPhotoMask());
  EXPECT_FALSE(plain->IsPhotoMask());
  // The refusal leaves the group intact and still selected.
  EXPECT_EQ(editor.GetCurrentObject(), group);
}

TEST_F(ContourPhotomaskCommandsTest, AnImageAndAShapeGroupedBecomeOnePhotomaskUndoneInOneStep) {
  CGraphic* shape = Square("Shape", 0, 0, 2);
  // The shape must have no bitmap of its own, so that the one found on it later can only have come
  // from the image.
  shape->Blender->FreeBitmap();
  // Gives each pixel its own value, x * 40 + y in the low byte, so a shifted or flipped copy would
  // show.
  CGraphic* image = Picture("Image", 3, 2, [](int x, int y) { return 0xFF000000u | (x * 40 + y); });
  ASSERT_TRUE(image->NeedsTransparency(0));
  ASSERT_FALSE(shape->NeedsTransparency(0));
  CGroup* group = GroupOf({shape, image});
  ASSERT_TRUE(group->IsPhotomaskPair());
  editor.SelectGraphic(group);
  const int count = editor.GetGraphicCount();

  EXPECT_EQ(Command(kCmdPhotomask), 1);
  // The shape is the member that survives: it takes over the bitmap and becomes the selection,
  // while the image graphic leaves the layout.
  EXPECT_EQ(editor.GetCurrentObject(), shape);
  EXPECT_TRUE(shape->IsPhotoMask());
  ASSERT_NE(shape->GetLeadBitmap(), nullptr);
  EXPECT_EQ(shape->GetLeadBitmap()->GetWidth(), 3);
  // Pixel (2, 1) was written as 2 * 40 + 1 = 81; the mask drops the alpha byte before comparing.
  EXPECT_EQ(shape->GetLeadBitmap()->GetPixel(2, 1) & 0xFFFFFFu, 81u);
  EXPECT_EQ(Find("Image"), nullptr);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Photomask");

  history.Undo();
  EXPECT_FALSE(shape->IsPhotoMask());
  EXPECT_NE(Find("Image"), nullptr);
  EXPECT_EQ(editor.GetGraphicCount(), count);
}

TEST_F(ContourPhotomaskCommandsTest,
       TheToolsDragFollowsTheRightAngleRotationsAndDetachLeavesNoStep) {
  CGraphic* part = Picture("Part", 4, 4, [](int, int) { return 0xFF000000u; });
  // Marked directly, so a single run of the command starts the tool and adds no conversion step to
  // the history.
  part->Flags4 |= PF4_PHOTOMASK;
  editor.SelectGraphic(part);
  ASSERT_EQ(Command(kCmdPhotomask), 1);
  CPhotomaskTool* tool = CPhotomaskTool::GetRunning();
  ASSERT_NE(tool, nullptr);
  struct Case {
    // Rotation in radians, the drag as dx and dy, then the expected image offset. Unrotated, a
    // drag of +1 in y gives an offset of -1; at a quarter turn, a drag of +1 in x gives +1 in y.
    float rotation, dx, dy, x, y;
  };
  // The shift added before the conversion into the graphic's units, which
  // is the identity at scale 1 with the rotation taken as 0.
  const Case cases[] = {
      {0, 1, 0, 1, 0}, {0, 0, 1, 0, -1}, {1.5707963f, 1, 0, 0, 1}, {3.1415927f, 1, 0, -1, 0}};
  for (const Case& c : cases) {
    part->Rotation = c.rotation;
    // The drag adds to the offset, so it is zeroed for each case to keep the expected values
    // independent.
    part->Blender->ImageOffset = FPOINT(0, 0);
    tool->DragBy(c.dx, c.dy);
    EXPECT_NEAR(part->Blender->ImageOffset.x, c.x, 1e-4) << c.rotation;
    EXPECT_NEAR(part->Blender->ImageOffset.y, c.y, 1e-4) << c.rotation;
  }
  part->Rotation = 0;
  // Steps are counted from here, so whatever the history already holds does not affect the checks
  // on detaching.
  const std::size_t before = history.GetSize();
  tool->Detach();
  editor.ResetEditTool(true);
  EXPECT_FALSE(part->IsPhotoMask());
  // Looks only at steps added since the detach: closing the tool must not record the drags as a
  // photomask edit besides the detach step.
  for (std::size_t i = before; i < history.GetSize(); ++i)
    EXPECT_STRNE(history.GetAt(static_cast<int>(i))->GetName(), "Photomask");
  ASSERT_EQ(history.GetSize(), before + 1);
  EXPECT_STREQ(history.GetAt(static_cast<int>(before))->GetName(), "Detach Photomask");
}

}  // namespace

TEST_F(ContourPhotomaskCommandsTest, ABitmapOfTwoIslandsGetsAContourLoopForEach) {
  // Two opaque squares on a clear 60 x 30 bitmap, their edges on pixel
  // edges: one loop each, within a pixel of the alpha edge.
  CGraphic* pair = Picture("Pair", 60, 30, [](int x, int y) {
    // The islands cover columns 5 to 24 and 35 to 54, both on rows 5 to 24, with ten clear columns
    // between them so that their outlines cannot merge.
    const bool inside = y >= 5 && y < 25 && ((x >= 5 && x < 25) || (x >= 35 && x < 55));
    return inside ? 0xFF000000u : 0x00000000u;
  });
  // The function returns a graphic that the test owns through the unique_ptr.
  std::unique_ptr<CGraphic> contour = CreateBitmapContour(*pair);
  ASSERT_NE(contour, nullptr);
  EXPECT_EQ(contour->Vecs->CountLoops(), 2);
  const FRECT picture = pair->GetRotatedBounds();
  // The size of one pixel comes from the picture's actual width over its 60 columns, so the limits
  // below follow the picture's scale.
  const double pixel = (picture.right - picture.left) / 60.0;
  const FRECT box = contour->GetRotatedBounds();
  EXPECT_NEAR(box.left, picture.left + 5 * pixel, pixel);
  EXPECT_NEAR(box.right, picture.left + 55 * pixel, pixel);
  // Each island is 20 rows high. The height is measured with the pixel size taken from the width,
  // so this also expects square pixels, and it allows one pixel of error at each edge.
  EXPECT_NEAR(box.top - box.bottom, 20 * pixel, 2 * pixel);
}
