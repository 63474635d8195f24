/*
 * Runs a small property bar, built from a table of rows, in a real frame window and checks what it
 * hands on to its tool, to the layout window and to the info bar. The fixture makes the frame, a
 * layout child window and an editor; a test then builds a TestBar, often links a RecordingTool to
 * it, and sends it focus changes, keys and window messages. Applies are recorded by the bar, calls
 * by the tool, and commands for the layout are picked out of the message queue. Bar and tool refer
 * to each other, so a test unlinks them before its locals go.
 */
#include "ui/propbars/PropBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/startup/LibInit.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/ToolBar.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/controls/PercentEditBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/SliderControl.h"
#include "ui/toolbars/ValueDragCtrl.h"

namespace {

// The ids are all nonzero, so no row can be mistaken for the row of zeros that closes a table.
enum ItemId {
  kLabelled = 101,
  kSpinner = 102,
  kDrag = 103,
  kPercent = 104,
  kCheck = 105,
  kDiagnostic = 106,
  kInteger = 107,
};

// One row of every kind the bars use, as a derived bar's table holds them.
const PROPBARITEM kTable[] = {
    {kLabelled, 0, 57405, PBI_FLOAT | PBI_LABEL | PBI_WIDE, 0, 0, 0, 0, 0},
    {kSpinner, 0, 0, PBI_FLOAT | PBI_SPIN, 0, 0, 0.5f, 0, 0},
    {kDrag, 0, 0, PBI_FLOAT | PBI_VALUEDRAG, 0, 0, 0, 0, 0},
    {kPercent, 0, 0, PBI_PERCENT | PBI_SEPARATOR, 40, 0, 0, 0, 0},
    {kCheck, 0, 57405, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kDiagnostic, 0, 0, PBI_FLOAT | PBI_DIAGNOSTIC, 0, 0, 0, 0, 0},
    {kInteger, 0, 0, PBI_INTEGER | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// A tool that writes down what the bar asks of it.
class RecordingTool : public CEditTool {
 public:
  // The flag tells the requests apart: OnApply arrives here as 1 and OnPreview as 2.
  int Process(UINT flags) override {
    processed.push_back(static_cast<int>(flags));
    return 1;
  }
  LRESULT OnCommand(WPARAM id, LPARAM) override {
    // Only the low word of WPARAM is the command id; the high word can carry a notification code.
    commands.push_back(static_cast<int>(LOWORD(id)));
    return 1;
  }
  std::vector<int> processed;
  std::vector<int> commands;
};

// A bar whose rows come from the table given to it. The table is kept by pointer and not copied,
// so it has to outlive the bar.
class TestBar : public CPropBar {
 public:
  explicit TestBar(const PROPBARITEM* table) : table_(table) {}
  void CreateItems() override { InitValues(table_, 0, 0, nullptr); }
  void Apply(CWnd* control, int reason) override {
    // Recorded before the base class runs, so an entry proves only that an apply was asked for.
    // Whether it got through to the tool is read from RecordingTool::processed.
    applies.push_back({control, reason});
    CPropBar::Apply(control, reason);
  }
  struct Applied {
    CWnd* control;
    int reason;
  };
  std::vector<Applied> applies;
  void OnRadioClick(CWnd* button) override { radioClicks.push_back(button); }
  std::vector<CWnd*> radioClicks;
  using CPropBar::m_bItemsBuilt;

 private:
  const PROPBARITEM* table_;
};

class PropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The info bar is reached through a static Get() and outlives a single test, so a text or hold
    // left by an earlier one is cleared first.
    ResetInfoBarHoldForTest();
    SetInfoBarText("", 0, 0);
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 900, 400, TRUE);
    RECT r{0, 100, 900, 400};
    ASSERT_TRUE(layout_.CreateEx(0, nullptr, "Layout", WS_CHILD | WS_VISIBLE, r, frame_.m_hWnd, 1));
    SetEditorHostWindow(layout_.m_hWnd);
    SetCurrentEditor(&editor_);
    editor_.m_hCommandWnd = nullptr;
    // Throws away commands posted during the set-up; the tests compare whole lists, and one stray
    // entry would fail them.
    Drain();
  }
  void TearDown() override {
    // Both globals point at members of the fixture, which are destroyed after TearDown returns, so
    // they are cleared while those members still exist.
    SetCurrentEditor(nullptr);
    SetEditorHostWindow(nullptr);
  }

