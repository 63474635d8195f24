// The part editor's window procedure with scripted messages to its work
// window: what the mode, the tool and the default procedure each see, the
// command answers, the end-tool command and Cut inside an edit box.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "editor/BasePartEditorInternals.h"
#include "editor/modes/EditorMode.h"
#include "editor/guides/Guideline.h"
#include "editor/view/LayoutWindowProc.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

// What the mode and the tool saw, in order: (who, message, wParam).
struct Seen {
  char who;
  UINT message;
  WPARAM wParam;
  bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
UINT g_modeFinishes = 0;          // the message the mode answers non-zero
std::set<UINT> g_toolTakes;       // messages the tool consumes
std::set<WPARAM> g_toolCommands;  // commands the tool consumes
int g_toolsDestroyed = 0;

struct TestMode : CEditorMode {};

std::intptr_t ModeProc(CEditorMode* mode, CGraphicsEditor*, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("TestMode");
    case kModeCreate:
      return reinterpret_cast<std::intptr_t>(new TestMode);
    case kModeDestroy:
      g_seen.push_back({'m', message, 0});
      delete mode;
      return 0;
    default:
      g_seen.push_back({'m', message, wParam});
      return message == g_modeFinishes ? 1 : 0;
  }
}

LRESULT ToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam, LPARAM) {
  if (message == kToolMsgCreate) {
    auto* made = new CEditTool;
    made->Init(editor);
    return reinterpret_cast<LRESULT>(made);
  }
  if (message == WM_DESTROY) {
    ++g_toolsDestroyed;
    delete tool;
    return 0;
  }
  g_seen.push_back({'t', message, message == WM_COMMAND ? LOWORD(wParam) : wParam});
  if (message == WM_COMMAND) return g_toolCommands.count(LOWORD(wParam)) ? 0 : 1;
  return g_toolTakes.count(message) ? 0 : 1;
}

class RoutingEditor : public CPartEditor {
 public:
  void DBUpdate(UINT, const RECT*) override {}
};

class PartEditorRoutingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_seen.clear();
    g_modeFinishes = 0;
    g_toolTakes.clear();
    g_toolCommands.clear();
    g_toolsDestroyed = 0;
    // Ending a tool leaves none here: the part edit tool that other tests
    // (and the program) install as what ending a tool leads to is put aside.
    partEditTool_ = GetPartEditToolFactory();
    SetPartEditToolFactory(nullptr);
    ResetEditorWindowStateForTest();
    host_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
    SetEditorHostWindow(host_);
    editor_.m_PageWidth = 10;
    editor_.m_PageHeight = 5;
    editor_.CreateLists();
    ASSERT_TRUE(editor_.CreateWorkWindow(kWorkspaceClassName));
    editor_.m_pWndProc = &CPartEditor::WindowProc;
    editor_.SetViewFlags(kViewShowGuides, false);
    editor_.SetTool(CreateEditTool(&ToolProc, &editor_, 0, 0));
    ASSERT_NE(editor_.GetTool(), nullptr);
    g_seen.clear();
  }
  void TearDown() override {
    if (editor_.m_pMode) editor_.m_pMode = DeleteMode(editor_.m_pMode, &editor_);
    if (editor_.GetTool()) editor_.SetTool(DestroyEditTool(editor_.GetTool(), &editor_));
    SetEditorHostWindow(nullptr);
    SetPartEditToolFactory(partEditTool_);
    WindowTest::TearDown();
  }
  EDITTOOLPROC partEditTool_ = nullptr;
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(editor_.GetWorkWindow(), message, wParam, lParam);
  }
  void StartMode() {
    editor_.m_pMode = CreateMode(&ModeProc, &editor_, 0, 0);
    ASSERT_NE(editor_.m_pMode, nullptr);
  }
  // Set by the graphics editor's default procedure; cleared by the reset.
  static bool ReachedDefault() { return g_editorWindowProcRan; }
  static bool ToolSaw(UINT message) {
    for (const Seen& s : g_seen)
      if (s.who == 't' && s.message == message) return true;
    return false;
  }

  HWND host_ = nullptr;
  RoutingEditor editor_;
};

}  // namespace

TEST_F(PartEditorRoutingTest, AMessageTheModeFinishesEndsTheModeAndNeverReachesTheTool) {
  StartMode();
  g_modeFinishes = WM_LBUTTONUP;
  EXPECT_EQ(Send(WM_LBUTTONUP, 0, 0x00100010), 0);
  EXPECT_EQ(editor_.m_pMode, nullptr);
  const std::vector<Seen> expected = {{'m', WM_LBUTTONUP, 0}, {'m', kModeDestroy, 0}};
  EXPECT_EQ(g_seen, expected);
  // With the mode gone the tool has the next one.
  Send(WM_LBUTTONUP, 0, 0x00100010);
  EXPECT_TRUE(ToolSaw(WM_LBUTTONUP));
}

TEST_F(PartEditorRoutingTest, WithAModeTheButtonGoesToTheDefaultProcedure) {
  StartMode();
  ResetEditorWindowStateForTest();
  Send(WM_LBUTTONDOWN, 0, 0x00100010);
  EXPECT_TRUE(ReachedDefault());
  EXPECT_FALSE(ToolSaw(WM_LBUTTONDOWN));
  // The default procedure hands it to the mode.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].who, 'm');
  // Without the mode the tool takes the click and the editor answers 1.
  editor_.m_pMode = DeleteMode(editor_.m_pMode, &editor_);
  g_seen.clear();
  EXPECT_EQ(Send(WM_LBUTTONDOWN, 0, 0x00100010), 1);
  EXPECT_TRUE(ToolSaw(WM_LBUTTONDOWN));
}

