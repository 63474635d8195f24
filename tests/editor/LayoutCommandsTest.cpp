// The layout command chain: a command passes the frame's bar, the current
// tool and then every step of the chain in its fixed order, stopping at the
// first that takes it; the chain's answers; the reset of the edit tool;
// tool commands and a tool that refuses to be replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "effects/Effect.h"
#include "effects/EffectList.h"
#include "effects/kinds/OutlineEffect.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/HostedLayoutView.h"

namespace {

constexpr UINT kKnife = 23534;
constexpr UINT kWarp = 221;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A bar that writes down every command offered to it and takes none.
class JournalBar : public CControlBar {
 public:
  bool OnCmdMsg(UINT, int code, void*, void*) override {
    if (code == CN_COMMAND) Journal().push_back("bar");
    return false;
  }
};

// A tool of a given type that writes down the commands it hears (and lets
// them pass), and may refuse to be replaced.
class FakeTool : public CEditTool {
 public:
  bool CanReplace() override { return replaceable; }
  const char* GetClassName() const override { return "FakeTool"; }
  bool replaceable = true;
};

int g_nextType = 99;
bool g_nextReplaceable = true;
WPARAM g_lastArgument = 0;

LRESULT FakeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                     LPARAM) {
  if (message == kToolMsgCreate) {
    auto* made = new FakeTool();
    made->Init(editor);
    made->m_Type = g_nextType;
    made->replaceable = g_nextReplaceable;
    g_lastArgument = wParam;
    return reinterpret_cast<LRESULT>(made);
  }
  if (!tool) return 0;
  if (message == WM_DESTROY) {
    delete tool;
    return 0;
  }
  if (message == WM_COMMAND) Journal().push_back("tool");
  return 1;
}

class LayoutCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    Journal().clear();
    ResetLayoutCommandHandlers();
    ClearLayoutToolFactories();
    g_nextType = 99;
    g_nextReplaceable = true;
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 640, 400));
  }
  void TearDown() override {
    ResetLayoutCommandHandlers();
    ClearLayoutToolFactories();
    if (CEditTool* tool = view_ ? Editor().GetTool() : nullptr) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    MessageBoxScript::Clear();
    Pump();
  }
  static void Pump() { DispatchQueuedMessages(); }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // Makes a fake tool current.
  FakeTool* Install(int type, bool replaceable) {
    // The start-up load's layout tool command runs first.
    Pump();
    g_nextType = type;
    g_nextReplaceable = replaceable;
    auto* tool = static_cast<FakeTool*>(CreateEditTool(&FakeToolProc, &Editor(), 0, 0));
    // The layout tool the load made ends before the fake takes its place.
    if (CEditTool* old = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(old, &Editor());
    }
    Editor().SetEditTool(tool);
    Pump();
    return tool;
  }
  // Every step writes its number down and answers as answers says (0 by
  // default).
  void JournalSteps(std::vector<LRESULT> answers = {}) {
    answers.resize(static_cast<std::size_t>(LayoutCommandStep::Count), 0);
    for (std::size_t i = 0; i < answers.size(); ++i) {
      const LRESULT answer = answers[i];
      SetLayoutCommandHandler(static_cast<LayoutCommandStep>(i),
                              [i, answer](CLayoutEditor&, HWND, WPARAM, LPARAM) {
                                Journal().push_back(std::to_string(i));
                                return answer;
                              });
    }
  }
  static std::vector<std::string> Steps(int last) {
    std::vector<std::string> steps;
    for (int i = 0; i <= last; ++i) steps.push_back(std::to_string(i));
    return steps;
  }

  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(LayoutCommandsTest, ACommandPassesBarToolAndEveryStepInOrder) {
  frame_->ActivateFrame(SW_SHOW);
  JournalBar bar;
  ASSERT_TRUE(bar.Create(nullptr, "Bar", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10},
                         frame_->GetSafeHwnd(), 100));
  frame_->AddControlBar(&bar);
  Install(99, true);
  JournalSteps();
  view_->OnCmdMsg(4000, CN_COMMAND, nullptr, nullptr);
  std::vector<std::string> expected = {"bar", "tool"};
  for (const std::string& step : Steps(16)) expected.push_back(step);
  EXPECT_EQ(Journal(), expected);
  frame_->RemoveControlBar(&bar);
}

