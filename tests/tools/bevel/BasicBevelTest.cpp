// Basic bevel and relief shading: a uniform area keeps a sixth of every
// channel, segments are lit only when they run before the light's
// direction (along it they are shaded), and the bevel is a grey copy that
// adds the outline to the chord copy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bitmaps/LeadBitmap.h"
#include "geometry/savec/SavecList.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tools/bevel/BasicBevel.h"

namespace {

TEST(BasicBevelTest, AUniformAreaKeepsASixthOfEveryChannel) {
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(3, 3, 32), 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) bitmap.SetPixel(x, y, 0xFFFFFFFFu);
  ShadeRelief(bitmap);
  // The first pixel sees white all round (outside reads as white).
  const unsigned p = bitmap.GetPixel(0, 0);
  EXPECT_EQ((p >> 16) & 0xFF, 42u);
  EXPECT_EQ((p >> 8) & 0xFF, 42u);
  EXPECT_EQ(p & 0xFF, 42u);
  EXPECT_EQ(p >> 24, 0xFFu);
}

TEST(BasicBevelTest, ASegmentAlongTheLightCountsAsShaded) {
  // Lines at 45, 30 and 60 degrees.
  VECLIST path;
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  AddShape(path, "S 0,0 L 1,1 L " + std::to_string(1 + c30) + "," + std::to_string(1 + s30) +
                     " L " + std::to_string(1 + c30 + s30) + "," + std::to_string(1 + s30 + c30));
  std::unique_ptr<CSavecList> segments(path.ToSAVECs());
  ASSERT_TRUE(segments);
  std::vector<DWORD> marks;
  EXPECT_EQ(ClassifyBevelSegments(*segments), 1);
  for (SAVEC* s = segments->GetFirst(); s; s = segments->GetNext(s))
    if (s->IsLine()) marks.push_back(s->marks & (kBevelLit | kBevelShaded));
  EXPECT_EQ(marks, (std::vector<DWORD>{kBevelShaded, kBevelLit, kBevelShaded}));
}

TEST(BasicBevelTest, TheBevelIsAGreyCopyWithTheOutlineAdded) {
  CMemoryLayoutEditor editor;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  VECLIST list;
  // Clockwise, as an outer outline is.
  AddShape(list, "S 0,0 L 0,4 L 4,4 L 4,0 L 0,0 E");
  g.SetVectors(&list, false, true, false);
  g.CalcBoundsFromVectors();
  CGraphic* square = editor.parts.AddPart(g, false, false, 0);
  ASSERT_NE(square, nullptr);
  CGraphic* bevel = BasicBevel(editor.parts, *square, 0.5);
  ASSERT_NE(bevel, nullptr);
  EXPECT_NE(bevel, square);
  EXPECT_EQ(square->Vecs->CountLoops(), 1);
  EXPECT_GE(bevel->Vecs->CountLoops(), 2);
  EXPECT_EQ(editor.Graphics().size(), 2u);
}

}  // namespace
