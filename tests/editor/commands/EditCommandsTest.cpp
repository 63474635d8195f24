// The edit commands on the selection: Duplicate and Duplicate In Place,
// Mirror of a group about the group's bounds, Paste Fill onto a group, and
// Paste with a bar's edit box focused, each through the edit commands'
// dispatcher and each one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/startup/LibInit.h"
#include "exchange/ClipboardObject.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/FocusCapture.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"

namespace {

// Sends each edit command by its numeric id and reads the outcome back from the graphics, the edit
// box and the undo history. A test first builds its graphics or fills the clipboard, then selects,
// then sends the command, because the command works on whatever is current at that moment. The
// history is shared by the whole fixture, so its size after a command tells how many steps that
// command left, and a single undo must bring the earlier state back.
constexpr UINT kCmdDuplicate = 256;
constexpr UINT kCmdMirrorHorz = 258;
constexpr UINT kCmdPaste = 177;
constexpr UINT kCmdPasteFill = 24005;
constexpr UINT kCmdDuplicateInPlace = 25483;

// A successful SetClipboardData passes the block to the system, so the caller must neither free
// nor write it afterwards. The block has to be movable global memory that is already unlocked.
void PutOnClipboard(UINT format, HGLOBAL block) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(format, block);
  CloseClipboard();
}

class EditCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // The members are handed to the group first and Rebuild runs once after the last of them, so the
  // group is worked out from its full set of members.
  CGroup* Group(std::initializer_list<CBaseGraphic*> members) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* m : members) CBaseGraphic::SetOwner(m, g, false, false);
    g->Rebuild(true);
    return g;
  }
  int Command(UINT id) { return editor.OnEditCommands(nullptr, id, 0); }
};

