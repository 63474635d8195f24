// The small helpers of the diagnostics: node walking, the direction between
// two points, the editor's current text line and image part, the counts of
// the graphic store and the pointer-field check.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/BlendImageSurface.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/GradientStops.h"
#include "core/GeomConstants.h"
#include "core/PointerFields.h"
#include "geometry/dpoint.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PathNodeWalk.h"
#include "tests/editor/BareLayoutEditor.h"

// Tests small queries that diagnostics rely on, and one routine that copies a gradient stop. The
// node walk, the angles and the pointer check work on plain values, with null and end positions
// among the inputs. The queries for the current text line and image part need an editor, so their
// fixture supplies one and the test selects one object after another. A graphic answers to a query
// by its own state: a type flag for text, a blend kind with a bitmap for an image.
TEST(PathNodeWalkTest, WalksForwardAndBackAndStopsAtTheEnds) {
  const std::vector<NODE> nodes = {NODE(0, 0, NODE_START), NODE(1, 2, NODE_LINE | NODE_KEEP),
                                   NODE(3, 4, NODE_END)};
  const NODE* first = &nodes[0];
  const NODE* last = &nodes[2];
  EXPECT_EQ(NextPathNode(nodes, nullptr), first);
  EXPECT_EQ(NextPathNode(nodes, first), &nodes[1]);
  EXPECT_EQ(NextPathNode(nodes, last), nullptr);
  EXPECT_EQ(NextPathNodeChecked(nodes, last), nullptr);
  EXPECT_EQ(NextPathNodeChecked(nodes, nullptr), first);
  EXPECT_EQ(PrevPathNode(nodes, last), &nodes[1]);
  EXPECT_EQ(PrevPathNode(nodes, first), nullptr);
  EXPECT_THROW(NextPathNode(std::vector<NODE>(), nullptr), std::out_of_range);

  EXPECT_TRUE(NodeHasFlag1000(nodes[1]));
  EXPECT_FALSE(NodeHasFlag1000(nodes[2]));
  EXPECT_EQ(NodePointToFPOINT(nodes[1]), FPOINT(1, 2));
}

TEST(DirectionToTest, AnglesByQuadrantAndAxis) {
  // Angles are in radians, counterclockwise from the positive x axis, and stay from 0 up to below
  // a full turn: (1, -1) gives seven quarters of pi, not minus a quarter. Two equal points have no
  // direction and answer the same as straight up.
  const struct {
    double x, y;
    double expected;
  } cases[] = {
      {0, 0, kHalfPi},        // the same point
      {0, 1, kHalfPi},        // straight up
      {0, -1, kThreeHalfPi},  // straight down
      {1, 0, 0},
      {-1, 0, kPi},
      {1, 1, kPi / 4},
      {1, -1, kTwoPi - kPi / 4},
      {-1, 1, kPi - kPi / 4},
      {-1, -1, kPi + kPi / 4},
  };
  // Starting away from the origin shows that the angle comes from the difference of the points and
  // not from the target's own coordinates.
  const DPOINT from = DPOINT::FromDoubles(2, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_NEAR(from.DirectionTo(DPOINT::FromDoubles(2 + c.x, 3 + c.y)), c.expected, 1e-9);
  }
}

TEST(PointerFieldTest, AnswersWhetherThePointerIsSetWithoutReadingIt) {
  EXPECT_FALSE(IsPointerFieldReadable(nullptr));
  // An address nothing lives at: it must not be read.
  EXPECT_TRUE(IsPointerFieldReadable(reinterpret_cast<const void*>(0x10)));
}

class CurrentObjectTest : public BareLayoutEditorTest {};

TEST_F(CurrentObjectTest, TextLineAndImagePartFollowTheCurrentObject) {
  CGraphic* plain = Square("plain");
  CGraphic* text = Square("text");
  // The type flag alone turns this square into a text line for the editor's query.
  text->Type |= EO_TEXTLINE;
  CGraphic* image = Square("image");
  image->Blender->Kind = 4;
  // The 4 by 3 bitmap comes with a surface, which the surface query at the end must hand back as
  // the same pointer.
  image->Blender->Bitmap = CBitmapPool::Get().NewSurfaceBitmap(4, 3);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(plain, group, false, false);
  group->Rebuild(true);

  // At most one query answers per row. The group row shows that a current object which is not a
  // single graphic gives null for both, and the plain row that being a group's member makes no
  // difference.
  const struct {
    CBaseGraphic* current;
    CGraphic* textLine;
    CGraphic* imagePart;
  } cases[] = {
      {nullptr, nullptr, nullptr},
      {group, nullptr, nullptr},
      {plain, nullptr, nullptr},
      {text, text, nullptr},
      {image, nullptr, image},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current ? c.current->Name : "none");
    // Clearing first lets the null row really run without a current object, and keeps each row's
    // selection from adding to the one before.
    editor.NoSelection();
    if (c.current) editor.SelectGraphic(c.current);
    ASSERT_EQ(editor.GetCurrentObject(), c.current);
    EXPECT_EQ(editor.GetCurTextLine(), c.textLine);
    EXPECT_EQ(editor.IsCurTextLine(), c.textLine != nullptr);
    EXPECT_EQ(editor.GetCurImagePart(), c.imagePart);
    EXPECT_EQ(editor.IsCurImagePart(), c.imagePart != nullptr);
  }
  // A graphic without a bitmap and a null graphic both answer null, so callers need not tell the
  // two apart.
  EXPECT_EQ(GetBlendImageSurface(plain), nullptr);
  EXPECT_EQ(GetBlendImageSurface(nullptr), nullptr);
  ASSERT_NE(image->Blender->Bitmap->GetSurface(), nullptr);
  EXPECT_EQ(GetBlendImageSurface(image), image->Blender->Bitmap->GetSurface());
  editor.NoSelection();
}

TEST(GradientStopTest, CopiesPointColourAndFlagsAndRefusesOutsideIndexes) {
  CBlender blend;
  blend.ControlPoints[0][5] = FPOINT(1, 2);
  blend.Colors[5].SetRGB(0x123456, "Five");
  blend.FileSettings.GradientNodeFlags[5] = 7;
  // The target index comes before the source: stop 5 is copied over stop 1.
  CopyGradientStop(blend, 1, 5);
  EXPECT_EQ(blend.ControlPoints[0][1], FPOINT(1, 2));
  EXPECT_STREQ(blend.Colors[1].name, "Five");
  EXPECT_EQ(blend.Colors[1].ToCOLORREF(), 0x123456u);
  EXPECT_EQ(blend.FileSettings.GradientNodeFlags[1], 7);
  // Target 20 and source -1 lie outside the stops. Both calls must return without copying, and
  // stop 2, the target of the second, keeps its flags at 0.
  CopyGradientStop(blend, 20, 5);
  CopyGradientStop(blend, 2, -1);
  EXPECT_EQ(blend.FileSettings.GradientNodeFlags[2], 0);
}
