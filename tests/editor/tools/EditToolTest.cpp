/*
 * Drives an edit tool through the procedure that creates it, passes it messages and destroys it,
 * and checks what it answers and what it posts. A recording subclass logs the handlers that run,
 * and the fixture routes the work window's messages to the editor's current tool first. An answer
 * of 0 from a tool means handled, and anything else passes the message on to the editor's default
 * procedure. Results reach the tests by two ways: the tool's own counters and log, and messages
 * waiting in the host window's queue. Undo groups, the fallback factory, the cancel veto and the
 * timed tool are shared beyond one editor, so tests must leave them cleared.
 */
#include "editor/tools/EditTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/view/LayoutWindowProc.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

namespace {

// A tool that writes down what reaches it.
class RecordingTool : public CEditTool {
 public:
  const char* GetClassName() const override { return className; }
  LRESULT OnLButtonDown(WPARAM, LPARAM) override { return Note("down"); }
  LRESULT OnLButtonUp(WPARAM, LPARAM) override { return Note("up"); }
  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override { return Note("double"); }
  LRESULT OnMouseMove(WPARAM, LPARAM) override { return Note("move"); }
  void OnToolCreated() override { Note("created"); }
  // Answers true every time, and its count serves the timer test as a clock: a growing number
  // shows that ticks still arrive.
  bool IsDrawing() override {
    ++drawingQueries;
    return true;
  }
  // Passes on to the base after counting, so the base's own work for a final drawing still takes
  // place.
  void DrawFinal(UINT flags) override {
    ++finalDraws;
    finalFlags = flags;
    CEditTool::DrawFinal(flags);
  }
  // The 0 returned here tells ToolFirstProc that the message was handled, so a noted message goes
  // no further.
  LRESULT Note(const char* what) {
    seen.push_back(what);
    return 0;
  }
  std::vector<std::string> seen;
  const char* className = "RecordingTool";
  int drawingQueries = 0;
  int finalDraws = 0;
  UINT finalFlags = 0;
};

// A global, because the tool itself is gone by the time a test asks; SetUp sets it back to 0.
int g_destroyed = 0;

// The new tool's address travels back as the LRESULT of the create message. On WM_DESTROY the tool
// is deleted here, so a caller must not use its pointer afterwards.
LRESULT RecordingToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new RecordingTool();
    made->Init(editor);
    return reinterpret_cast<LRESULT>(made);
  }
  if (message == WM_DESTROY) {
    ++g_destroyed;
    delete tool;
    return 0;
  }
  return tool ? tool->WindowProc(message, wParam, lParam) : 0;
}

// Answers 0 to everything; for the create message that is a null tool, which counts as a refusal.
LRESULT RefusingProc(CEditTool*, CGraphicsEditor*, UINT message, WPARAM, LPARAM) {
  return message == kToolMsgCreate ? 0 : 0;
}

LRESULT FallbackProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                     LPARAM lParam) {
  LRESULT r = RecordingToolProc(tool, editor, message, wParam, lParam);
  // Only the create message returns a tool's address, so the cast is valid for that message alone.
  if (message == kToolMsgCreate) reinterpret_cast<RecordingTool*>(r)->className = "Fallback";
  return r;
}

// The part editor's order in brief: the current tool first, the editor's
// default procedure for what the tool leaves.
LRESULT ToolFirstProc(CGraphicsEditor* editor, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  // Messages for other windows of the editor skip the tool.
  if (CEditTool* tool = editor->GetTool(); tool && window == editor->GetWorkWindow()) {
    if (tool->WindowProc(message, wParam, lParam) == 0) return 0;
  }
  return CGraphicsEditor::DefaultWindowProc(editor, window, message, wParam, lParam);
}

// Runs the event loop until done() holds, for at most five seconds.
template <class F>
bool PumpUntil(F done) {
  const auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    PlatformProcessEventsFor(5);
  // Asks once more after the loop, so a condition met just at the deadline still counts.
  return done();
}

class EditToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_destroyed = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "ToolTestHost";
    RegisterClass(&wc);
    host_ = CreateWindowEx(0, "ToolTestHost", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                           300, nullptr, nullptr, nullptr, nullptr);
    SetEditorHostWindow(host_);
    editor_.m_PageWidth = 10;
    editor_.m_PageHeight = 5;
    ASSERT_TRUE(editor_.CreateWorkWindow(kWorkspaceClassName));
    editor_.m_pWndProc = &ToolFirstProc;
    // No tool to fall back to unless a test sets one: the part edit tool
    // other tests install is put aside.
    partEditTool_ = GetPartEditToolFactory();
    SetPartEditToolFactory(nullptr);
  }
  void TearDown() override {
    // The tool goes first, while the editor and its work window still exist.
    if (CEditTool* tool = editor_.GetTool()) DestroyEditTool(tool, &editor_);
    SetPartEditToolFactory(partEditTool_);
    SetCancelVeto(nullptr);
    while (IsActionGroupOpen()) StopActionGroup(0, "test", true);
    MSG m;
    // Discards leftovers without dispatching them, so none reaches the next test. The bound keeps
    // a message that is posted over and over from hanging the run.
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
  }
  EDITTOOLPROC partEditTool_ = nullptr;

  ~EditToolTest() override {
    SetEditorHostWindow(nullptr);
    if (host_) DestroyWindow(host_);
  }

  // The cast holds because each factory here that makes a tool makes a RecordingTool. A refusal
  // with no fallback gives null, which is also set as the editor's tool.
  RecordingTool* MakeTool(EDITTOOLPROC factory = &RecordingToolProc) {
    auto* tool = static_cast<RecordingTool*>(CreateEditTool(factory, &editor_, 0, 0));
    editor_.SetTool(tool);
    return tool;
  }

  // Whether a command of that id waits for the command window.
  bool CommandPosted(UINT id) {
    MSG m;
    // Looking consumes: commands before the match are dropped and later ones stay queued. Without
    // a match, all waiting commands are gone.
    while (PeekMessage(&m, host_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      if (LOWORD(m.wParam) == id) return true;
    }
    return false;
  }

  HWND host_ = nullptr;
  CGraphicsEditor editor_;
};

}  // namespace

