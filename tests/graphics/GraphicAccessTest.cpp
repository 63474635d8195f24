/*
 * Checks the helpers through which other code reaches graphics: walking the parts of a part or
 * group, mapping local points to the layout, casts and names that accept null, and the graphics
 * list. The walk keeps its whole state in a cursor held by the caller, which must start as null. A
 * small group class supplies members by index, so GetNextPart can be tried on groups without a
 * real one. The graphics are locals, and the containers here merely point to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/records/BevelSettings.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/base/PartIteration.h"

namespace {

// A group-like graphic whose members are walked by index.
class TestGroup : public CBaseGraphic {
 public:
  TestGroup() { InitBase("group", EO_GROUP, nullptr); }
  // The cursor is not a real pointer: it carries the index of the next member, and null is index
  // 0. At the end it is left unchanged, so further calls go on returning null.
  CBaseGraphic* NextMember(void*& position) override {
    std::size_t next = reinterpret_cast<std::size_t>(position);
    if (next >= members.size()) return nullptr;
    position = reinterpret_cast<void*>(next + 1);
    return members[next];
  }
  std::vector<CBaseGraphic*> members;
};

TEST(PartIterationTest, PartsGroupsAndNull) {
  CGraphic part;
  part.Type = EO_PART;
  void* pos = nullptr;
  EXPECT_EQ(GetNextPart(&part, pos), &part);
  // For a lone part the cursor just records that the part has been handed out.
  EXPECT_EQ(GetNextPart(&part, pos), nullptr);

  TestGroup empty;
  pos = nullptr;
  EXPECT_EQ(GetNextPart(&empty, pos), nullptr);

  TestGroup word;
  CGraphic letters[3];
  for (CGraphic& letter : letters) {
    letter.Type = EO_PART | EO_CHAR;
    word.members.push_back(&letter);
  }
  std::vector<CBaseGraphic*> seen;
  pos = nullptr;
  while (CBaseGraphic* p = GetNextPart(&word, pos)) {
    // Loops over the same group nest, each with its own cursor.
    void* inner = nullptr;
    int count = 0;
    while (GetNextPart(&word, inner)) ++count;
    EXPECT_EQ(count, 3);
    seen.push_back(p);
  }
  EXPECT_EQ(seen, (std::vector<CBaseGraphic*>{&letters[0], &letters[1], &letters[2]}));

  pos = nullptr;
  EXPECT_EQ(GetNextPart(nullptr, pos), nullptr);
  CGraphic neither;
  EXPECT_EQ(GetNextPart(&neither, pos), nullptr);
}

TEST(CoordinateMappingTest, LocalToLayout) {
  CGraphic g;
  g.Org = FPOINT(3, 4);
  FPOINT p(1, 2);
  g.MapLocalToLayout(p);
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 6);

  CGraphic slanted;
  slanted.Italic = static_cast<float>(M_PI / 4);
  // The slant adds y * tan(45 degrees) to x, so (0, 2) becomes (2, 2).
  FPOINT q = CBaseGraphic::GetLayoutPoint(&slanted, FPOINT(0, 2));
  EXPECT_NEAR(q.x, 2, 1e-5);
  EXPECT_NEAR(q.y, 2, 1e-5);

  CGraphic full;
  full.scale = 2;
  full.xScale = 0.5f;
  full.Org = FPOINT(1, 1);
  full.Rotation = static_cast<float>(M_PI / 2);
  // (1, 1) scaled to (2, 2), placed at (3, 3), condensed to x 2, rotated a
  // quarter turn about (1, 1): (1 - 2, 1 + 1).
  FPOINT r = CBaseGraphic::GetLayoutPoint(&full, FPOINT(1, 1));
  EXPECT_NEAR(r.x, -1, 1e-5);
  EXPECT_NEAR(r.y, 2, 1e-5);

  FPOINT unchanged = CBaseGraphic::GetLayoutPoint(nullptr, FPOINT(7, 8));
  EXPECT_FLOAT_EQ(unchanged.x, 7);
  EXPECT_FLOAT_EQ(unchanged.y, 8);
}

TEST(GraphicAccessorsTest, NullTolerantCastsAndNames) {
  CGraphic g;
  g.SetName("Letter A");
  TestGroup group;
  EXPECT_EQ(CBaseGraphic::GetAsGraphicSafe(&g), &g);
  EXPECT_EQ(CBaseGraphic::GetAsGraphicSafe(nullptr), nullptr);
  EXPECT_EQ(CBaseGraphic::GetAsGroupSafe(nullptr), nullptr);
  EXPECT_EQ(CBaseGraphic::ToGraphic(&g), &g);
  EXPECT_EQ(CBaseGraphic::ToGraphic(&group), nullptr);
  EXPECT_EQ(CBaseGraphic::ToGraphic(nullptr), nullptr);
  EXPECT_EQ(CBaseGraphic::GetNameString(&g), "Letter A");
  EXPECT_EQ(CBaseGraphic::GetNameString(nullptr), "<NULL CGraphic Name");
  EXPECT_EQ(CBaseGraphic::GetNameAddress(&g), g.Name);
  EXPECT_FALSE(IsNeonGraphic(nullptr));
  EXPECT_FALSE(IsNeonGraphic(&g));

  g.Actual.InitLBRT(0, 0, 2, 1);
  EXPECT_FLOAT_EQ(g.GetBoundsWidth(), 2);
  EXPECT_FLOAT_EQ(g.GetBoundsHeight(), 1);
  FRECT r;
  EXPECT_FLOAT_EQ(g.GetRotatedBoundsRect(r).right, 2);

  Light3D light;
  // The light is set relative to the centre of the bounds, (1, 0.5): 4 - 1 = 3 and 4 - 0.5 = 3.5.
  // The depth of 5 does not come from the point.
  SetLightFromPoint(light, &g, FPOINT(4, 4));
  EXPECT_DOUBLE_EQ(light.x, 3);
  EXPECT_DOUBLE_EQ(light.y, 3.5);
  EXPECT_DOUBLE_EQ(light.z, 5);
}

TEST(GraphicsListTest, AddUniqueAndNoFreeing) {
  CGraphic a;
  CGraphic b;
  {
    CGraphics list(1);
    list.AddUnique(&a);
    list.AddUnique(&b);
    // Adding a graphic a second time changes neither the size nor the order.
    list.AddUnique(&a);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1), &b);
    EXPECT_EQ(list.Owning, 1);
  }
  // An owning list frees nothing when it is destroyed.
  EXPECT_TRUE(CGraphic::IsValidGraphic(&a));
  EXPECT_TRUE(CGraphic::IsValidGraphic(&b));
}

}  // namespace
