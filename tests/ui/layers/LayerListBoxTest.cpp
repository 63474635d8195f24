// The layers list box over a windowless layout editor: lines follow the
// layer list's rows, drags move layers, graphics and groups by the drag
// rules as one undo step each, a drop that changes nothing records no step,
// the eye of "LED Wires" switches the connecting wires too, and graphic
// lines name texts as the pane does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/UndoGroups.h"
#include "editor/tools/EditTool.h"
#include "graphics/host/LayersPanelHook.h"
#include "layers/LayerItem.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestParentWindow.h"
#include "text/ParaText.h"
#include "ui/dialogs/EditLayerNameDlg.h"
#include "ui/layers/LayersView.h"

namespace {

// Mouse messages, commands and direct calls drive a real layers list box, and the resulting lines,
// layer order and undo position are compared with what is expected. The fixture hooks its own undo
// history into the editor and builds the pane on first use, so a test lays out its layers and
// graphics first and then asks for the list. Lines are looked up by their text through Lines(),
// which rebuilds the list before reading it, so line numbers are fresh at each lookup. Tests that
// check the list's own refreshing read it directly instead. Undo steps are counted as the
// difference in history position around an action.
constexpr UINT kCmdGroupCurrentLayer = 25502;  // Arrange > Group > Group Current Layer

class LayerListBoxTest : public BareLayoutEditorTest {
 protected:
  // The base fixture comes first because it prepares the editor that the history is attached to.
  // The group setting is a global, so its value is kept for TearDown and forced on here: the
  // expected lines below include "Group" lines.
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    groupsShown_ = Globals.ShowGroupsInLayerList;
    Globals.ShowGroupsInLayerList = 1;
    parent_ = MakeTestParentWindow(240, 500);
    ShowWindow(parent_, SW_SHOW);
  }
  // Runs SetUp backwards. The pane goes before the parent window it sits in, and the history is
  // emptied and unhooked while the editor is still there, since the editor holds a plain pointer
  // to this fixture's member.
  void TearDown() override {
    view_.reset();
    if (parent_) DestroyWindow(parent_);
    Globals.ShowGroupsInLayerList = groupsShown_;
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  // The pane made once the layout is in place.
  CLayerListBox& List() {
    // A test that needs the state without a pane must not call this, or a helper that uses it such
    // as Lines(), LineOf() or Drag(), before that check.
    if (!view_) {
      // New layers start folded; the tests look at their graphics.
      GetGlobalLayerList(false)->ClearFlagOnAll(LF_CLOSED);
      view_ = std::make_unique<CLayersView>(parent_);
      EXPECT_EQ(CLayerListBox::GetRegistered(), &view_->GetList());
    }
    return view_->GetList();
  }
  std::vector<std::string> Lines() {
    // Rebuilding makes the result independent of pending refreshes. A test of the refresh itself
    // therefore cannot use this helper, as it would hide a list that was not updated.
    List().Rebuild();
    std::vector<std::string> lines;
    for (int i = 0; i < List().GetCount(); ++i) lines.push_back(List().GetText(i));
    return lines;
  }
  // Returns the first match, so with equal texts, such as two "Group" lines, the upper one is
  // found. A missing line fails the test and gives -1, but does not stop it.
  int LineOf(const std::string& text) {
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return static_cast<int>(i);
    ADD_FAILURE() << "no line " << text;
    return -1;
  }
  POINT Middle(int line) {
    RECT r{};
    EXPECT_TRUE(List().GetItemRect(line, &r)) << line;
    // The point lies 20 pixels right of the centre, away from the controls at the left end of the
    // line: on a line from 0 to 200 it is x = 120.
    return POINT{(r.left + r.right) / 2 + 20, (r.top + r.bottom) / 2};
  }
  static LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }
  // Presses on one line, moves past the drag threshold and releases on
  // the other, as the mouse does.
  void Drag(int from, int to, WPARAM keys = 0) {
    // Both points are worked out before the button goes down, because Middle() reads the list as
    // it stands and the drag may change it. The extra keys go into every message, so a held Shift
    // is seen at the press, during the moves and at the release.
    HWND list = List().GetSafeHwnd();
    const POINT a = Middle(from);
    const POINT b = Middle(to);
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(a));
    // A small move of 6 pixels starts the drag before the jump to the target line.
    SendMessage(list, WM_MOUSEMOVE, MK_LBUTTON | keys, At(POINT{a.x, a.y + 6}));
    SendMessage(list, WM_MOUSEMOVE, MK_LBUTTON | keys, At(b));
    // The left button is no longer in the key state, as it has just been released.
    SendMessage(list, WM_LBUTTONUP, keys, At(b));
  }

  CActionHistory history;
  HWND parent_ = nullptr;
  std::unique_ptr<CLayersView> view_;
  int groupsShown_ = 1;
};

