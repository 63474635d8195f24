// Live mirroring with the vector edit tool: a loop of a mirrored graphic
// edited on one side is rebuilt symmetric from that side; a loop that meets
// the axis at one node only stays as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/guides/Guideline.h"
#include "tests/tools/vecedit/VecEditListTest.h"
#include "tools/BorderBuilder.h"
#include "tools/vecedit/Mirrorer.h"

namespace {

// Positions: 0-4 a rectangle across the axis x = 10, crossing it along the
// bottom and the top; 5-8 a triangle touching that axis at its start only.
constexpr const char* kMirror =
    "S 6,0 L 14,0 L 14,6 L 6,6 L 6,0 E "
    "S 10,20 L 14,22 L 12,26 L 10,20 E";

class VecEditMirrorTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return kMirror; }

  // Every node of the loop has its mirror image across x = axis in the loop.
  static void ExpectSymmetric(VECLIST& list, VEC* start, float axis) {
    std::vector<FPOINT> nodes;
    for (VEC* v = start; v; v = list.GetNext(v)) {
      nodes.push_back(v->end);
      if (v->IsEnd()) break;
    }
    for (const FPOINT& p : nodes) {
      bool found = false;
      for (const FPOINT& q : nodes) {
        if (std::fabs(static_cast<double>(q.x) - (2.0 * axis - p.x)) < 1e-9 &&
            std::fabs(static_cast<double>(q.y) - p.y) < 1e-9)
          found = true;
      }
      EXPECT_TRUE(found) << "no mirror image of " << p.x << "," << p.y;
    }
  }
};

TEST_F(VecEditMirrorTest, AnEditedHalfRebuildsTheOtherHalfSymmetric) {
  graphic_->Flags2 |= PF2_MIRROR_X;
  // The pick sets the mirror centre at the middle of the loop's bounds.
  Pick(2, kPickNode);
  tool_->UpdateMirrorCentre();
  EXPECT_EQ(tool_->m_MirrorCentre, FPOINT(10, 3));
  ASSERT_NE(parts().FindGuideWithFlags(nullptr, kGuideMirrorX), nullptr);
  EXPECT_EQ(parts().FindGuideWithFlags(nullptr, kGuideMirrorX)->x, 10);
  // The right side's top corner moves out and up; the left half follows.
  At(2)->end = FPOINT(15, 7);
  tool_->Regenerate();
  // Split at the axis, the right half kept and the left made from it.
  EXPECT_EQ(At(1)->end, FPOINT(5, 7));
  EXPECT_EQ(At(2)->end, FPOINT(6, 0));
  EXPECT_EQ(At(5)->end, FPOINT(15, 7));
  EXPECT_EQ(At(0)->end.x, 10);
  VEC* start = graphic_->Vecs->GetFirst();
  ExpectSymmetric(*graphic_->Vecs, start, 10);
  EXPECT_EQ(graphic_->Vecs->CountFlagged(VT_AXISBREAK), 0);
  EXPECT_TRUE(graphic_->Vecs->IsLoopClosed(start));
  // The pick is taken again at its position.
  ASSERT_NE(tool_->m_pPick, nullptr);
  EXPECT_EQ(tool_->m_pPick->element, At(2));
}

TEST_F(VecEditMirrorTest, EditedOnTheLeftTheRightHalfIsRebuilt) {
  graphic_->Flags2 |= PF2_MIRROR_X;
  At(4)->end = FPOINT(5, 0);  // the closing line now ends left of the start
  At(0)->end = FPOINT(5, 0);
  EXPECT_TRUE(MirrorLoop(&parts(), graphic_, At(4), 10, 3));
  ExpectSymmetric(*graphic_->Vecs, graphic_->Vecs->GetFirst(), 10);
  // Both bottom corners now lie 5 from the axis.
  bool right = false;
  for (VEC* v = graphic_->Vecs->GetFirst(); v; v = graphic_->Vecs->GetNext(v)) {
    if (v->end == FPOINT(15, 0)) right = true;
    if (v->IsEnd()) break;
  }
  EXPECT_TRUE(right);
}

TEST_F(VecEditMirrorTest, ALoopTouchingTheAxisAtOneNodeIsUnchanged) {
  graphic_->Flags2 |= PF2_MIRROR_X;
  VECLIST* before = graphic_->Vecs->Clone();
  EXPECT_FALSE(MirrorLoop(&parts(), graphic_, At(7), 10, 23));
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  // Copying from that node finds no other axis node before the loop's
  // end: the copy stops there and nothing is appended.
  MIRRORER m = MakeMirrorer(graphic_, At(7), 10, 23);
  EXPECT_EQ(DoMirroring(m, At(5)), nullptr);
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  VECLIST::Destroy(before);
}

TEST_F(VecEditMirrorTest, QuadrantsFollowTheMode) {
  struct Case {
    DWORD flags;
    FPOINT point;
    int quadrant;
  };
  const Case cases[] = {
      {PF2_MIRROR_X, FPOINT(11, -5), 1},
      {PF2_MIRROR_X, FPOINT(10, 5), 2},
      {PF2_MIRROR_Y, FPOINT(-3, 4), 1},
      {PF2_MIRROR_Y, FPOINT(30, 3), 2},
      {PF2_MIRROR_X | PF2_MIRROR_Y, FPOINT(11, 4), 1},
      {PF2_MIRROR_X | PF2_MIRROR_Y, FPOINT(11, 2), 2},
      {PF2_MIRROR_X | PF2_MIRROR_Y, FPOINT(9, 2), 3},
      {PF2_MIRROR_X | PF2_MIRROR_Y, FPOINT(9, 4), 4},
  };
  for (const Case& c : cases) {
    graphic_->Flags2 = (graphic_->Flags2 & ~(PF2_MIRROR_X | PF2_MIRROR_Y)) | c.flags;
    const MIRRORER m = MakeMirrorer(graphic_, At(1), 10, 3);
    EXPECT_EQ(CalcQuadrant(m, c.point), c.quadrant) << c.flags << " " << c.point.x << "," << c.point.y;
  }
}

