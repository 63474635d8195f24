// The text commands of the layout through its text dispatcher: vertical
// text on a group with paragraph text, the form Change Copy opens, Break Up
// of a text, a locked text and a plain part, letters back to text, and
// Edit Text on paragraph text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/undo/Action.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/TextEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/windows/MessageQueue.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/ParaText.h"
#include "ui/dialogs/ChangeCopyDlg.h"

namespace {

// Runs the text commands on plain text, paragraph text, groups and squares, and judges them by the
// names left in the layout, the flags, the message boxes and the undo history. Text and GroupOf
// build the objects; GroupOf also selects its group, while a lone object must be selected before a
// command is sent. Most commands go through Command to the text dispatcher, but Edit Text takes
// the whole layout chain and the loop test calls its handler directly. The letters that Break Up
// produces also serve as the input for turning letters back into text.
constexpr UINT kCmdVerticalText = 23116;
constexpr UINT kCmdBreakUp = 229;
constexpr UINT kCmdToText = 248;
constexpr UINT kCmdEditText = 309;
constexpr UINT kCmdBreakIntoLoops = 284;

const CColor6 kBlack("Black", "", 0);

class TextCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    // Text names its font by bare file name, so the font folder must be set before the first text
    // is built.
    Globals.FontsPath = (std::filesystem::path(DefaultDataFolder()) / "Fonts").string();
  }
  int Command(UINT id) { return editor.OnTextCommands(nullptr, id, 0); }
  // The local graphic ends with this function, so tests must hold the pointer that AddPart
  // returns. The part goes on the first global layer, which therefore has to exist.
  CGraphic* Text(const char* text, float x = 0) {
    CGraphic made(text, "HELVM.FNT", 1.0f, kBlack);
    made.Org = FPOINT(x, 0);
    made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return editor.AddPart(made, false, false, 0);
  }
  // Every member is put under the group before the single Rebuild, so the group is worked out from
  // its full set. The group ends up selected, ready for a command.
  CGroup* GroupOf(std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    editor.SelectGraphic(group);
    return group;
  }
};

TEST_F(TextCommandsTest, VerticalTextTurnsOnlyThePlainTextAndWarnsOnce) {
  CGraphic* plain = Text("AB");
  ASSERT_NE(plain, nullptr);
  CGraphic* para = Text("CD", 5);
  para->ParaText = new CParaText;
  // Two paragraph texts are needed to tell one warning per command from one warning per object,
  // which would give two boxes.
  CGraphic* para2 = Text("EF", 10);
  para2->ParaText = new CParaText;
  const float rotation = para->Rotation;
  GroupOf({plain, para, para2});

  EXPECT_EQ(Command(kCmdVerticalText), 1);
  EXPECT_TRUE(plain->Flags2 & PF2_VERTICALTEXT);
  EXPECT_FALSE(para->Flags2 & PF2_VERTICALTEXT);
  EXPECT_EQ(para->Rotation, rotation);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Vertical Text mode is not supported for Paragraph Text at this time.");
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Vertical Text");
  history.Undo();
  EXPECT_FALSE(plain->Flags2 & PF2_VERTICALTEXT);
}

// The answer is a dialog template number, with 0 for no form. The same group gives 0 until
// EO_TEXTGROUP is set, so the flag decides and not the members; a null object is accepted and also
// gives 0.
TEST_F(TextCommandsTest, ChangeCopyOpensTheFormTheObjectAsksFor) {
  CGraphic* text = Text("AB");
  CGroup* group = GroupOf({Square("one", 10), Square("two", 12)});
  EXPECT_EQ(CLayoutEditor::ChangeCopyForm(group), 0u);
  group->Type |= EO_TEXTGROUP;
  EXPECT_EQ(CLayoutEditor::ChangeCopyForm(group), kChangeGroupTextTemplate);
  EXPECT_EQ(CLayoutEditor::ChangeCopyForm(text), kChangeCopyTemplate);
  EXPECT_EQ(CLayoutEditor::ChangeCopyForm(Square("plain", 20)), 0u);
  EXPECT_EQ(CLayoutEditor::ChangeCopyForm(nullptr), 0u);
}