TEST_F(LayerListBoxTest, LinesShowLayersThenTheirGraphicsTopmostFirst) {
  // Of the two squares on Layer 1, "high" is made later and so lies on top, which is why it is
  // listed before "low".
  CLayer* second = Layer("Second");
  Square("low");
  Square("high");
  Square("other", 3, 0, 1, second);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Layer 1", "high", "low", "Second", "other"}));

  // A closed layer keeps its line and hides its graphics.
  second->Close();
  // The list's rows are worked out from the layer list, so they are marked stale after the layer
  // is closed.
  GetGlobalLayerList(false)->MarkItemsDirty();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Layer 1", "high", "low", "Second"}));
}

// A group folded anywhere above a line hides it: an open inner group does
// not show its graphics while the group around it is folded.
TEST_F(LayerListBoxTest, GroupedLinesShowOnlyWhileEveryGroupAboveThemIsOpen) {
  CGraphic* a = Square("a");
  CGraphic* b = Square("b", 2);
  // Builds a group within a group: inner holds a, and outer holds inner and b. Each group is
  // rebuilt after its members are attached, the inner one first.
  CGroup* inner = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, inner, false, false);
  inner->Rebuild(true);
  CGroup* outer = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(inner, outer, false, false);
  CBaseGraphic::SetOwner(b, outer, false, false);
  outer->Rebuild(true);
  struct Case {
    bool outerOpen, innerOpen;
    std::vector<std::string> lines;
  };
  // With outer open and inner folded, "a" alone disappears. With outer folded, b, the inner group
  // and "a" go together, although inner is still marked open.
  for (const Case& c : {Case{true, true, {"Layer 1", "Group", "b", "Group", "a"}},
                        Case{true, false, {"Layer 1", "Group", "b", "Group"}},
                        Case{false, true, {"Layer 1", "Group"}}}) {
    SCOPED_TRACE(std::to_string(c.outerOpen) + std::to_string(c.innerOpen));
    outer->bExpanded = c.outerOpen;
    inner->bExpanded = c.innerOpen;
    GetGlobalLayerList(false)->MarkItemsDirty();
    EXPECT_EQ(Lines(), c.lines);
  }
}

// A procedure that does nothing for any message, used to give the editor a current tool other than
// the layout tool.
LRESULT OtherToolProc(CEditTool*, CGraphicsEditor*, UINT, WPARAM, LPARAM) { return 0; }

TEST_F(LayerListBoxTest, AClickOnAGraphicsLineSelectsItUnderTheLayoutTool) {
  Square("low");
  CGraphic* high = Square("high");
  CEditTool* other = CreateEditTool(&OtherToolProc, &editor, 0, 0);
  editor.SetTool(other);
  const POINT at = Middle(LineOf("high"));
  SendMessage(List().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(at));
  SendMessage(List().GetSafeHwnd(), WM_LBUTTONUP, 0, At(at));
  EXPECT_EQ(editor.GetCurrentObject(), high);
  CEditTool* now = editor.GetTool();
  // No tool at all is accepted as well as the layout tool; what must not remain is the tool set
  // above.
  EXPECT_TRUE(now == nullptr || now->IsToolId(kCmdLayoutTool));
}