  // Makes and shows a bar in the frame.
  void Build(TestBar& bar) {
    // With false as the last argument the rows exist as soon as the call returns; the empty-table
    // test passes true and finds them not yet built. Adding the bar to the frame afterwards lets
    // the frame offer it the keys that Key sends.
    ASSERT_EQ(bar.CreatePropBar(&frame_, 30001, "Test Bar", true, false), 1);
    frame_.AddControlBar(&bar);
    bar.ShowWindow(SW_SHOW);
  }

  // Sends a key to the window through the message loop, as the program's
  // loop hands it on: the frame (and its bars) first.
  void Key(HWND window, int key) {
    // Posted, not sent: a sent message would go straight to the window procedure and miss the
    // PreTranslateMessage step below. The loop then runs until the queue is empty, so whatever the
    // key caused has been handled on return.
    PostMessage(window, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      // Commands for the layout are set aside instead of dispatched, and the next Drain returns
      // them.
      if (m.message == WM_COMMAND && m.hwnd == layout_.m_hWnd) {
        layoutCommands_.push_back(static_cast<int>(LOWORD(m.wParam)));
        continue;
      }
      // A message the frame has taken must not be dispatched as well, or the same key would be
      // handled twice.
      if (!frame_.PreTranslateMessage(&m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
  }

  // The commands posted to the layout window so far.
  std::vector<int> Drain() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_COMMAND && m.hwnd == layout_.m_hWnd)
        layoutCommands_.push_back(static_cast<int>(LOWORD(m.wParam)));
      else
        DispatchMessage(&m);
    }
    std::vector<int> out;
    // The swap leaves the member empty, so each call reports only what came since the last one,
    // including commands Key has set aside.
    out.swap(layoutCommands_);
    return out;
  }

  static std::string InfoText() {
    return CInfoBarCtrl::Get().GetAreaText(CInfoBarCtrl::Get().GetCurrentArea());
  }

  // Members are destroyed in reverse order, so the layout window object goes before the frame that
  // is its parent.
  CFrameWnd frame_;
  CWnd layout_;
  CLayoutEditor editor_;
  std::vector<int> layoutCommands_;
};

TEST_F(PropBarTest, EnterAppliesOnceAndCanGiveTheFocusToTheLayout) {
  TestBar bar(kTable);
  Build(bar);
  RecordingTool tool;
  bar.SetTool(&tool, true);
  EXPECT_EQ(tool.m_pPropBar, &bar);
  CEditBox* box = bar.GetItem(kLabelled);
  ASSERT_NE(box, nullptr);
  SetFocus(box->m_hWnd);
  box->SetWindowText("2.5");
  // Forgets anything recorded while the focus and the text were set, so the count below belongs to
  // the key alone.
  bar.applies.clear();

  Key(box->m_hWnd, VK_RETURN);
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].control, box);
  // The reason names the cause of an apply: 8 for Enter, 0 for leaving an edited box, 2 for a
  // spinner step.
  EXPECT_EQ(bar.applies[0].reason, 8);
  EXPECT_EQ(tool.processed, std::vector<int>{1});
  EXPECT_EQ(GetFocus(), box->m_hWnd);

  // With the focus going back to the layout, the box losing it does not
  // apply a second time.
  bar.m_bEnterFocusesLayout = 1;
  bar.applies.clear();
  Key(box->m_hWnd, VK_RETURN);
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].reason, 8);
  EXPECT_EQ(GetFocus(), layout_.m_hWnd);
  // Automatic apply must still be on after Enter has moved the focus; left off, later spinner
  // steps would change the box without applying.
  EXPECT_EQ(bar.m_bAutoApply, 1);

  // A key the control's widget reports straight to the box reaches the
  // bar the same way.
  bar.m_bEnterFocusesLayout = 0;
  SetFocus(box->m_hWnd);
  bar.applies.clear();
  SendMessage(box->m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_RETURN), 0);
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].reason, 8);

  // Without the focus going away, leaving an edited box applies with
  // reason 0.
  SetFocus(box->m_hWnd);
  box->SetWindowText("3");
  bar.applies.clear();
  SetFocus(layout_.m_hWnd);
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].reason, 0);
  // The tool is declared after the bar and so is destroyed first; unlinking keeps the bar from
  // holding a pointer to a dead tool.
  bar.SetTool(nullptr, false);
}

