// The member naming tool on a group of three letters added out of order:
// typed characters name the members left to right, and the arrow keys move
// the highlight, Left stopping at the first and Right wrapping.
#include "tools/GroupMemberNameSetTool.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// Three unit squares stand in for letters, owned by one selected group. The tool is called
// directly through its procedure and its methods, with no window or message queue between.
class GroupMemberNameSetToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added right, left, middle: the tool sorts them by their left edge.
    for (float x : {4.0f, 0.0f, 2.0f}) {
      CGraphic g;
      g.Create(nullptr, nullptr, false);
      g.AddRectLoop(0, 1, 1, 0);
      g.CalcBoundsFromVectors();
      g.Org = FPOINT(x, 0);
      g.SetName("?");
      CGraphic* part = editor_.parts.AddPart(g, false, false, 0);
      part->Type |= EO_PART;
      // Left edges 0, 2 and 4 give the indices 0, 1 and 2, so byX_ is in left to right order
      // whatever the order of adding.
      byX_[static_cast<int>(x) / 2] = part;
    }
    group_ = editor_.parts.AddNewGroup(false);
    for (CGraphic* g : byX_) CBaseGraphic::SetOwner(g, group_, false, false);
    group_->Rebuild(true);
    editor_.parts.SelectGraphic(group_);
  }
  void TearDown() override {
    if (tool_) GroupMemberNameSetToolProc(tool_, &editor_.parts, WM_DESTROY, 0, 0);
  }
  // Creation passes no tool and gets the new one back as the result, or null when there is none.
  // The pointer is kept for TearDown to destroy.
  CGroupMemberNameSetTool* Make() {
    const LRESULT made = GroupMemberNameSetToolProc(nullptr, &editor_.parts, kToolMsgCreate, 0, 0);
    tool_ = reinterpret_cast<CGroupMemberNameSetTool*>(made);
    return tool_;
  }
  void Key(int key) { tool_->WindowProc(WM_KEYDOWN, static_cast<WPARAM>(key), 0); }

  CMemoryLayoutEditor editor_;
  CGraphic* byX_[3] = {};
  CGroup* group_ = nullptr;
  CGroupMemberNameSetTool* tool_ = nullptr;
};

TEST_F(GroupMemberNameSetToolTest, TypedLettersNameTheMembersLeftToRight) {
  ASSERT_NE(Make(), nullptr);
  ASSERT_EQ(tool_->GetMembers().size(), 3u);
  // Five characters name three members: the space and the hyphen neither name one nor move on. The
  // index goes 0, 1, 2 and back to 0.
  for (char c : std::string("A B-C")) tool_->OnChar(static_cast<WPARAM>(c), 0);
  EXPECT_STREQ(byX_[0]->Name, "A");
  EXPECT_STREQ(byX_[1]->Name, "B");
  EXPECT_STREQ(byX_[2]->Name, "C");
  EXPECT_EQ(tool_->GetIndex(), 0) << "back on the first after the last";
  EXPECT_FLOAT_EQ(byX_[0]->Org.x, 0) << "names only, no geometry";
}

TEST_F(GroupMemberNameSetToolTest, LeftStopsAtTheFirstAndRightWrapsFromTheLast) {
  ASSERT_NE(Make(), nullptr);
  Key(VK_LEFT);
  EXPECT_EQ(tool_->GetIndex(), 0);
  Key(VK_END);
  EXPECT_EQ(tool_->GetIndex(), 2);
  Key(VK_RIGHT);
  EXPECT_EQ(tool_->GetIndex(), 0);
  Key(VK_RIGHT);
  // The apostrophe has the same code as VK_RIGHT (0x27) and the percent sign the same as VK_LEFT
  // (0x25), so as characters they move the highlight too: from 1 to 2, and back to 1.
  tool_->OnChar('\'', 0);
  EXPECT_EQ(tool_->GetIndex(), 2);
  tool_->OnChar('%', 0);
  EXPECT_EQ(tool_->GetIndex(), 1);
  tool_->OnChar('7', 0);
  EXPECT_STREQ(byX_[1]->Name, "7");
  Key(VK_HOME);
  EXPECT_EQ(tool_->GetIndex(), 0);
}

TEST_F(GroupMemberNameSetToolTest, ThereIsNoToolWithoutASelectedGroup) {
  // A member selected by itself is not enough, although it belongs to a group.
  editor_.parts.SelectGraphic(byX_[0]);
  EXPECT_EQ(Make(), nullptr);
}

}  // namespace
