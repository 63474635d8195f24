// Combining a group into one part through the layout editor: the result,
// its name, and the refusals (a locked graphic, LED centreline objects the
// user does not want combined), each leaving the undo history closed.
#include <gtest/gtest.h>

#include <string>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// Combines a group of two squares into a single part and checks both the successful result and the
// calls that must return null. The fixture lends the editor an undo history and switches message
// boxes to scripted answers, so a question is answered from a queue filled before the call.
// Teardown undoes this in turn, clearing the history and detaching it before the base class takes
// the editor down. A refused call must leave the graphics as they were, which lets one test reuse
// the same group for several attempts.
class CombineObjectsTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    MessageBoxScript::Disable();
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  CGroup* GroupOf(const char* name, CGraphic* a, CGraphic* b) {
    CGroup* g = editor.AddNewGroup(false);
    g->SetName(name);
    CBaseGraphic::SetOwner(a, g, false, false);
    CBaseGraphic::SetOwner(b, g, false, false);
    g->Rebuild(true);
    return g;
  }

  CActionHistory history;
};

}  // namespace

TEST_F(CombineObjectsTest, AGroupBecomesOnePartAsOneUndoStep) {
  CGraphic* a = Square("", 0, 0, 1);
  CGraphic* b = Square("", 3, 0, 1);
  CGroup* group = GroupOf("Group", a, b);
  CGraphic* result = editor.CombineObjects(group, NZ_DELETESOURCE, false, true);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result->Name, "Combined");
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  const FRECT r = result->GetRotatedBounds();
  // The squares cover 0 to 1 and 3 to 4, so the combined part must reach from 0 to 4 with the gap
  // inside it.
  EXPECT_NEAR(r.left, 0, 1e-4);
  EXPECT_NEAR(r.right, 4, 1e-4);
  EXPECT_FALSE(IsActionGroupOpen());
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(editor.GetGraphicCount(), 2);
}

TEST_F(CombineObjectsTest, ALockedGraphicOrDeclinedLEDCenterlinesGiveNothing) {
  CGraphic* a = Square("a", 0, 0, 1);
  CGraphic* b = Square("b", 3, 0, 1);
  CGroup* group = GroupOf("pair", a, b);
  group->Type2 |= EO2_LOCKED;
  EXPECT_EQ(editor.CombineObjects(group, NZ_DELETESOURCE, false, true), nullptr);
  EXPECT_EQ(history.GetSize(), 0);
  // Unlocked again, so that the next refusal can come from the LED question and not from the lock.
  group->Type2 &= ~EO2_LOCKED;

  MakeLEDLetter(*a, 5);
  // Without the warning switch LED centre lines combine unasked.
  ScopedGlobal warn(Globals.WarnCombineLEDCenterlineObjects, 1);
  // The answer has to be queued before the call, since the question is asked while CombineObjects
  // runs.
  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(editor.CombineObjects(group, NZ_DELETESOURCE, false, true), nullptr);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Are you sure you want to combine LED centerline objects?");
  EXPECT_FALSE(IsActionGroupOpen());
  EXPECT_EQ(editor.GetGraphicCount(), 2);

  // The same group with the other answer now combines, which shows that the declined attempt left
  // it usable.
  MessageBoxScript::Push(IDYES);
  EXPECT_NE(editor.CombineObjects(group, NZ_DELETESOURCE, false, true), nullptr);
  EXPECT_EQ(editor.GetGraphicCount(), 1);
}