TEST_F(LayoutCommandsTest, TheFirstStepThatTakesItEndsTheChainWithItsAnswer) {
  struct Case {
    LayoutCommandStep step;
    LRESULT answer;
    LRESULT result;
  };
  for (const Case& c : {Case{LayoutCommandStep::VecEditTools, 3, 1},
                        Case{LayoutCommandStep::Arrange, 5, 1}, Case{LayoutCommandStep::Mode, 1, 1},
                        Case{LayoutCommandStep::LED, 7, 7}, Case{LayoutCommandStep::Debug, 9, 1}}) {
    const int index = static_cast<int>(c.step);
    SCOPED_TRACE(index);
    std::vector<LRESULT> answers(static_cast<std::size_t>(LayoutCommandStep::Count), 0);
    answers[static_cast<std::size_t>(index)] = c.answer;
    JournalSteps(answers);
    Journal().clear();
    EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), 4001, 0), c.result);
    EXPECT_EQ(Journal(), Steps(index));
  }
  // No step takes it: 0, and the window procedure passes it on.
  JournalSteps();
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), 4002, 0), 0);
  // The chain as it stands: an unknown command, and a tool command whose
  // tool has not been registered, are nobody's.
  ResetLayoutCommandHandlers();
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), 4003, 0), 0);
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), kWarp, 0), 0);
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), 1117, 0), 1);
}

TEST_F(LayoutCommandsTest, ResetWithTheLayoutToolCurrentGivesTheFocusBack) {
  // No tool: the layout tool is made.
  ASSERT_EQ(Editor().GetTool(), nullptr);
  const LRESULT made = Editor().ResetEditTool(false);
  CEditTool* layout = Editor().GetTool();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(made, reinterpret_cast<LRESULT>(layout));
  EXPECT_TRUE(Editor().IsCurrentTool(kLayoutToolType));
  EXPECT_STREQ(layout->GetClassName(), "CPartEditTool");
  Pump();

  // Layout tool current, nothing selected, no force: the same tool, the
  // focus posted back to the work window.
  layout->m_ToolId = 77;
  EXPECT_NE(Editor().ResetEditTool(false), 0);
  EXPECT_EQ(Editor().GetTool(), layout);
  MSG m;
  EXPECT_TRUE(PeekMessage(&m, Editor().GetWorkWindow(), WM_SETFOCUS, WM_SETFOCUS, PM_REMOVE));
  // With force: a fresh layout tool.
  EXPECT_NE(Editor().ResetEditTool(true), 0);
  ASSERT_NE(Editor().GetTool(), nullptr);
  EXPECT_TRUE(Editor().IsCurrentTool(kLayoutToolType));
  // A fresh tool has the layout tool's own id again.
  EXPECT_EQ(Editor().GetTool()->m_ToolId, kLayoutToolEndCommand);
}

TEST_F(LayoutCommandsTest, ARefusingToolSurvivesToolCommandsAndTheReset) {
  SetLayoutToolFactory(kKnife, &FakeToolProc);
  // A tool that refuses: the knife does not start and the reset answers 0.
  FakeTool* stubborn = Install(99, false);
  EXPECT_EQ(SendMessage(Editor().GetWorkWindow(), WM_COMMAND, kKnife, 0), 0);
  EXPECT_EQ(Editor().GetTool(), stubborn);
  EXPECT_EQ(Editor().ResetEditTool(false), 0);
  EXPECT_EQ(Editor().ResetEditTool(true), 0);
  EXPECT_EQ(Editor().GetTool(), stubborn);

  // A tool that lets go: the knife starts with its creation argument.
  stubborn->replaceable = true;
  g_nextType = 35;
  g_nextReplaceable = true;
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), kKnife, 0), 1);
  CEditTool* knife = Editor().GetTool();
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->m_Type, 35);
  EXPECT_EQ(g_lastArgument, 1u);
  // The knife again while the knife runs: untouched.
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), kKnife, 0), 1);
  EXPECT_EQ(Editor().GetTool(), knife);
  // The layout tool command through the work window ends it.
  SendMessage(Editor().GetWorkWindow(), WM_COMMAND, 1117, 0);
  EXPECT_TRUE(Editor().IsCurrentTool(kLayoutToolType));
}

}  // namespace