TEST_F(PropBarTest, LeavingABoxAppliesAndChecksItOnlyWhenItWasEdited) {
  TestBar bar(kTable);
  Build(bar);
  RecordingTool tool;
  bar.SetTool(&tool, true);
  struct Case {
    const char* name;
    const char* shown;
    const char* typed;  // null: the focus comes and goes, nothing typed
    std::size_t applies;
  };
  const Case cases[] = {
      {"empty, untouched", "", nullptr, 0},
      {"a value, untouched", "2.5", nullptr, 0},
      {"a value edited", "2.5", "3", 1},
      {"an empty box edited", "", "4", 1},
  };
  for (int id : {kLabelled, kInteger}) {
    CEditBox* box = bar.GetItem(id);
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " " + c.name);
      SetInfoBarText("", 0, 0);
      // Text set before the box gets the focus counts as its starting value, and text set after it
      // as an edit. That is how one call serves for both the shown and the typed value.
      box->SetWindowText(c.shown);
      SetFocus(box->m_hWnd);
      if (c.typed) box->SetWindowText(c.typed);
      bar.applies.clear();
      SetFocus(layout_.m_hWnd);
      EXPECT_EQ(bar.applies.size(), c.applies);
      // An empty text is no number, so checking an untouched empty box would put the number rule
      // into the info bar here.
      EXPECT_EQ(InfoText(), "");
    }
  }
  bar.SetTool(nullptr, false);
}

TEST_F(PropBarTest, EscapeReturnsToTheLayoutToolWithAndWithoutATool) {
  TestBar bar(kTable);
  Build(bar);
  CEditBox* box = bar.GetItem(kSpinner);
  ASSERT_NE(box, nullptr);
  SetFocus(box->m_hWnd);
  Key(box->m_hWnd, VK_ESCAPE);
  // Key has already emptied the queue, so this list comes from the commands it set aside.
  EXPECT_EQ(Drain(), std::vector<int>{kCmdLayoutTool});

  SendMessage(box->m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_ESCAPE), 0);
  EXPECT_EQ(Drain(), std::vector<int>{kCmdLayoutTool});

  RecordingTool tool;
  bar.SetTool(&tool, true);
  SetFocus(box->m_hWnd);
  Key(box->m_hWnd, VK_ESCAPE);
  // The tool hears of Escape as command 2. Although it answers 1, the layout command is still
  // posted, as the next line checks.
  EXPECT_EQ(tool.commands, std::vector<int>{2});
  EXPECT_EQ(Drain(), std::vector<int>{kCmdLayoutTool});
  // The Escape command of the menus goes the same way.
  bar.SendMessage(WM_COMMAND, kPropBarEscapeCommand, 0);
  EXPECT_EQ(Drain(), std::vector<int>{kCmdLayoutTool});
  bar.SetTool(nullptr, false);
}

TEST_F(PropBarTest, ABarGoneWhileItsBoxHasTheFocusIsNoLongerCurrent) {
  {
    // The inner block ends the bar's life before the check, while the frame and the layout window
    // live on.
    TestBar bar(kTable);
    Build(bar);
    CEditBox* box = bar.GetItem(kSpinner);
    ASSERT_NE(box, nullptr);
    SetFocus(box->m_hWnd);
  }
  // The focus the box gave back to the bar as it went made the bar current.
  EXPECT_EQ(CPropBar::GetCurrentPropBar(), nullptr);
}