TEST_F(TextCommandsTest, BreakUpSplitsAnUnlockedTextAndPostsBreakIntoLoopsOtherwise) {
  CGraphic* text = Text("AB");
  // Measured before the command, because afterwards the layout holds only the letters and the
  // whole text can no longer be asked for its box.
  const FRECT whole = text->GetRotatedBounds();
  editor.SelectGraphic(text);
  EXPECT_EQ(Command(kCmdBreakUp), 1);
  ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Break Into Letters");
  // Each letter is a text line of its one character in the text's font,
  // where it stood in the text.
  FRECT letters;
  void* position = nullptr;
  bool first = true;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    SCOPED_TRACE(g->Name);
    EXPECT_TRUE(g->Type & EO_TEXTLINE);
    EXPECT_STREQ(g->FontFileName, "HELVM.FNT");
    std::string characters;
    g->GetTextOrName(characters);
    EXPECT_EQ(characters, g->Name);
    const FRECT r = g->GetRotatedBounds();
    // The first letter seeds the union. Starting from the rectangle's own initial values could
    // draw in an area that no letter covers.
    if (first) letters = r;
    letters.left = std::min(letters.left, r.left), letters.right = std::max(letters.right, r.right);
    letters.bottom = std::min(letters.bottom, r.bottom), letters.top = std::max(letters.top, r.top);
    first = false;
  }
  EXPECT_NEAR(letters.left, whole.left, 1e-3);
  EXPECT_NEAR(letters.right, whole.right, 1e-3);
  EXPECT_NEAR(letters.top, whole.top, 1e-3);
  history.Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"AB"}));

  // A locked text and a plain part fall through to Break Into Loops, which
  // the editor window is asked for.
  struct Case {
    const char* what;
    bool text;
  } cases[] = {{"locked text", true}, {"plain part", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.Close();
    editor.CreateLists();
    history.Clear();
    CGraphic* g = c.text ? Text("CD") : Square("plain");
    // The lock is the only thing that sets this text apart from the one split above, so it alone
    // must account for the different path.
    if (c.text) g->Type2 |= EO2_LOCKED;
    editor.SelectGraphic(g);
    // A real window gives the posted message a queue from which the test can read it back.
    HWND window = MakeTestParentWindow();
    editor.m_hCommandWnd = window;
    EXPECT_EQ(Command(kCmdBreakUp), 1);
    // WM_COMMAND carries the command number in wParam. Draining the queue into a list also catches
    // a command posted twice.
    std::vector<WPARAM> posted;
    MSG m;
    while (PeekMessage(&m, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted.push_back(m.wParam);
    // Detached before the window is destroyed, so the editor is not left with a dead handle.
    editor.m_hCommandWnd = nullptr;
    DestroyWindow(window);
    EXPECT_EQ(posted, (std::vector<WPARAM>{kCmdBreakIntoLoops}));
    // The message was taken off the queue but not dispatched, so the object must still be whole
    // and no undo step recorded.
    EXPECT_EQ(editor.GetGraphicCount(), 1);
    EXPECT_EQ(history.GetSize(), 0);
  }
}

TEST_F(TextCommandsTest, LettersGoBackIntoOneTextAsOneStep) {
  CGraphic* text = Text("AB");
  editor.SelectGraphic(text);
  ASSERT_EQ(Command(kCmdBreakUp), 1);
  // Drops the Break Up step, so the count below is that of the regrouping alone and its undo stops
  // at the loose letters instead of the original text.
  history.Clear();
  CGroup* group = editor.AddNewGroup(false);
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    // The bit is added with OR, so the text line flag that Break Up gave each letter stays set.
    g->Type |= EO_CHAR;
    CBaseGraphic::SetOwner(g, group, false, false);
  }
  group->Rebuild(true);
  editor.SelectGraphic(group);

  EXPECT_EQ(Command(kCmdToText), 1);
  ASSERT_EQ(Names(), (std::vector<std::string>{"AB"}));
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Group to Text");
  history.Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TextCommandsTest, EditTextOnParagraphTextKeepsTheTool) {
  CGraphic* para = Text("AB");
  para->ParaText = new CParaText;
  editor.SelectGraphic(para);
  // With the text tool available, an unchanged tool means that the command declined to switch, not
  // that there was nothing to switch to. The answer is still 1, as the command was taken.
  InstallTextEditTool();
  CEditTool* before = editor.GetTool();
  EXPECT_EQ(editor.DispatchLayoutCommand(nullptr, kCmdEditText, 0), 1);
  EXPECT_EQ(editor.GetTool(), before);
  // The factory registration outlives the fixture, so it is cleared for later tests.
  SetLayoutToolFactory(kCmdEditText, nullptr);
}

}  // namespace

namespace {
// Break Into Loops on a typed line: one piece per loop of its letters (the
// O's and the P's two each, the E's and the N's one), each a closed outline
// inside the line's box; the letters' markers make none.
TEST_F(TextCommandsTest, BreakIntoLoopsMakesOnePieceForEachLoopOfTheLetters) {
  CGraphic* text = Text("OPEN");
  const FRECT whole = text->GetRotatedBounds();
  editor.SelectGraphic(text);
  EXPECT_EQ(editor.OnBreakIntoLoopsCommand(kCmdBreakIntoLoops), 1);
  std::vector<CGraphic*> pieces;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) pieces.push_back(g);
  // 2 + 2 + 1 + 1 loops make six. The text itself must be gone, or it would count as a seventh
  // object.
  EXPECT_EQ(pieces.size(), 6u);
  for (CGraphic* g : pieces) {
    SCOPED_TRACE(g->Name);
    EXPECT_GT(g->GetVectorCount(), 2);
    const FRECT r = g->GetRotatedBounds();
    EXPECT_GE(r.left, whole.left - 1e-3f);
    EXPECT_LE(r.right, whole.right + 1e-3f);
    // Taking the minimum and maximum keeps the check valid whichever of bottom and top is the
    // larger number.
    EXPECT_GE(std::min(r.bottom, r.top), std::min(whole.bottom, whole.top) - 1e-3f);
    EXPECT_LE(std::max(r.bottom, r.top), std::max(whole.bottom, whole.top) + 1e-3f);
  }
}
}  // namespace
