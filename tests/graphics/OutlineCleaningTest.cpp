// Outline clean-up in one undo step: what counts as needing it, the
// question asked before a damaged outline is touched, the repair itself
// and its undo back to the graphic as it was stored.
#include <gtest/gtest.h>

#include <string>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/loops/OutlineCleaning.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "tests/support/ShapeNotation.h"

namespace {

std::string Stored(CGraphic& g) {
  CArchive ar(CArchive::store);
  g.Serialize7(ar, true);
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

class OutlineCleaningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    part_.Delete();
  }
  void Make(const std::string& shape) {
    part_.Create(nullptr, nullptr, false);
    VECLIST list;
    AddShape(list, shape);
    part_.SetVectors(&list, true, true, false);
  }
  CActionHistory history_;
  CGraphic part_;
};

// A square whose end stops just short of its start.
const char kNearlyClosed[] = "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0.0005 E";

TEST_F(OutlineCleaningTest, ANearlyClosedLoopIsClosedAfterTheQuestionInOneUndoStep) {
  Make(kNearlyClosed);
  const std::string before = Stored(part_);
  MessageBoxScript::Push(IDYES);
  int reload = 0;
  ASSERT_TRUE(CleanIfNeeded(&part_, &reload));
  EXPECT_EQ(reload, 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "The selected graphic appears to need cleaning.\n\nProceed with cleaning?");
  EXPECT_FALSE(part_.HasOpenLoops());
  VEC* start = part_.Vecs->GetFirst();
  EXPECT_EQ(part_.Vecs->FindLoopEnd(start)->end.DistanceTo(start->end), 0);

  ASSERT_EQ(history_.GetSize(), 1);
  EXPECT_STREQ(history_.GetCurrentAction()->GetName(), "Clean");
  history_.Undo();
  EXPECT_EQ(Stored(part_), before);
}

TEST_F(OutlineCleaningTest, NoMeansNothingChangesAndACleanPartIsLeftAlone) {
  Make(kNearlyClosed);
  const std::string before = Stored(part_);
  MessageBoxScript::Push(IDNO);
  EXPECT_FALSE(CleanIfNeeded(&part_, nullptr));
  EXPECT_EQ(Stored(part_), before);
  EXPECT_EQ(history_.GetSize(), 0);

  // Closed, smooth and without Beziers: no question, no undo group.
  part_.Delete();
  Make("S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E");
  EXPECT_FALSE(NeedsCleaning(&part_, nullptr, nullptr));
  EXPECT_FALSE(CleanIfNeeded(&part_, nullptr));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(history_.GetSize(), 0);
}

TEST_F(OutlineCleaningTest, BeziersAreTurnedIntoArcsWithoutAsking) {
  Make("S 0,0 L 10,0 B 12,4 12,6 10,10 L 0,10 L 0,0 E");
  ASSERT_TRUE(part_.HasBeziers());
  EXPECT_TRUE(CleanIfNeeded(&part_, nullptr));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_FALSE(part_.HasBeziers());
  EXPECT_EQ(history_.GetSize(), 1);
}

}  // namespace