TEST_F(PropBarTest, SpinnerStepsApplyWithReasonTwoOnlyWithAutoApply) {
  TestBar bar(kTable);
  Build(bar);
  RecordingTool tool;
  bar.SetTool(&tool, true);
  CEditBox* box = bar.GetItem(kSpinner);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetSpinControl(), nullptr);
  float one = 1.0f;
  box->SetValue(&one);
  HWND spin = box->GetSpinControl()->m_hWnd;

  // A press at y = 0 lands at the top of the spinner and steps upward: 1.0 plus the table's step
  // of 0.5 gives the 1.5 below. The release follows at once, so holding the button does not repeat
  // the step.
  SendMessage(spin, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 0));
  SendMessage(spin, WM_LBUTTONUP, 0, 0);
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].reason, 2);
  EXPECT_EQ(bar.GetItemValue(kSpinner, 0, 0), 1.5f);
  EXPECT_EQ(tool.processed, std::vector<int>{1});

  // Without automatic apply the step still changes the box, from 1.5 to 2.0, but no apply is asked
  // for.
  bar.SetAutoApply(false);
  bar.applies.clear();
  SendMessage(spin, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 0));
  SendMessage(spin, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(bar.applies.empty());
  EXPECT_EQ(bar.GetItemValue(kSpinner, 0, 0), 2.0f);
  bar.SetTool(nullptr, false);
}

TEST_F(PropBarTest, TextThatIsNoNumberAppliesNothingAndShowsTheRule) {
  TestBar bar(kTable);
  Build(bar);
  RecordingTool tool;
  bar.SetTool(&tool, true);
  for (int id : {kLabelled, kPercent, kInteger, kDrag}) {
    SCOPED_TRACE(id);
    SetInfoBarText("", 0, 0);
    CEditBox* box = bar.GetItem(id);
    ASSERT_NE(box, nullptr);
    SetFocus(box->m_hWnd);
    box->SetWindowText("abc");
    tool.processed.clear();
    Key(box->m_hWnd, VK_RETURN);
    EXPECT_TRUE(tool.processed.empty());
    EXPECT_EQ(InfoText(), "Please enter a number.");
    // The rejected text is still in the box, so leaving it is a second chance for a wrong value to
    // reach the tool; nothing may arrive this time either.
    SetFocus(layout_.m_hWnd);
    EXPECT_TRUE(tool.processed.empty());
  }
  bar.SetTool(nullptr, false);
}

TEST_F(PropBarTest, TabMovesBetweenTheFirstFocusAndTheLastItem) {
  TestBar bar(kTable);
  Build(bar);
  CEditBox* first = bar.GetItem(kSpinner);
  CEditBox* last = bar.GetItem(kInteger);
  ASSERT_TRUE(first && last);
  EXPECT_EQ(bar.m_pLastItem, last);
  // kLabelled comes before kSpinner in the table, yet Tab does not visit it: the round starts at
  // the item set here and returns to it after the last one.
  bar.SetFirstFocusItem(first);
  bar.FocusFirstItem();
  EXPECT_EQ(GetFocus(), first->m_hWnd);
  Key(first->m_hWnd, VK_TAB);
  EXPECT_EQ(GetFocus(), bar.GetItem(kDrag)->m_hWnd);
  Key(GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), bar.GetItem(kPercent)->m_hWnd);
  Key(GetFocus(), VK_TAB);
  // The check box lies between these two in the table and is passed over, so Tab goes from edit
  // box to edit box.
  EXPECT_EQ(GetFocus(), last->m_hWnd);
  Key(GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), first->m_hWnd);
}

// Tab typed in the layout (a tool that does not take the character) is
// the Tab command: the focus goes into the first field of the tool's bar
// while the bar shows, and stays in the layout while it is hidden.
TEST_F(PropBarTest, TabInTheLayoutMovesTheFocusIntoTheToolsBar) {
  TestBar bar(kTable);
  Build(bar);
  RecordingTool tool;
  bar.SetTool(&tool, true);
  // Two links are needed: the editor has to know the tool to offer it the character, and the tool
  // has to know its bar for the focus to move there.
  editor_.SetTool(&tool);
  bar.SetFirstFocusItem(bar.GetItem(kSpinner));
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "bar shown" : "bar hidden");
    bar.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // The first pass leaves the focus in the bar, so each pass starts by putting it back into the
    // layout.
    SetFocus(layout_.m_hWnd);
    editor_.WindowProc(layout_.m_hWnd, WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), shown ? bar.GetItem(kSpinner)->m_hWnd : layout_.m_hWnd);
  }
  // editor_ belongs to the fixture and outlives the local tool, so it has to let go of it here.
  editor_.SetTool(nullptr);
  bar.SetTool(nullptr, false);
}