TEST_F(EditCommandsTest, DuplicateLandsAThirdOfTheShorterSideUpAndRightAndInPlaceOnTheSource) {
  struct Case {
    UINT command;
    // Expected shift of each edge, in layout units.
    float offset;
  } cases[] = {{kCmdDuplicate, 1}, {kCmdDuplicateInPlace, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The undo at the end of a case leaves its source behind. Without a fresh editor the second
    // case would count 3 graphics after the copy, not 2.
    editor.Close();
    editor.CreateLists();
    history.Clear();
    // 6 wide and 3 high.
    CGraphic* source = editor.EmplaceGraphic<CGraphic>();
    source->Create(nullptr, &editor, false);
    source->SetName("Panel");
    source->AddRectLoop(0, 3, 6, 0);
    source->CalcBoundsFromVectors();
    // Placed away from the origin, so that a copy which lost its Org could not pass for one made
    // in place.
    source->Org = FPOINT(2, 1);
    // The sides differ on purpose: a third of the height is 3 / 3 = 1, the expected offset, while
    // a third of the width would give 2.
    ASSERT_FLOAT_EQ(source->GetWidth(), 6);
    ASSERT_FLOAT_EQ(source->GetHeight(), 3);
    editor.SelectGraphic(source);
    const FRECT from = source->GetRotatedBounds();

    EXPECT_EQ(Command(c.command), 1);
    ASSERT_EQ(editor.GetGraphicCount(), 2);
    CBaseGraphic* copy = editor.GetCurrentObject();
    ASSERT_NE(copy, source);
    const FRECT to = copy->GetRotatedBounds();
    // All four edges must move by the same amount, which also proves that the copy kept its size.
    EXPECT_NEAR(to.left - from.left, c.offset, 1e-5);
    EXPECT_NEAR(to.right - from.right, c.offset, 1e-5);
    // Layout units grow upward.
    EXPECT_NEAR(to.top - from.top, c.offset, 1e-5);
    EXPECT_NEAR(to.bottom - from.bottom, c.offset, 1e-5);
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_EQ(editor.GetGraphicCount(), 1);
  }
  // Without a selection nothing is copied and no step is left.
  editor.NoSelection();
  history.Clear();
  // The command returns 1 here as well, so the return value does not tell whether a copy was made.
  EXPECT_EQ(Command(kCmdDuplicate), 1);
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(EditCommandsTest, MirrorOfAGroupTurnsEveryMemberAboutTheGroupsBounds) {
  // A at 0..1, B at 3..4: mirrored about the group's 0..4, A lands at 3..4
  // and B at 0..1 (each about its own bounds neither would move).
  CGraphic* a = Square("A", 0, 0, 1);
  CGraphic* b = Square("B", 3, 0, 1);
  CGroup* group = Group({a, b});
  editor.SelectGraphic(group);
  const auto left = [](CGraphic* g) { return g->GetRotatedBounds().left; };
  ASSERT_FLOAT_EQ(left(a), 0);
  ASSERT_FLOAT_EQ(left(b), 3);

  EXPECT_EQ(Command(kCmdMirrorHorz), 1);
  EXPECT_NEAR(left(a), 3, 1e-5);
  EXPECT_NEAR(left(b), 0, 1e-5);
  EXPECT_NEAR(a->GetRotatedBounds().bottom, 0, 1e-5) << "a horizontal mirror keeps the heights";
  // Two graphics moved but only one step is recorded, so the single undo below has to bring both
  // back.
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_NEAR(left(a), 0, 1e-5);
  EXPECT_NEAR(left(b), 3, 1e-5);
}

TEST_F(EditCommandsTest, PasteFillChangesEveryMemberOfTheGroupInOneStep) {
  CGraphic source;
  source.Create(nullptr, nullptr, false);
  source.SetName("Source");
  source.AddRectLoop(0, 1, 1, 0);
  source.FillColor.SetRGB(RGB(200, 20, 10));
  PutOnClipboard(GetLibClipboardFormat(kCfKestrova7Object),
                 GlobalBlockOf(WriteClipboardObject7(source)));
  // The source is gone before the command runs, so the fill can only come from the clipboard
  // block.
  source.Delete();
  CGraphic* a = Square("A", 0);
  CGraphic* b = Square("B", 3);
  // Two different fills, so that the undo must give each member its own colour back and not one
  // colour to both.
  a->FillColor.SetRGB(RGB(0, 0, 255));
  b->FillColor.SetRGB(RGB(0, 255, 0));
  editor.SelectGraphic(Group({a, b}));

  EXPECT_EQ(Command(kCmdPasteFill), 1);
  EXPECT_EQ(a->FillColor.ToCOLORREF(), RGB(200, 20, 10));
  EXPECT_EQ(b->FillColor.ToCOLORREF(), RGB(200, 20, 10));
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(a->FillColor.ToCOLORREF(), RGB(0, 0, 255));
  EXPECT_EQ(b->FillColor.ToCOLORREF(), RGB(0, 255, 0));
}

TEST_F(EditCommandsTest, PasteWithABarsEditBoxFocusedPastesTheTextIntoTheBox) {
  FakeBar bar;
  // Declared after the bar and therefore destroyed before it, while the parent window still
  // exists.
  CEditBox box;
  RECT r{0, 0, 100, 22};
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, r, bar.m_hWnd, 100));
  box.SetOwnerBar(&bar);
  SetFocus(box.m_hWnd);
  ASSERT_EQ(GetFocus(), box.m_hWnd);
  const std::string text = "2.75";
  // CF_TEXT ends with a null character, so the four characters of "2.75" need 5 bytes.
  HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  PutOnClipboard(CF_TEXT, block);
  // Gives the layout one graphic, so that a paste that went to the layout would show in the count
  // below.
  Square("A");

  EXPECT_EQ(Command(kCmdPaste), 1);
  char shown[32] = {};
  GetWindowText(box.m_hWnd, shown, sizeof shown);
  EXPECT_STREQ(shown, "2.75");
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_EQ(history.GetSize(), 0);
  // Releases the focus while the box still exists, so that it does not carry over into a later
  // test.
  SetFocus(nullptr);
}

}  // namespace
