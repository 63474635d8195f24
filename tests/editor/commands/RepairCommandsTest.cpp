// The repairs of the part editor: the vector repair of a graphic on a table
// of broken lists and on sound ones, and the commands Reverse All Loops,
// Fix Part Data, Fix All Part Data, Sort Part Data and Calc Bounds on a
// layout held in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"

namespace {

constexpr const char* kSquare = "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0 E";

// A graphic holding the shape text's vectors.
std::unique_ptr<CGraphic> GraphicOf(const std::string& text) {
  auto graphic = std::make_unique<CGraphic>();
  graphic->Create(nullptr, nullptr, false);
  AddShape(*graphic->Vecs, text);
  return graphic;
}

TEST(RepairVectors, EachWrongOfTheListIsPutRightAndCountedOnce) {
  const struct {
    const char* what;
    std::string broken;
    std::string repaired;
  } cases[] = {
      {"a segment not at a point", "S 0,0 L 1,0 L nan,0 L 1,1 L 0,1 L 0,0 E", kSquare},
      {"a curve whose centre is no point", "S 0,0 L 1,0 A 1,1 inf,0 1.57 L 0,1 L 0,0 E",
       "S 0,0 L 1,0 L 0,1 L 0,0 E"},
      {"a loop whose start is no point", std::string("S nan,nan L 5,0 L 5,5 E ") + kSquare,
       kSquare},
      {"a loop whose only segment is no point", std::string("S 7,7 L 7,nan E ") + kSquare,
       kSquare},
      {"a loop start with no segment", std::string("S 9,9 ") + kSquare, kSquare},
      {"a loop start ending the list", std::string(kSquare) + " S 9,9", kSquare},
      {"a start that is its own end", std::string("S 5,5 +0x10 ") + kSquare, kSquare},
      {"a line that is also an arc", "S 0,0 L 1,0 L 1,1 +0x4 L 0,1 L 0,0 E", kSquare},
      {"a segment of no length", "S 0,0 L 1,0 L 1,0 L 1,1 L 0,1 L 0,0 E", kSquare},
      {"a loop of one point", std::string("S 3,3 L 3.0005,3 E ") + kSquare, kSquare},
      {"an end in the middle of a loop", "S 0,0 L 1,0 E L 1,1 L 0,1 L 0,0 E", kSquare},
      {"a start in the middle of a loop", "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0 S 5,5 L 6,5 L 5,5 E",
       std::string(kSquare) + " S 5,5 L 6,5 L 5,5 E"},
      {"a loop left open by a hair", "S 0,0 L 1,0 L 1,1 L 0,1 L 0.0004,0 E", kSquare},
      {"a last loop without its end", "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0", kSquare},
      // Its radius kept, the centre moves where the curve meets both ends.
      {"a curve off its start", "S 1,0 A -1,0 0.05,0 3.14159 L 1,0 E",
       "S 1,0 A -1,0 0,0.320156 3.76128 L 1,0 E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto graphic = GraphicOf(c.broken);
    EXPECT_EQ(graphic->RepairVectors(1), 1);
    VECLIST expected;
    AddShape(expected, c.repaired);
    EXPECT_TRUE(NearVectors(*graphic->Vecs, expected, 1e-4));
    // What the repair leaves is sound.
    EXPECT_EQ(graphic->RepairVectors(1), 0);
  }
  // Wrongs of several kinds in one list are each counted.
  auto graphic = GraphicOf(std::string("S 9,9 S 5,5 +0x10 S 0,0 L 1,0 L nan,0 E L 1,1 L 0,1 L 0,0"));
  EXPECT_EQ(graphic->RepairVectors(1), 5);
  VECLIST expected;
  AddShape(expected, kSquare);
  EXPECT_TRUE(NearVectors(*graphic->Vecs, expected, 1e-4));
}

TEST(RepairVectors, ASoundListIsLeftByteForByte) {
  // Lines, arcs, a curve, an open stroke, a neon housing node, a colour
  // start and a part marker.
  auto graphic = GraphicOf(std::string(kSquare) +
                           " S 2,0 B 2.5,1 3.5,1 4,0 L 2,0 E S 6,0 L 7,1 L 8,0 E S 9,9 +0x110"
                           " S 10,0 +0x80000 L 11,0 L 10,0 E");
  graphic->AddCircleLoop(20, 0, 10);
  graphic->Vecs->AddVec(VEC(VT_NEWPART, 30, 0));
  graphic->Vecs->AddVec(VEC(VT_HOUSING_WORD, 31, 0));
  VECLIST kept;
  kept.CopyFrom(graphic->Vecs);
  EXPECT_EQ(graphic->RepairVectors(1), 0);
  EXPECT_TRUE(SameVectors(*graphic->Vecs, kept));
  CGraphic empty;
  empty.Create(nullptr, nullptr, false);
  EXPECT_EQ(empty.RepairVectors(1), 0);
}

class RepairCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    layout.parts.SwapCurrentObject(nullptr);
    MessageBoxScript::Clear();
  }
  CGraphic* Add(const std::string& text) {
    auto graphic = GraphicOf(text);
    graphic->CalcBoundsFromVectors();
    return layout.parts.AddPart(*graphic, false, false, 0);
  }
  static std::vector<DWORD> Directions(CGraphic* part) {
    std::vector<DWORD> out;
    for (VEC* s = part->Vecs->NextLoopStart(nullptr); s; s = part->Vecs->NextLoopStart(s))
      out.push_back(s->flags & (VT_CW | VT_CCW));
    return out;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) out.push_back(box.text);
    return out;
  }

  CMemoryLayoutEditor layout;
};