TEST_F(PropBarTest, ItemTablesBuildTheirRows) {
  // The mode is shared by the whole program and read while the rows are built, so it is set before
  // Build and switched off again at the end of the test.
  SetDeveloperModeForTest(false);
  TestBar bar(kTable);
  Build(bar);
  // The diagnostic row is left out; the row list holds what was added.
  ASSERT_EQ(bar.m_aItems.size(), 6u);
  EXPECT_EQ(bar.GetItem(kDiagnostic), nullptr);
  EXPECT_EQ(bar.m_aEditBoxes.size(), 5u);
  EXPECT_EQ(bar.m_aEditBoxIndexes.size(), 5u);
  EXPECT_NE(dynamic_cast<CPercentEditBox*>(bar.GetItem(kPercent)), nullptr);
  EXPECT_NE(bar.GetItem(kDrag)->GetValueDrag(), nullptr);
  EXPECT_EQ(bar.GetItem(kLabelled)->GetValueDrag(), nullptr);
  EXPECT_EQ(bar.GetItem(kLabelled)->GetSpinControl(), nullptr);
  EXPECT_EQ(bar.GetItem(kSpinner)->GetStepSize(), 0.5f);
  auto* check = dynamic_cast<CCheckBox*>(bar.FindItemControl(kCheck));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(bar.IsItemChecked(kCheck), 0);
  check->SetCheck(1);
  EXPECT_EQ(bar.IsItemChecked(kCheck), 1);

  // Slot widths: width 0 gives 60, 90 wide; a 5-pixel spacer before rows
  // without PBI_NOSPACE and a 12-pixel separator with PBI_SEPARATOR.
  struct Slot {
    int id;
    int width;
    int before;
    int beforeThat;
  };
  const Slot slots[] = {
      {kLabelled, 90, -1, 5},  // the label sits between spacer and box
      {kDrag, 70, 5, -1},      // 60 and the drag control's 10
      {kPercent, 40, 12, 5},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.id);
    const int index = bar.CommandToIndex(s.id);
    // At least 1, because the button before the item is read next.
    ASSERT_GE(index, 1);
    TBBUTTON b{};
    ASSERT_TRUE(bar.GetButton(index, &b));
    EXPECT_EQ(b.iBitmap, s.width);
    TBBUTTON prev{};
    ASSERT_TRUE(bar.GetButton(index - 1, &prev));
    if (s.before >= 0) {
      EXPECT_EQ(prev.iBitmap, s.before);
    }
    if (s.beforeThat >= 0) {
      TBBUTTON prev2{};
      ASSERT_TRUE(bar.GetButton(index - 2, &prev2));
      EXPECT_EQ(prev2.iBitmap, s.beforeThat);
    }
  }
  // PBI_NOSPACE: the integer box follows the check box without a spacer.
  TBBUTTON before{};
  ASSERT_TRUE(bar.GetButton(bar.CommandToIndex(kInteger) - 1, &before));
  EXPECT_EQ(before.idCommand, kCheck);

  // Radio rows and button rows; a row without a kind adds only spacers.
  const PROPBARITEM more[] = {
      {201, 0, 57405, PBI_RADIO | PBI_LABEL, 0, 0, 0, 0, 0},
      {202, 0, 0, PBI_NOSPACE, 0, 0, 0, 0, 0},
      {203, 0, 0, PBI_SLIDER, 80, 0, 0, 0, 0},
      {kPropBarApplyCommand, 0, 57405, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // A second InitValues adds to the rows already there, so the new buttons come at or after this
  // index and the row count grows from 6 to 10. The row without a kind is counted too, although it
  // has no button to find.
  const int buttonsBefore = bar.GetButtonCount();
  bar.InitValues(more, 0, 0, nullptr);
  EXPECT_EQ(bar.m_aItems.size(), 10u);
  auto* slider = dynamic_cast<CSliderControl*>(bar.FindItemControl(203));
  ASSERT_NE(slider, nullptr);
  // The bar's own slider knows the bar it sits on.
  EXPECT_EQ(slider->GetOwnerToolbar(), &bar);
  slider->SetRange(0, 50);
  slider->SetPos(20);
  EXPECT_EQ(slider->GetPos(), 20);
  TBBUTTON sliderSlot{};
  ASSERT_TRUE(bar.GetButton(bar.CommandToIndex(203), &sliderSlot));
  EXPECT_EQ(sliderSlot.iBitmap, 80);
  ASSERT_NE(dynamic_cast<CRadioButton*>(bar.FindItemControl(201)), nullptr);
  // SetCheck changes the state without a click notification, so the single entry expected in
  // radioClicks comes from the BM_CLICK below.
  static_cast<CRadioButton*>(bar.FindItemControl(201))->SetCheck(1);
  EXPECT_EQ(bar.IsItemChecked(201), 1);
  // A click reaches the bar's radio-click operation with the button.
  CWnd* radio = bar.FindItemControl(201);
  ::SendMessage(radio->m_hWnd, BM_CLICK, 0, 0);
  ASSERT_EQ(bar.radioClicks.size(), 1u);
  EXPECT_EQ(bar.radioClicks[0], radio);
  EXPECT_EQ(bar.CommandToIndex(202), -1);
  EXPECT_GE(bar.CommandToIndex(kPropBarApplyCommand), buttonsBefore);

  // In the diagnostic mode the row is there.
  SetDeveloperModeForTest(true);
  // A new bar is needed, since the first one was built with the mode off and keeps its rows. All
  // seven rows are now present.
  TestBar diagnostic(kTable);
  Build(diagnostic);
  EXPECT_EQ(diagnostic.m_aItems.size(), 7u);
  EXPECT_NE(diagnostic.GetItem(kDiagnostic), nullptr);
  SetDeveloperModeForTest(false);
}

TEST_F(PropBarTest, AnEmptyTableStillSetsTheButtonSizeAndTheBuiltFlag) {
  const PROPBARITEM empty[] = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};
  TestBar bar(empty);
  ASSERT_EQ(bar.CreatePropBar(&frame_, 30002, "Empty", true, true), 1);
  EXPECT_FALSE(bar.m_bItemsBuilt);
  // Sets a size that differs from the expected 23 x 22, so the check at the end can pass only if
  // InitValues sets the size even without rows.
  bar.SetSizes(SIZE{40, 40}, bar.GetImageSize());
  bar.InitValues(empty, 0, 0, nullptr);
  EXPECT_TRUE(bar.m_bItemsBuilt);
  EXPECT_EQ(bar.GetButtonCount(), 0);
  EXPECT_TRUE(bar.m_aItems.empty());
  EXPECT_EQ(bar.GetButtonSize().cx, 23);
  EXPECT_EQ(bar.GetButtonSize().cy, 22);
}