TEST_F(LayerListBoxTest, ALayerDroppedOnTheOneAboveSwapsOntoAnotherGoesBelowItOneStepEach) {
  Layer("B");
  Layer("C");
  Layer("D");
  ASSERT_EQ(LayerNames(), (std::vector<std::string>{"Layer 1", "B", "C", "D"}));
  // Dropping C on B, the line directly above, puts C over B. Any other drop puts the source right
  // below its target: D on Layer 1 gives Layer 1, D, B, C, and Layer 1 on C gives B, C, Layer 1,
  // D.
  struct Case {
    const char* source;
    const char* target;
    std::vector<std::string> order;
  } cases[] = {
      {"C", "B", {"Layer 1", "C", "B", "D"}},
      {"D", "Layer 1", {"Layer 1", "D", "B", "C"}},
      {"Layer 1", "C", {"B", "C", "Layer 1", "D"}},
      {"B", "D", {"Layer 1", "C", "D", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " onto " + c.target);
    const std::vector<std::string> before = LayerNames();
    const int steps = history.GetPosition();
    Drag(LineOf(c.source), LineOf(c.target));
    EXPECT_EQ(LayerNames(), c.order);
    EXPECT_EQ(history.GetPosition(), steps + 1);
    // One Undo must bring back the full starting order, which shows that the whole move sits in
    // the single step counted above.
    history.Undo();
    EXPECT_EQ(LayerNames(), before);
    history.Redo();
    EXPECT_EQ(LayerNames(), c.order) << "redo lands where the drop did";
    // Undoes the redone move, so the next case again starts from Layer 1, B, C, D.
    history.Undo();
  }
}

TEST_F(LayerListBoxTest, AGraphicDroppedOnAnotherLayerBecomesItsTopmostAsOneStep) {
  CLayer* second = Layer("Second");
  CGraphic* moved = Square("moved");
  Square("stays", 3, 0, 1, second);
  const int steps = history.GetPosition();
  // The target is the layer's own line, not a graphic, so "moved" lands above "stays", the graphic
  // already there.
  Drag(LineOf("moved"), LineOf("Second"));
  EXPECT_EQ(CGraphic::GetLayerById(moved), second);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Layer 1", "Second", "moved", "stays"}));
  EXPECT_EQ(history.GetPosition(), steps + 1);
  // A group left open would take later actions into this step, and the Undo below would then not
  // stand for the drop alone.
  EXPECT_FALSE(IsActionGroupOpen());
  history.Undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Layer 1", "moved", "Second", "stays"}));
}

TEST_F(LayerListBoxTest, TheTopmostGraphicDroppedOnItsOwnLayerChangesNothingAndLeavesNoStep) {
  Square("under");
  Square("top");
  const std::vector<std::string> before = Lines();
  const int steps = history.GetPosition();
  // "top" is already the topmost graphic of Layer 1, the very place a drop on the layer's line
  // would give it.
  Drag(LineOf("top"), LineOf("Layer 1"));
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(history.GetPosition(), steps);
  EXPECT_FALSE(IsActionGroupOpen()) << "an open step would swallow the next one";
}

TEST_F(LayerListBoxTest, AGroupedGraphicIsRefusedOutsideItsGroupUnlessShiftMovesItsTopGroup) {
  CLayer* second = Layer("Second");
  CGraphic* a = Square("a");
  CGraphic* b = Square("b", 2);
  CGraphic* other = Square("other", 5, 0, 1, second);
  // Two groups are needed: a and b form one on the first layer, c and "other" form another on
  // Second. The drop on "other" thus tries to enter a foreign group, while the drop on "Second"
  // tries to leave for a plain layer.
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::AttachGraphic(group, a, false, false, true, false);
  CBaseGraphic::AttachGraphic(group, b, false, false, true, false);
  group->RecalcBounds(false, false, false, false, false);
  CGraphic* c = Square("c", 0, 3, 1, second);
  CGroup* otherGroup = editor.AddNewGroup(false);
  CBaseGraphic::AttachGraphic(otherGroup, c, false, false, true, false);
  CBaseGraphic::AttachGraphic(otherGroup, other, false, false, true, false);
  GetGlobalLayerList(false)->MarkItemsDirty();

  const int steps = history.GetPosition();
  for (const char* target : {"Second", "other"}) {
    SCOPED_TRACE(target);
    Drag(LineOf("a"), LineOf(target));
    // The trace tells a refusal by the group rule from a drag that never started, which would
    // leave the layer and the history unchanged too.
    EXPECT_EQ(List().GetLastDragTrace(),
              "STOP: Layer Dragging: only allowed to move within a group");
    EXPECT_NE(CGraphic::GetLayerById(a), second);
    EXPECT_EQ(history.GetPosition(), steps);
  }

  // Only "a" is dragged, yet b must follow, and both arrive in one step that a single Undo takes
  // back.
  Drag(LineOf("a"), LineOf("Second"), MK_SHIFT);
  EXPECT_EQ(CGraphic::GetLayerById(a), second);
  EXPECT_EQ(CGraphic::GetLayerById(b), second) << "the whole group moves";
  EXPECT_EQ(history.GetPosition(), steps + 1);
  history.Undo();
  EXPECT_NE(CGraphic::GetLayerById(a), second);
  EXPECT_NE(CGraphic::GetLayerById(b), second);
}

TEST_F(LayerListBoxTest, TheEyeOfLEDWiresSwitchesTheConnectingWiresToo) {
  CLayer* wires = Layer("LED Wires");
  // The switch is a program-wide global. It is set to 1 so that the first click has something to
  // turn off, and put back at the end.
  const int before = Globals.ShowConnectingWires;
  Globals.ShowConnectingWires = 1;
  const int line = LineOf("LED Wires");
  RECT r{};
  ASSERT_TRUE(List().GetItemRect(line, &r));
  // Five pixels from the left edge lies on the eye; Middle() would hit the line's text area
  // instead.
  const POINT eye{r.left + 5, (r.top + r.bottom) / 2};
  SendMessage(List().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(eye));
  SendMessage(List().GetSafeHwnd(), WM_LBUTTONUP, 0, At(eye));
  EXPECT_FALSE(wires->HasFlag(LF_VIEW));
  EXPECT_EQ(Globals.ShowConnectingWires, 0);
  // The second click checks that the layer's view flag and the global switch come back together,
  // and not only go off together.
  SendMessage(List().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(eye));
  SendMessage(List().GetSafeHwnd(), WM_LBUTTONUP, 0, At(eye));
  EXPECT_TRUE(wires->HasFlag(LF_VIEW));
  EXPECT_EQ(Globals.ShowConnectingWires, 1);
  Globals.ShowConnectingWires = before;
}

TEST_F(LayerListBoxTest, TheLayerModelsChangesRepopulateTheListWithoutATimer) {
  Layer("B");
  // Creates the pane before the changes, so that it holds old contents which the refresh has to
  // replace.
  List();
  ASSERT_EQ(Lines(), (std::vector<std::string>{"Layer 1", "B"}));
  // The same number of lines in another order: the layer list's change
  // count tells the refresh to fill again.
  GetGlobalLayerList(false)->Move(1, 0);
  // False does not mean that nothing was refilled: it goes with an equal line count, and the next
  // line finds the new order in place. GetText is read directly because Lines() would rebuild the
  // list by itself.
  EXPECT_FALSE(List().RefreshIfChanged(false)) << "the counts agree";
  EXPECT_EQ(List().GetText(0), "B");
  // A new layer is one more line.
  Layer("C");
  EXPECT_TRUE(List().RefreshIfChanged(false));
  EXPECT_EQ(List().GetText(2), "C");
}

TEST_F(LayerListBoxTest, GroupLayerAndDeleteActOnTheCurrentLineAsOneStepEach) {
  CGraphic* a = Square("a");
  CGraphic* b = Square("b", 2);
  CGraphic* other = Square("elsewhere", 5, 0, 1, Layer("Second"));
  // "Group Current Layer" groups nothing while there is no layers pane.
  int steps = history.GetPosition();
  // The command returns 1, as handled, even though it groups nothing, so the owner and the history
  // are what tell the two cases apart.
  EXPECT_EQ(editor.DispatchLayoutCommand(editor.GetWorkWindow(), kCmdGroupCurrentLayer, 0), 1);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(a), nullptr);
  EXPECT_EQ(history.GetPosition(), steps);
  // With the pane, the command groups the layer of the pane's current
  // line, "Group Layer" one step, and leaves the other layers alone.
  GetGlobalLayerList(false)->SetActiveLayer(Layer("Second"));
  // The active layer was just set to another one, so a group made on Layer 1 can only have come
  // from the pane's current line.
  List().SetCurSel(LineOf("Layer 1"));
  EXPECT_EQ(editor.DispatchLayoutCommand(editor.GetWorkWindow(), kCmdGroupCurrentLayer, 0), 1);
  EXPECT_EQ(history.GetPosition(), steps + 1);
  EXPECT_EQ(history.GetCurrentAction()->GetName(), std::string("Group Layer"));
  CGroup* group = CBaseGraphic::GetOwnerGroup(a);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(b), group);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(other), nullptr);
  // A layer whose graphics are all grouped gives no second step.
  EXPECT_FALSE(List().GroupLayer());
  EXPECT_EQ(history.GetPosition(), steps + 1);

  List().SetCurSel(LineOf("elsewhere"));
  // Counted afresh, because the grouping above has added a step.
  steps = history.GetPosition();
  // The argument decides: with true the call refuses and deletes nothing, with false it deletes
  // the graphic of the current line as one step.
  EXPECT_FALSE(List().DeleteSelected(true)) << "only properties in the editor's mode";
  ASSERT_TRUE(List().DeleteSelected(false));
  EXPECT_EQ(Find("elsewhere"), nullptr);
  EXPECT_EQ(history.GetPosition(), steps + 1);
  history.Undo();
  EXPECT_NE(Find("elsewhere"), nullptr);
}

