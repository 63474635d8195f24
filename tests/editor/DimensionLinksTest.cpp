// Dimensions tied to the graphics they measure: a handle on a rectangle's
// edge follows the rectangle when it moves and one undo brings both back;
// a deleted source leaves the dimension where it is without its link; the
// record with its snap flags and links reads back from the XML and the
// binary layout as it was written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/undo/ActionRecorder.h"
#include "document/binary/LayoutFile7.h"
#include "geometry/veclist.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/VGAction.h"
#include "graphics/records/Dimension.h"
#include "layers/Dimension.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tools/vecedit/VecChangeAction.h"

namespace {

class DimensionLinksTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    rect = Square("rect", 2, 2, 4);  // left 2, bottom 2, right 6, top 6
    rect->AssignNewLinkId();
    other = Square("other", 10, 1, 2);
    other->AssignNewLinkId();
    dim = Square("dimension");
    dim->Flags2 |= PF2_DIMENSION;
    DIMENSION& d = dim->Dimension;
    d.Flags = DIM_HORIZONTAL | 0x20;
    d.Handles[0] = FPOINT(2, 6);
    d.Handles[1] = FPOINT(10, 3);
    d.Handles[2] = FPOINT(6, 8);
    d.Snap[0] = DIM_ALIGN_TOP | DIM_ALIGN_LEFT;
    d.Snap[1] = DIM_ALIGN_LEFT;
    d.Sources[0] = rect->LinkID;
    d.Sources[1] = other->LinkID;
    CDimension::RecalcDimensionData(dim, true);
  }

  // A move of the rectangle as the mouse mover records it.
  void MoveRect(float dx, float dy) {
    auto* step = new CVGAction("Move 'rect'", rect, false, false);
    rect->Translate(dx, dy, 0);
    rect->OnOffset(dx, dy);
    step->Commit();
  }

  bool Present(const CGraphic* g) {
    void* position = nullptr;
    while (CGraphic* p = editor.GetNextGraphic(position))
      if (p == g) return true;
    return false;
  }
  // The first dimension of the layout (its name is its label).
  CGraphic* FirstDimension() {
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->Flags2 & PF2_DIMENSION) return g;
    return nullptr;
  }

  CGraphic* rect = nullptr;
  CGraphic* other = nullptr;
  CGraphic* dim = nullptr;
};

TEST_F(DimensionLinksTest, AHandleOnAnEdgeFollowsItsSourceAndOneUndoReturnsBoth) {
  const int steps = history.GetSize();
  MoveRect(3, 1);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, 5);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].y, 7) << "the top of the moved rectangle";
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[1].x, 10) << "the other source stayed";
  EXPECT_NEAR(dim->Dimension.Length, 5, 1e-5);
  EXPECT_EQ(history.GetSize(), steps + 1);

  history.Undo();
  EXPECT_FLOAT_EQ(rect->Org.x, 2);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, 2);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].y, 6);
  EXPECT_NEAR(dim->Dimension.Length, 8, 1e-5);
  history.Redo();
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, 5);

  // The layout-wide pass of the dependants reaches it too.
  rect->Translate(-1, 0, 0);
  editor.UpdateContours(rect, 0, false);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, 4);
}

TEST_F(DimensionLinksTest, AScaledOrEditedSourceTakesItsTiedHandlesAlong) {
  // Twice as large about its origin: the left edge stays, the top goes up.
  rect->scale *= 2;
  rect->OnScale(0);
  const FRECT b = rect->GetRotatedBounds();
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, b.left);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].y, b.top);
  // An edit of its outline ends in OnEditDone.
  rect->Translate(1, 0, 0);
  rect->OnEditDone(0);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, b.left + 1);
}

TEST_F(DimensionLinksTest, UndoingAnEditOfTheSourcesNodesTakesTheTiedHandlesBack) {
  // The node tool's step: the outline's nodes moved one unit right.
  auto* step = new CVecChangeAction(rect, nullptr, "Move Nodes");
  rect->Vecs->Offset(1, 0);
  rect->RecalcBoundsAndOrigin(0, 0, nullptr);
  rect->OnEditDone(0);
  step->Commit(nullptr);
  const float moved = dim->Dimension.Handles[0].x;
  EXPECT_FLOAT_EQ(moved, rect->GetRotatedBounds().left);
  history.Undo();
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, rect->GetRotatedBounds().left);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, moved - 1);
  history.Redo();
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, moved);

  // A whole-graphic copy taken back (the deep-copy step) does the same.
  auto* deep = new COVDeepAction("Edit", rect, false, 0, __LINE__, __FILE__);
  rect->Vecs->Offset(2, 0);
  rect->RecalcBoundsAndOrigin(0, 0, nullptr);
  rect->OnEditDone(0);
  deep->Commit();
  history.Undo();
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, moved);
}

TEST_F(DimensionLinksTest, ADeletedSourceLeavesTheDimensionWithoutItsLink) {
  const FPOINT before = dim->Dimension.Handles[0];
  editor.DeleteGraphic(rect, false, true);
  EXPECT_EQ(Find("rect"), nullptr);
  ASSERT_TRUE(Present(dim)) << "the dimension stays";
  EXPECT_FALSE(dim->Dimension.Sources[0].IsSet()) << "its first source reads as none";
  EXPECT_TRUE(dim->Dimension.Sources[1] == other->LinkID);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, before.x);
  // Moving what is left finds nothing freed and keeps the handle.
  other->Translate(1, 0, 0);
  other->OnOffset(1, 0);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[0].x, before.x);
  EXPECT_FLOAT_EQ(dim->Dimension.Handles[1].x, 11);

  history.Undo();  // the move of "other" has no step; this is the delete
  EXPECT_EQ(Find("rect"), rect);
  EXPECT_TRUE(dim->Dimension.Sources[0] == rect->LinkID) << "undo gives the link back";
}

TEST_F(DimensionLinksTest, TheRecordAndItsLinksReadBackFromXmlAndBinaryLayouts) {
  const DIMENSION written = dim->Dimension;
  const LINKID rectId = rect->LinkID;
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    CGraphic* read = FirstDimension();
    ASSERT_NE(read, nullptr);
    const DIMENSION& d = read->Dimension;
    EXPECT_EQ(d.Flags, written.Flags);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(d.Snap[i], written.Snap[i]) << i;
      EXPECT_EQ(d.Handles[i].x, written.Handles[i].x) << i;
      EXPECT_EQ(d.Handles[i].y, written.Handles[i].y) << i;
    }
    EXPECT_EQ(d.Angle, written.Angle);
    EXPECT_EQ(d.Length, written.Length);
    EXPECT_TRUE(d.Sources[0] == rectId);
    EXPECT_TRUE(d.Sources[1] == written.Sources[1]);
    EXPECT_EQ(std::memcmp(d.Label, written.Label, sizeof d.Label), 0);
  };

  SaveAndReload(Format::Xml, "dimension");
  check("XML");
  const std::string command = "xmllint --noout '" + Path("dimension.lm") + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);

  SaveAndReload(Format::Binary, "dimension");
  check("binary 7");
}

}  // namespace