namespace {

int g_entries = 0;
CGraphic* g_entryLine = nullptr;

int RecordTextEntry(CPartEditor& editor, int) {
  ++g_entries;
  g_entryLine = editor.GetCurPart();
  return 1;
}

// Properties (138) from the menu, with the layout tool current: a text
// line opens in the text entry; another graphic does not.
TEST_F(LayoutCommandsTest, PropertiesOfATextLineOpensTheTextEntry) {
  Pump();
  ASSERT_NE(dynamic_cast<CPartEditTool*>(Editor().GetTool()), nullptr);
  const TEXTENTRYPROC saved = GetTextEntryProc();
  SetTextEntryProc(&RecordTextEntry);
  g_entries = 0;
  auto add = [this](bool text) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    if (text) g.Type |= EO_TEXTLINE;
    return Editor().AddPart(g, false, false, 0);
  };
  CGraphic* line = add(true);
  CGraphic* square = add(false);
  Editor().SelectGraphic(line, false, false, 0, 0, 0, false, false);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdProperties, 0);
  EXPECT_EQ(g_entries, 1);
  EXPECT_EQ(g_entryLine, line);
  Editor().SelectGraphic(square, false, false, 0, 0, 0, false, false);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdProperties, 0);
  EXPECT_EQ(g_entries, 1);
  SetTextEntryProc(saved);
}

// A double click of the layout tool on a part with an outline effect
// starts the outline effect tool (the outline kind of the distortion tool);
// on a plain part the freehand LED tool (type 93), by its command.
TEST_F(LayoutCommandsTest, ADoubleClickOnAPartWithAnOutlineEffectEditsTheEffect) {
  Pump();
  SetLayoutToolFactory(kCmdOutlineEffect, &FakeToolProc);
  SetLayoutToolFactory(25646, &FakeToolProc);
  auto add = [this](bool outlined) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    if (outlined) {
      // The part's own list (its seven default effects, switched off) makes
      // way for one holding the outline effect alone.
      delete part->EffectList;
      part->EffectList = new CEffectList();
      auto outline = std::make_unique<COutlineEffect>();
      outline->SetOptions(EFFECT_ENABLED);
      part->EffectList->Add(std::move(outline));
    }
    return part;
  };
  CGraphic* plain = add(false);
  CGraphic* outlined = add(true);
  CEditTool* layoutTool = Editor().GetTool();
  Editor().SelectGraphic(plain, false, false, 0, 0, 0, false, false);
  g_nextType = 93;
  Editor().OnDoubleClickTool(plain);
  Pump();
  ASSERT_NE(Editor().GetTool(), layoutTool);
  EXPECT_EQ(Editor().GetTool()->m_Type, 93);

  g_nextType = 53;
  g_lastArgument = 0;
  Editor().SelectGraphic(outlined, false, false, 0, 0, 0, false, false);
  Editor().OnDoubleClickTool(outlined);
  ASSERT_NE(Editor().GetTool(), nullptr);
  EXPECT_EQ(Editor().GetTool()->m_Type, 53);
  EXPECT_EQ(g_lastArgument, 4u);
}

}  // namespace

namespace {

// The frame destroys the view's window before it deletes the view: the
// editors' host window is cleared with the window, so an editor made later
// without a host does not fit its view into a window that is gone.
TEST_F(LayoutCommandsTest, ClosingTheFrameClearsTheEditorsHostWindow) {
  Pump();
  EXPECT_EQ(GetEditorHwnd(), view_->GetSafeHwnd());
  if (CEditTool* tool = Editor().GetTool()) {
    Editor().SetTool(nullptr);
    DestroyEditTool(tool, &Editor());
  }
  frame_.reset();
  view_ = nullptr;
  EXPECT_EQ(GetEditorHwnd(), nullptr);
}

}  // namespace
