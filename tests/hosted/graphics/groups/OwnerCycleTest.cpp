// Owner cycles above a group, whatever their length, and clean chains.
#include <gtest/gtest.h>

#include <vector>

#include "editor/PartEditor.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"

namespace {

class OwnerCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    // The loops are cut before the editor frees its groups.
    for (CGroup* g : groups) CBaseGraphic::SetOwnerLink(g, nullptr);
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // A chain of n groups, each owned by the next; the last owned by the
  // group at index `closeTo` (none for -1).
  void Chain(int n, int closeTo) {
    for (int i = 0; i < n; ++i) groups.push_back(editor.AddNewGroup(false));
    for (int i = 0; i + 1 < n; ++i) CBaseGraphic::SetOwnerLink(groups[i], groups[i + 1]);
    if (closeTo >= 0) CBaseGraphic::SetOwnerLink(groups[n - 1], groups[closeTo]);
  }

  CPartEditor editor;
  std::vector<CGroup*> groups;
};

TEST_F(OwnerCycleTest, CyclesOfTwoThreeAndFourGroupsAreFound) {
  for (int length : {2, 3, 4}) {
    SCOPED_TRACE(length);
    // Through the group itself: the walk stops at the group whose owner is
    // the group.
    Chain(length, 0);
    CBaseGraphic* closed = nullptr;
    EXPECT_TRUE(FindOwnerCycle(groups[0], &closed));
    EXPECT_EQ(closed, groups[length - 1]);
    for (CGroup* g : groups) CBaseGraphic::SetOwnerLink(g, nullptr);
    groups.clear();

    // Above the group: the group hangs below a loop that does not pass
    // through it; the walk closes on the loop's first group.
    Chain(length + 1, 1);
    closed = nullptr;
    EXPECT_TRUE(FindOwnerCycle(groups[0], &closed));
    EXPECT_EQ(closed, groups[1]);
    for (CGroup* g : groups) CBaseGraphic::SetOwnerLink(g, nullptr);
    groups.clear();
  }
}

TEST_F(OwnerCycleTest, ACleanChainAndASelfOwnerAreToldApart) {
  Chain(4, -1);
  CBaseGraphic* closed = groups[2];
  EXPECT_FALSE(FindOwnerCycle(groups[0], &closed));
  EXPECT_EQ(closed, nullptr);
  EXPECT_FALSE(FindOwnerCycle(groups[3], nullptr));

  // The top group owning itself closes a loop too.
  groups[3]->OwnerGroup = groups[3];
  EXPECT_TRUE(FindOwnerCycle(groups[0], &closed));
  EXPECT_EQ(closed, groups[3]);
}

}  // namespace