TEST_F(EditToolTest, AToolFromItsFactoryGetsTheWorkWindowsMessagesInOrder) {
  RecordingTool* tool = MakeTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetMessageProc(), &RecordingToolProc);
  EXPECT_EQ(tool->GetEditor(), &editor_);
  EXPECT_EQ(editor_.GetTool(), tool);
  // The creation notice is posted to the work window.
  ASSERT_TRUE(PumpUntil([&] { return !tool->seen.empty(); }));
  EXPECT_EQ(tool->seen.front(), "created");
  // Drops "created" so that the exact comparison below sees mouse messages only.
  tool->seen.clear();

  HWND work = editor_.GetWorkWindow();
  SendMessage(work, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  SendMessage(work, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessage(work, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  SendMessage(work, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(tool->seen, (std::vector<std::string>{"move", "down", "up", "double"}));

  // Keys are the editor's: the base answers "not handled".
  EXPECT_EQ(tool->WindowProc(WM_KEYDOWN, 'A', 0), 1);
  EXPECT_EQ(tool->CEditTool::WindowProc(1032, 0, 0), 1);  // OnPrePaint: paint normally
  // The reduced table of derived tools: handled paints answer 1, the rest
  // go through the base table or answer 0.
  EXPECT_EQ(tool->DefWindowProc(WM_PAINT, 0, 0), 1);
  EXPECT_EQ(tool->DefWindowProc(WM_KEYDOWN, 'A', 0), 0);
  EXPECT_EQ(tool->DefWindowProc(WM_LBUTTONDOWN, 0, 0), 0);
  // The answer 0 above would look the same for an unhandled message; the log, which ended in
  // "double", proves that the handler ran.
  EXPECT_EQ(tool->seen.back(), "down");
  // 0x7FF0 reaches the tool through the editor's default procedure.
  EXPECT_EQ(SendMessage(work, kMsgToTool, 0, 0), 1);
}

TEST_F(EditToolTest, AfterDrawNewAndARestTheToolGetsExactlyOneFinalDrawing) {
  RecordingTool* tool = MakeTool();
  CBaseGraphic graphic;
  tool->StartFinalDrawTimer(true);
  EXPECT_EQ(CEditTool::GetTimedTool(), tool);
  tool->DrawStart(&graphic, nullptr, 0);
  tool->DrawNew(0);
  // Taken after DrawNew, so the 250 milliseconds are counted from the last drawing and not from
  // the timer's start.
  const auto rest = std::chrono::steady_clock::now();
  EXPECT_NE(tool->m_DrawStart, 0u);
  ASSERT_TRUE(PumpUntil([&] { return tool->finalDraws > 0; }));
  EXPECT_GE(std::chrono::steady_clock::now() - rest, std::chrono::milliseconds(250));
  EXPECT_EQ(tool->finalFlags, 16u);
  EXPECT_EQ(tool->m_DrawStart, 0u);
  // Many more timer ticks pass without another one.
  const int queries = tool->drawingQueries;
  ASSERT_TRUE(PumpUntil([&] { return tool->drawingQueries >= queries + 10; }));
  EXPECT_EQ(tool->finalDraws, 1);

  DestroyEditTool(tool, &editor_);
  // The timed tool is a static pointer, which would dangle if destroying the tool left it set.
  EXPECT_EQ(CEditTool::GetTimedTool(), nullptr);
  EXPECT_EQ(editor_.GetTool(), nullptr);
}

TEST_F(EditToolTest, DestroyingAToolClosesTheUndoGroupsItLeftOpen) {
  RecordingTool* tool = MakeTool();
  StartActionGroup("Outer", 1, "test");
  StartActionGroup("Inner", 2, "test");
  ASSERT_EQ(GetOpenGroupCount(), 2);
  EXPECT_EQ(DestroyEditTool(tool, &editor_), nullptr);
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_FALSE(IsActionGroupOpen());
  EXPECT_EQ(editor_.GetTool(), nullptr);
  // A redraw of the host follows.
  MSG m;
  EXPECT_TRUE(PeekMessage(&m, host_, kToolMsgRedraw, kToolMsgRedraw, PM_REMOVE));
}

TEST_F(EditToolTest, AFactoryThatRefusesGivesTheFallbackTool) {
  // SetUp removed the fallback, so here the refusal comes through as null.
  EXPECT_EQ(CreateEditTool(&RefusingProc, &editor_, 0, 0), nullptr);
  SetPartEditToolFactory(&FallbackProc);
  RecordingTool* tool = MakeTool(&RefusingProc);
  ASSERT_NE(tool, nullptr);
  EXPECT_STREQ(tool->GetClassName(), "Fallback");
  EXPECT_EQ(tool->GetMessageProc(), &FallbackProc);
}

TEST_F(EditToolTest, CommandsFinishOrCancelTheToolUnlessTheCancelIsVetoed) {
  RecordingTool* tool = MakeTool();
  // Called for its side effect: it clears commands already waiting, which could otherwise count
  // for the first case.
  CommandPosted(0);
  struct Veto : CCancelVeto {
    bool SwallowCancel() override { return true; }
  } veto;
  struct Case {
    const char* what;
    WPARAM id;
    bool vetoed;
    LRESULT answer;
    bool ends;
  };
  // The rows share one tool, as ending only posts a command that is read here and never
  // dispatched. A vetoed Cancel answers 0 yet posts nothing: swallowed, not passed on. The last
  // row has no veto, so the pointer to the local object is cleared before that object goes.
  const Case cases[] = {
      {"OK", 1, false, 0, true},
      {"Apply", 23366, false, 0, true},
      {"Cancel", 2, false, 0, true},
      {"Cancel while the layer name editor is open", 2, true, 0, false},
      {"7505 cancels even then", 7505, true, 0, true},
      {"another command", 4000, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCancelVeto(c.vetoed ? &veto : nullptr);
    EXPECT_EQ(tool->OnCommand(c.id, 0), c.answer);
    EXPECT_EQ(CommandPosted(kCmdLayoutTool), c.ends);
  }
  tool->EndTool();
  EXPECT_TRUE(CommandPosted(kCmdLayoutTool));
}