TEST_F(PropBarTest, ItemHelpersShowReadAndClampValues) {
  TestBar bar(kTable);
  Build(bar);
  // A value equal to a nonzero notApplicable shows as N/A, while a notApplicable of 0 turns that
  // comparison off, so 0 stays "0". Limits of 0 and 0 mean no clamping; with 1 to 4, a -3 is shown
  // as 1. The integer box drops the fraction, giving 2 for 2.7, and the percent box shows 0.5 as
  // 50%.
  struct Case {
    const char* name;
    int id;
    float value;
    float minimum;
    float maximum;
    float notApplicable;
    std::string text;
  };
  const Case cases[] = {
      {"not applicable", kLabelled, 5, 0, 0, 5, "N/A"},
      {"0 is never not applicable", kLabelled, 0, 0, 0, 0, "0"},
      {"integer truncates", kInteger, 2.7f, 0, 0, 0, "2"},
      {"clamped to the maximum", kInteger, 12, 0, 10, 0, "10"},
      {"clamped to the minimum", kLabelled, -3, 1, 4, 0, "1"},
      {"percent", kPercent, 0.5f, 0, 0, 0, "50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.m_nUpdating = 0;
    bar.ShowItemValue(c.id, c.value, 1, c.minimum, c.maximum, c.notApplicable);
    EXPECT_EQ(bar.GetItem(c.id)->GetWindowText(), c.text);
    // Showing a value must leave the update count as it found it, raised and lowered by the same
    // amount.
    EXPECT_EQ(bar.m_nUpdating, 0);
  }
  bar.ShowItemValue(kLabelled, 7.25f, 1, 0, 0, 0);
  EXPECT_EQ(bar.GetItemValue(kLabelled, 0, 0), 7.25f);
  EXPECT_EQ(bar.GetItemValue(kLabelled, 1, 1), 7.25f);  // equal limits: no clamp
  EXPECT_EQ(bar.GetItemValue(kLabelled, 0, 5), 5.0f);
  // An id without a row is answered quietly, with 0 or null, so callers can ask for an item that
  // the table or the mode has left out.
  EXPECT_EQ(bar.GetItemValue(999, 0, 10), 0.0f);
  bar.ShowItemValue(999, 3, 1, 0, 0, 0);  // nothing happens
  EXPECT_EQ(bar.SetItemWindowText(999, "x"), 0);
  EXPECT_EQ(bar.GetItem(999), nullptr);
}

TEST_F(PropBarTest, DockedBarIsTwoRowsHighAndAnswersItsMessage) {
  TestBar bar(kTable);
  Build(bar);
  // The expected width is taken from the client area, because the 900 pixels given to the frame
  // include its borders.
  const RECT client = frame_.GetClientRect();
  for (DWORD dock : {LM_HORZDOCK, LM_VERTDOCK}) {
    const SIZE size = bar.CalcDynamicLayout(-1, LM_HORZ | dock);
    EXPECT_EQ(size.cy, 60);
    EXPECT_EQ(size.cx, client.right - client.left + 4);
  }
  // With a break command and a known reference height the bar lays itself
  // out in two rows; the docked height stays 60.
  bar.m_nBreakCommand = kPercent;
  CPropBar::SetReferenceHeight(52);
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK).cy, 60);
  EXPECT_TRUE(bar.m_bRowsLaidOut);
  // The reference height is static and shared by all bars, so it goes back to 0 here; the two-row
  // height is then 60 again.
  CPropBar::SetReferenceHeight(0);
  EXPECT_EQ(CPropBar::GetTwoRowHeight(), 60);

  LRESULT answer = 0;
  // Registering the same text gives the same message number everywhere, so a window can be asked
  // whether it is such a bar without knowing its class. The question is put once through the
  // window and once directly to OnWndMsg, which returns the answer through the pointer.
  EXPECT_EQ(SendMessage(bar.m_hWnd, RegisterWindowMessage("WM_IS_PROPBAR"), 0, 0),
            kIsPropBarAnswer);
  EXPECT_TRUE(bar.OnWndMsg(CPropBar::GetIsPropBarMessage(), 0, 0, &answer));
  EXPECT_EQ(answer, 100);
  EXPECT_TRUE(bar.IsPropertyBar());
  EXPECT_EQ(bar.GetBarKind(), 2);
}