TEST_F(LayerListBoxTest, ADoubleClickOnANameRenamesTheLayerOrGraphicAsOneStep) {
  Square("low");
  struct Case {
    const char* line;
    const char* renamed;
  } cases[] = {{"Layer 1", "Faces"}, {"low", "Border"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RECT r{};
    ASSERT_TRUE(List().GetItemRect(LineOf(c.line), &r));
    // Over the name, at the right of the line.
    const POINT at{r.right - 8, (r.top + r.bottom) / 2};
    const int steps = history.GetPosition();
    // The answer is set up before the double click, since SendMessage returns only once the modal
    // rename dialog has closed. The script types the new name and presses OK.
    ModalScript rename([&](HWND dialog) {
      SetDlgItemText(dialog, kEditLayerNameEdit, c.renamed);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    SendMessage(List().GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(at));
    EXPECT_EQ(history.GetPosition(), steps + 1);
    EXPECT_GE(LineOf(c.renamed), 0) << "the list shows the new name";
  }
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Faces"}));
  EXPECT_NE(Find("Border"), nullptr);
  // Takes back the last rename only: "Border" becomes "low" again, while the layer's rename is an
  // earlier step.
  history.Undo();
  EXPECT_NE(Find("low"), nullptr);
}

TEST_F(LayerListBoxTest, TheDeleteKeyGoesToTheListOnlyWhileItHasTheFocusAndALine) {
  Square("kept");
  Square("gone", 2);
  HWND list = List().GetSafeHwnd();
  // Focus and current line are tested one at a time: first the focus without a line, then a line
  // with the focus on the parent, and then both, which alone deletes.
  List().SetCurSel(-1);
  SetFocus(list);
  EXPECT_FALSE(LayersPanelDeletesSelectedLayer(GetFocus())) << "no current line";
  List().SetCurSel(LineOf("gone"));
  SetFocus(parent_);
  EXPECT_FALSE(LayersPanelDeletesSelectedLayer(GetFocus())) << "the focus is elsewhere";
  EXPECT_NE(Find("gone"), nullptr);
  SetFocus(list);
  EXPECT_TRUE(LayersPanelDeletesSelectedLayer(GetFocus()));
  EXPECT_EQ(Find("gone"), nullptr);
  EXPECT_NE(Find("kept"), nullptr);
  // Without the list the key is the layout's again.
  view_.reset();
  // The handle passed belongs to a window destroyed with the pane, so the hook must answer false
  // for it without a list to ask.
  EXPECT_FALSE(LayersPanelDeletesSelectedLayer(list));
}

TEST(LayerListBoxText, GraphicLinesNameTextsAndParagraphs) {
  CGraphic text;
  text.SetName("Hello");
  // The type flag brings the "Text: " prefix; the graphic without it below shows its bare name.
  text.Type |= EO_TEXTLINE;
  EXPECT_EQ(CLayerListBox::GetGraphicText(&text), "Text: Hello");
  CGraphic plain;
  plain.SetName("Star");
  EXPECT_EQ(CLayerListBox::GetGraphicText(&plain), "Star");

  // A line break is shown as " | ", and longer text is cut and ends in dots. "Open late", the
  // break and "every" are 15 characters, so the rest is dropped. "Exactly fifteen" has 15 too and
  // stays whole, which marks the limit.
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"Open late\nevery day", "Para: Open late | every..."},
      {"Short\ntext", "Para: Short | text"},
      {"Exactly fifteen", "Para: Exactly fifteen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CGraphic para;
    CParaText paragraph;
    paragraph.Text = c.text;
    para.ParaText = &paragraph;
    para.Flags5 |= PF5_PARATEXT;
    EXPECT_EQ(CLayerListBox::GetGraphicText(&para), c.line);
    // The paragraph is a local declared after the graphic and so is destroyed first; clearing the
    // pointer keeps the graphic from holding a dead address.
    para.ParaText = nullptr;
  }
}

}  // namespace