TEST_F(RepairCommandsTest, FixAllPartDataCountsTheCorrectionsAndTheObjects) {
  CActionHistory& history = layout.EnableHistory();
  // Three wrongs, one wrong, none.
  CGraphic* three = Add(std::string("S 9,9 S 5,5 +0x10 ") + "S 0,0 L 1,0 L 1,0 L 1,1 L 0,1 L 0,0 E");
  CGraphic* one = Add("S 0,0 L 2,0 L 2,2 L 0,nan L 0,2 L 0,0 E");
  CGraphic* sound = Add(kSquare);
  VECLIST threeBefore;
  threeBefore.CopyFrom(three->Vecs);
  layout.parts.OnCommand(1290, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"4 corrupt conditions fixed in 2 objects"});
  EXPECT_EQ(three->Vecs->GetCount(), 5);
  EXPECT_EQ(one->Vecs->GetCount(), 5);
  EXPECT_EQ(sound->Vecs->GetCount(), 5);
  // One undo step takes every repair back.
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_TRUE(SameVectors(*three->Vecs, threeBefore));
  EXPECT_EQ(one->Vecs->GetCount(), 6);

  // Once sound, the layout reports nothing fixed and records no step.
  history.Redo();
  MessageBoxScript::Clear();
  EXPECT_EQ(layout.parts.FixAllPartData(1), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"0 corrupt conditions fixed in 0 objects"});
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(RepairCommandsTest, ReverseAllLoopsTurnsEveryLoopOfTheCurrentPartAndUndoes) {
  CActionHistory& history = layout.EnableHistory();
  CGraphic* part = Add("");
  part->AddRectLoop(0, 1, 1, 0);
  part->AddCircleLoop(5, 0, 2);
  part->CalcAllLoopDirections();
  ASSERT_EQ(Directions(part), (std::vector<DWORD>{VT_CW, VT_CW}));
  VECLIST before;
  before.CopyFrom(part->Vecs);
  layout.parts.OnCommand(910, 0);  // no current object: nothing
  EXPECT_TRUE(SameVectors(*part->Vecs, before));
  EXPECT_EQ(history.GetSize(), 0);

  // The square's last corner before its start is the first one reached
  // once it is reversed.
  VEC* start = part->Vecs->GetFirst();
  const FPOINT lastCorner = part->Vecs->GetPrev(part->Vecs->FindLoopEnd(start))->end;
  layout.parts.SwapCurrentObject(part);
  layout.parts.OnCommand(910, 0);
  EXPECT_EQ(Directions(part), (std::vector<DWORD>{VT_CCW, VT_CCW}));
  EXPECT_EQ(part->Vecs->GetNext(part->Vecs->GetFirst())->end, lastCorner);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_TRUE(SameVectors(*part->Vecs, before));
}