TEST_F(PartEditorRoutingTest, CommandsAnswerByWhoTookThem) {
  constexpr WPARAM kUnknown = 30001;
  g_toolCommands = {kUnknown};
  EXPECT_EQ(editor_.OnCommand(kUnknown, 0), 0);
  ResetEditorWindowStateForTest();
  EXPECT_EQ(Send(WM_COMMAND, kUnknown), 1);
  EXPECT_FALSE(ReachedDefault());
  g_toolCommands.clear();
  EXPECT_EQ(editor_.OnCommand(kUnknown, 0), -1);
  ResetEditorWindowStateForTest();
  Send(WM_COMMAND, kUnknown);
  EXPECT_TRUE(ReachedDefault());
  // A command of the editor's own table answers 1 without the tool.
  g_seen.clear();
  const WORD before = editor_.GetViewFlags();
  EXPECT_EQ(editor_.OnCommand(10018, 0), 1);
  EXPECT_EQ(editor_.GetViewFlags() ^ before, kViewShowLoopDir);
  EXPECT_FALSE(ToolSaw(WM_COMMAND));
}

TEST_F(PartEditorRoutingTest, EndToolCommandEndsTheToolWhereverItIsSent) {
  Send(WM_COMMAND, kCmdLayoutTool);
  EXPECT_EQ(editor_.GetTool(), nullptr);
  EXPECT_EQ(g_toolsDestroyed, 1);
  // As a message of its own, and through the host window's procedure.
  editor_.SetTool(CreateEditTool(&ToolProc, &editor_, 0, 0));
  Send(kCmdLayoutTool);
  EXPECT_EQ(editor_.GetTool(), nullptr);
  EXPECT_EQ(g_toolsDestroyed, 2);
  editor_.SetTool(CreateEditTool(&ToolProc, &editor_, 0, 0));
  CPartEditor::WindowProc(&editor_, host_, WM_COMMAND, kCmdLayoutTool, 0);
  EXPECT_EQ(editor_.GetTool(), nullptr);
  EXPECT_EQ(g_toolsDestroyed, 3);
}

TEST_F(PartEditorRoutingTest, CutInAnEditBoxDeletesACharacterAndLeavesTheLayout) {
  CGraphic square;
  square.Create(nullptr, nullptr, false);
  square.AddRectLoop(0, 1, 1, 0);
  editor_.AddPart(square, false, false, 0);
  HWND edit = Make(WS_VISIBLE);
  RecorderHook() = [edit](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == edit && msg == 2653) return 1;
    return std::nullopt;
  };
  SetFocus(edit);
  RecordedMessages().clear();
  EXPECT_EQ(Send(WM_COMMAND, 175), 1);
  const std::vector<Recorded> chars = Only({WM_CHAR});
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].hwnd, edit);
  EXPECT_EQ(chars[0].wParam, 46u);
  EXPECT_EQ(chars[0].lParam, 339);
  EXPECT_FALSE(ToolSaw(WM_COMMAND));
  EXPECT_EQ(editor_.GetGraphicCount(), 1);
  // Outside an edit box the tool is offered the cut first.
  SetFocus(editor_.GetWorkWindow());
  Send(WM_COMMAND, 175);
  EXPECT_TRUE(ToolSaw(WM_COMMAND));
  EXPECT_EQ(editor_.GetGraphicCount(), 1);
}

TEST_F(PartEditorRoutingTest, AClickOnAShownGuideSelectsAndDragsIt) {
  editor_.SetViewFlags(kViewShowGuides, true);
  Guideline* guide = editor_.AddVerticalGuide(5, 0);
  ASSERT_NE(guide, nullptr);
  const POINT on = editor_.RealToWindow(FPOINT(5, 2));
  const POINT to = editor_.RealToWindow(FPOINT(7, 2));
  auto At = [](POINT p) { return static_cast<LPARAM>((p.y << 16) | (p.x & 0xFFFF)); };
  // Away from the guide the click is the tool's.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(to));
  EXPECT_TRUE(ToolSaw(WM_LBUTTONDOWN));
  EXPECT_EQ(editor_.m_pMode, nullptr);
  g_seen.clear();
  // The tool, which leaves guides alone, is offered the click first.
  EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, At(on)), 0);
  EXPECT_TRUE(guide->flags & kGuideSelected);
  ASSERT_NE(editor_.m_pMode, nullptr);
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(to));
  EXPECT_NEAR(guide->x, 7, 0.2);
  Send(WM_LBUTTONUP, 0, At(to));
  EXPECT_EQ(editor_.m_pMode, nullptr);
  EXPECT_FALSE(ToolSaw(WM_MOUSEMOVE));
  // A locked guide is selected but stays where it is.
  guide->flags |= kGuideLocked;
  const POINT now = editor_.RealToWindow(FPOINT(guide->x, 2));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(now));
  EXPECT_EQ(editor_.m_pMode, nullptr);
}