TEST_F(VecEditMirrorTest, FourWayMirroringRebuildsEveryQuadrant) {
  graphic_->Flags2 |= PF2_MIRROR_X | PF2_MIRROR_Y;
  // The upper right corner moves; the axes cross at (10, 3).
  At(2)->end = FPOINT(15, 8);
  EXPECT_TRUE(MirrorLoop(&parts(), graphic_, At(2), 10, 3));
  std::vector<FPOINT> nodes;
  VEC* start = graphic_->Vecs->GetFirst();
  for (VEC* v = start; v; v = graphic_->Vecs->GetNext(v)) {
    nodes.push_back(v->end);
    if (v->IsEnd()) break;
  }
  auto has = [&](float x, float y) {
    for (const FPOINT& p : nodes)
      if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6) return true;
    return false;
  };
  EXPECT_TRUE(has(15, 8));
  EXPECT_TRUE(has(5, 8));
  EXPECT_TRUE(has(5, -2));
  EXPECT_TRUE(has(15, -2));
  EXPECT_TRUE(graphic_->Vecs->IsLoopClosed(start));
  ExpectSymmetric(*graphic_->Vecs, start, 10);
}

}  // namespace

namespace {

// Positions: 0-3 the top-right corner piece of a border about the page's
// centre (30, 15), from the top side round a chamfer down the right side.
class VecEditBorderTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return "S 34,25 L 38,25 L 40,23 L 40,21 E"; }
  void SetUp() override {
    VecEditListTest::SetUp();
    InstallBorderBuilder();
  }
  void TearDown() override {
    SetRecalcBorderFourHook(nullptr);
    VecEditListTest::TearDown();
  }
};

TEST_F(VecEditBorderTest, SetOMDLaysTheBorderOutInFourQuartersAboutThePageCentre) {
  Pick(3, kPickNode);
  const int steps = history_->GetPosition();
  EXPECT_EQ(tool_->OnCommand(kCmdSetOMD4, 0), 0);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_EQ(tool_->m_pVecs, graphic_->Vecs);
  // One closed loop whose nodes, in layout units, have their images across
  // both axes through the centre.
  VEC* start = graphic_->Vecs->GetFirst();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(graphic_->Vecs->IsLoopClosed(start));
  std::vector<FPOINT> nodes;
  for (VEC* v = start; v; v = graphic_->Vecs->GetNext(v)) {
    nodes.push_back(graphic_->LocalToLayoutPoint(v->end.x, v->end.y));
    if (v->IsEnd()) break;
  }
  EXPECT_GE(nodes.size(), 9u);
  auto has = [&](double x, double y) {
    for (const FPOINT& q : nodes)
      if (std::fabs(q.x - x) < 1e-4 && std::fabs(q.y - y) < 1e-4) return true;
    return false;
  };
  for (const FPOINT& p : nodes) {
    EXPECT_TRUE(has(60.0 - p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(has(p.x, 30.0 - p.y)) << p.x << "," << p.y;
  }
  // The four chamfers' corners.
  EXPECT_TRUE(has(40, 23) && has(20, 23) && has(40, 7) && has(20, 7));
  const FRECT r = graphic_->GetRotatedBounds();
  EXPECT_NEAR(r.left, 20, 1e-4);
  EXPECT_NEAR(r.right, 40, 1e-4);
  EXPECT_NEAR(r.bottom, 5, 1e-4);
  EXPECT_NEAR(r.top, 25, 1e-4);
}

TEST_F(VecEditBorderTest, WithoutACornerPieceNothingIsBuilt) {
  VECLIST* before = graphic_->Vecs->Clone();
  const FRECT r = RecalcBorderFour(*graphic_, 30, 15);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  VECLIST::Destroy(before);
}

}  // namespace

namespace {

TEST_F(VecEditMirrorTest, APickOnAnotherLoopMovesTheOneMirrorGuideOfEachAxis) {
  graphic_->Flags2 |= PF2_MIRROR_X | PF2_MIRROR_Y;
  Pick(2, kPickNode);
  tool_->UpdateMirrorCentre();
  Pick(6, kPickNode);
  tool_->UpdateMirrorCentre();
  // The triangle's bounds centre (12, 23): one vertical and one horizontal
  // guide through it, the rectangle's moved there rather than kept.
  std::vector<const Guideline*> vertical, horizontal;
  void* at = nullptr;
  while (const Guideline* g = parts().GetNextGuide(at)) {
    if (g->flags & kGuideMirrorX) vertical.push_back(g);
    if (g->flags & kGuideMirrorY) horizontal.push_back(g);
  }
  ASSERT_EQ(vertical.size(), 1u);
  ASSERT_EQ(horizontal.size(), 1u);
  EXPECT_EQ(vertical[0]->x, 12);
  EXPECT_TRUE(vertical[0]->IsVertical());
  EXPECT_EQ(horizontal[0]->y, 23);
  EXPECT_TRUE(horizontal[0]->IsHorizontal());
}

}  // namespace