TEST_F(RepairCommandsTest, FixAndSortPartDataWorkOnTheCurrentPartAsUndoSteps) {
  CActionHistory& history = layout.EnableHistory();
  // A hole before the outline that holds it, and a segment of no length.
  CGraphic* part = Add("S 1,1 L 1,2 L 2,2 L 2,1 L 1,1 L 1,1 E S 0,0 L 0,3 L 3,3 L 3,0 L 0,0 E");
  layout.parts.OnCommand(293, 0);
  layout.parts.OnCommand(8292, 0);
  EXPECT_EQ(part->Vecs->GetCount(), 11);  // no current part: nothing
  EXPECT_EQ(history.GetSize(), 0);

  layout.parts.SwapCurrentObject(part);
  layout.parts.OnCommand(293, 0);
  EXPECT_EQ(part->Vecs->GetCount(), 10);
  EXPECT_EQ(history.GetSize(), 1);
  layout.parts.OnCommand(293, 0);  // sound now: no step
  EXPECT_EQ(history.GetSize(), 1);

  layout.parts.OnCommand(8292, 0);
  EXPECT_EQ(history.GetSize(), 2);
  // The outline turns clockwise and the hole inside it the other way.
  std::vector<FPOINT> starts;
  for (VEC* s = part->Vecs->NextLoopStart(nullptr); s; s = part->Vecs->NextLoopStart(s))
    starts.push_back(s->end);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(Directions(part), (std::vector<DWORD>{starts[0] == FPOINT(1, 1) ? VT_CCW : VT_CW,
                                                   starts[0] == FPOINT(1, 1) ? VT_CW : VT_CCW}));
}

TEST_F(RepairCommandsTest, CalcBoundsRebasesTheCurrentPartOrEveryGraphicInPlace) {
  CGraphic* first = Add(kSquare);
  CGraphic* second = Add(kSquare);
  // Vectors moved without their bounds: the graphics' boxes are stale.
  for (CGraphic* g : {first, second}) g->Vecs->Offset(3, 4);
  const auto corner = [](CGraphic* g) {
    VEC* start = g->Vecs->GetFirst();
    return g->LocalToLayoutPoint(start->end.x, start->end.y);
  };
  const FPOINT firstAt = corner(first);
  const FPOINT secondAt = corner(second);
  // The vectors start at the box's lower left corner, which is the
  // graphic's origin.
  const auto rebased = [](CGraphic* g) {
    const FRECT vectors = g->Vecs->GetBounds();
    return vectors.left == 0 && vectors.bottom == 0 && g->Actual.left == 0 &&
           g->Actual.bottom == 0 && g->Actual.right == 1 && g->Actual.top == 1;
  };
  ASSERT_FALSE(rebased(first));

  layout.parts.SwapCurrentObject(first);
  layout.parts.OnCommand(296, 0);
  EXPECT_TRUE(rebased(first));
  EXPECT_FALSE(rebased(second));
  EXPECT_EQ(corner(first), firstAt);

  layout.parts.SwapCurrentObject(nullptr);
  layout.parts.OnCommand(296, 0);
  EXPECT_TRUE(rebased(second));
  EXPECT_EQ(corner(second), secondAt);
  EXPECT_EQ(corner(first), firstAt);
}

}  // namespace