TEST_F(PropBarTest, ToolLinksAndTheBarsOwnMessages) {
  TestBar bar(kTable);
  Build(bar);
  RecordingTool tool;
  bar.SetTool(&tool, true);
  bar.OnInitialUpdate();
  // OnInitialUpdate is what gives the tool the bar's window handle.
  EXPECT_EQ(tool.m_hWnd, bar.m_hWnd);
  bar.OnPreview();
  bar.OnApply();
  EXPECT_EQ(tool.processed, (std::vector<int>{2, 1}));
  // Message 0x992: an edit box lost the focus.
  CEditBox* box = bar.GetItem(kLabelled);
  box->SetWindowText("1");
  bar.applies.clear();
  // The message is sent by hand, so no focus has to move; the box is named by its window handle in
  // LPARAM.
  bar.SendMessage(kPropBarEditKillFocus, 0, reinterpret_cast<LPARAM>(box->m_hWnd));
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].reason, 0);
  EXPECT_EQ(bar.SetObject(nullptr, true), 0);
  bar.MakeCurrent();
  EXPECT_EQ(CPropBar::GetCurrentPropBar(), &bar);
  // The tool stays alive after the unlinking, so a call still passed on to it would be recorded in
  // processed and fail the last check.
  bar.SetTool(nullptr, true);
  tool.processed.clear();
  bar.OnApply();
  bar.OnPreview();
  EXPECT_TRUE(tool.processed.empty());
}

}  // namespace
