// The application's pre-translation with a scripted tool, its idle
// messages and the idle handler set.
#include <gtest/gtest.h>

#include <vector>

#include "app/KV_MFC_App.h"
#include "editor/BasePartEditor.h"
#include "editor/tools/EditTool.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/framework/Edit.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/IdleHandler.h"
#include "services/IdleHandlerSet.h"
#include "services/ToolKeyRouting.h"
#include "ui/frame/AccelArray.h"

namespace {

// A tool whose keyboard switches the test sets.
class ScriptedTool : public CEditTool, public CToolKeyRouting {
 public:
  HACCEL table = nullptr;
  HWND redirect = nullptr;
  bool redirectOn = false;
  bool keeps = false;
  bool spacePans = false;
  bool acceptsCustom = true;

  HACCEL ToolAccelTableHandle() const override { return table; }
  HWND RedirectWindow() const override { return redirect; }
  bool RedirectAccelerators() const override { return redirectOn; }
  bool KeepsKeyboard() const override { return keeps; }
  bool SpaceBarPans() const override { return spacePans; }
  bool AcceptsCustomAccelerator(const MSG&) const override { return acceptsCustom; }
};

// An editor that counts its redraw requests.
class CountingEditor : public CGraphicsEditor {
 public:
  int redraws = 0;
  void DBUpdate(UINT flags, const RECT*) override {
    if (flags & kRedrawAll) ++redraws;
  }
};

class CommandFrame : public CFrameWnd {
 public:
  std::vector<WORD> commands;
  // When set, commands go on to the editor's current tool, as the layout
  // view hands them on.
  CGraphicsEditor* routeTo = nullptr;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND) {
      commands.push_back(LOWORD(wParam));
      if (CEditTool* tool = routeTo ? routeTo->GetTool() : nullptr)
        tool->OnCommand(LOWORD(wParam), 0);
    }
    return CFrameWnd::WindowProc(msg, wParam, lParam);
  }
};

// The freehand LED tool with the ids its handler is offered recorded.
class RecordingFreehandTool : public CRudevUvedTool {
 public:
  LRESULT OnCommandId(UINT id) override {
    ids.push_back(id);
    return CRudevUvedTool::OnCommandId(id);
  }
  std::vector<UINT> ids;
};

class PreTranslateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.LoadFrame(51));
    app.m_pMainWnd = &frame;
    QDMode = false;
    app.Init2();
    // The custom table takes Delete as command 300.
    app.GetCustomAccelerators()->SetEntries({{FVIRTKEY, VK_DELETE, 300}});
    PanState = 0;
    CurrentDialogWindow = nullptr;
    ModelessWindow = nullptr;
  }
  void TearDown() override {
    editor.SetTool(nullptr);
    app.LayoutEditor = nullptr;
    app.m_pMainWnd = nullptr;
    PanState = 0;
  }
  MSG Key(UINT message, int key) {
    MSG msg{};
    msg.hwnd = frame.GetSafeHwnd();
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(key);
    return msg;
  }
  void UseTool() {
    app.LayoutEditor = &editor;
    editor.SetTool(&tool);
  }

  CKV_MFC_App app;
  CommandFrame frame;
  CountingEditor editor;
  ScriptedTool tool;
};

TEST_F(PreTranslateTest, CustomTableWithoutEditorAndKeyboardSwitch) {
  struct Case {
    const char* name;
    bool withTool;
    bool keeps;
    bool accepts;
    bool translated;
  } cases[] = {
      {"no editor: the custom table is tried", false, false, true, true},
      {"tool accepts", true, false, true, true},
      {"tool's filter refuses", true, false, false, false},
      {"tool keeps the keyboard", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.commands.clear();
    app.LayoutEditor = nullptr;
    if (c.withTool) UseTool();
    tool.keeps = c.keeps;
    tool.acceptsCustom = c.accepts;
    MSG msg = Key(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(app.PreTranslateMessage(&msg), c.translated);
    EXPECT_EQ(frame.commands, c.translated ? std::vector<WORD>{300} : std::vector<WORD>{});
  }
}

TEST_F(PreTranslateTest, SpaceBarPansOnceWithOneRedraw) {
  struct Case {
    const char* name;
    bool spacePans;
    bool keeps;
    bool consumed;
  } cases[] = {
      {"tool's space-bar switch", true, false, true},
      {"final pan of the loop", false, false, true},
      {"tool keeps the keyboard", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTool();
    tool.spacePans = c.spacePans;
    tool.keeps = c.keeps;
    editor.redraws = 0;
    MSG down = Key(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(app.PreTranslateMessage(&down), c.consumed);
    EXPECT_EQ(PanState, c.consumed ? 1 : 0);
    EXPECT_EQ(app.PreTranslateMessage(&down), c.consumed);  // auto-repeat keeps it armed
    MSG up = Key(WM_KEYUP, VK_SPACE);
    EXPECT_EQ(app.PreTranslateMessage(&up), c.consumed);
    EXPECT_EQ(PanState, 0);
    EXPECT_EQ(editor.redraws, c.consumed ? 1 : 0);
  }
}

// N toggles the freehand tool's stroke circle through the tool's own key
// table, offered by the pre-translation only while that tool is current.
TEST_F(PreTranslateTest, TheFreehandToolsKeysReachItsHandlerOnlyWhileItIsCurrent) {
  RecordingFreehandTool freehand;
  frame.routeTo = &editor;
  app.LayoutEditor = &editor;
  struct Case {
    const char* name;
    CEditTool* current;
    std::vector<UINT> ids;
  } cases[] = {
      {"another tool is current", &tool, {}},
      {"the freehand tool is current", &freehand, {26033}},
      {"no tool", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.SetTool(c.current);
    freehand.ids.clear();
    const BYTE circle = freehand.m_ShowStrokeCircle;
    MSG msg = Key(WM_KEYDOWN, 'N');
    app.PreTranslateMessage(&msg);
    EXPECT_EQ(freehand.ids, c.ids);
    EXPECT_EQ(freehand.m_ShowStrokeCircle != circle, !c.ids.empty());
  }
  editor.SetTool(nullptr);
  frame.routeTo = nullptr;
}

// A space typed into a text box is the box's: no pan starts, whichever
// tool runs.
TEST_F(PreTranslateTest, ASpaceForATextBoxIsTypedNotPanned) {
  CEdit box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, frame.GetSafeHwnd(), 7));
  for (bool spacePans : {true, false}) {
    SCOPED_TRACE(spacePans ? "tool's space-bar switch" : "final pan of the loop");
    UseTool();
    tool.spacePans = spacePans;
    MSG down = Key(WM_KEYDOWN, VK_SPACE);
    down.hwnd = box.GetSafeHwnd();
    EXPECT_FALSE(app.PreTranslateMessage(&down));
    EXPECT_EQ(PanState, 0);
  }
}

// A key typed into a control of the main window meets the program's tables,
// except while a modal dialog has disabled the main window or when the
// control belongs to the dialog that is up.
TEST_F(PreTranslateTest, AControlsKeyMeetsTheTablesUnlessADialogHasTheKeyboard) {
  CEdit box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, frame.GetSafeHwnd(), 7));
  CommandFrame dialog;
  ASSERT_TRUE(dialog.LoadFrame(51));
  CEdit dialogBox;
  ASSERT_TRUE(
      dialogBox.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, dialog.GetSafeHwnd(), 8));
  struct Case {
    const char* name;
    HWND control;
    bool modal;
    HWND dialogUp;
    bool translated;
  } cases[] = {
      {"a box of the main window", box.GetSafeHwnd(), false, nullptr, true},
      {"a modal dialog runs", box.GetSafeHwnd(), true, nullptr, false},
      {"a box of the dialog that is up", dialogBox.GetSafeHwnd(), false, dialog.GetSafeHwnd(),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.commands.clear();
    EnableWindow(frame.GetSafeHwnd(), c.modal ? FALSE : TRUE);
    CurrentDialogWindow = c.dialogUp;
    MSG msg = Key(WM_KEYDOWN, VK_DELETE);
    msg.hwnd = c.control;
    EXPECT_EQ(app.TranslateControlKey(&msg), c.translated);
    EXPECT_EQ(frame.commands, c.translated ? std::vector<WORD>{300} : std::vector<WORD>{});
  }
  EnableWindow(frame.GetSafeHwnd(), TRUE);
  CurrentDialogWindow = nullptr;
}

TEST_F(PreTranslateTest, ToolTableRedirectsToItsWindow) {
  CommandFrame target;
  ASSERT_TRUE(target.LoadFrame(51));
  const ACCEL entry{FVIRTKEY, VK_F5, 410};
  tool.table = CreateAcceleratorTable(&entry, 1);
  UseTool();
  struct Case {
    const char* name;
    bool redirectOn;
    bool toTarget;
  } cases[] = {{"redirect on", true, true}, {"redirect off: the main window", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.commands.clear();
    target.commands.clear();
    tool.redirect = target.GetSafeHwnd();
    tool.redirectOn = c.redirectOn;
    MSG msg = Key(WM_KEYDOWN, VK_F5);
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(target.commands.size(), c.toTarget ? 1u : 0u);
    EXPECT_EQ(frame.commands.size(), c.toTarget ? 0u : 1u);
  }
  DestroyAcceleratorTable(tool.table);
  tool.table = nullptr;
}

TEST_F(PreTranslateTest, TimerMessagesAreNoIdleMessages) {
  MSG timer = Key(WM_TIMER, 0);
  EXPECT_FALSE(app.IsIdleMessage(&timer));
  MSG key = Key(WM_KEYDOWN, 'A');
  EXPECT_TRUE(app.IsIdleMessage(&key));
}

// A handler with a fixed number of pieces of work.
class CountedWork : public CIdleHandler {
 public:
  int pieces = 0;
  int runs = 0;
  bool OnIdle() override {
    ++runs;
    return --pieces > 0;
  }
};

TEST(IdleHandlerSetTest, FinishedHandlerWaitsForItsNextKick) {
  CIdleHandlerSet set;
  CountedWork work;
  CountedWork idle;
  set.Append(&work);
  set.Append(&work);  // once only
  set.Append(&idle);
  EXPECT_EQ(set.Size(), 2u);

  work.pieces = 2;
  set.Add(&work);
  EXPECT_EQ(set.PendingCount(), 1);
  set.RunPending();
  EXPECT_EQ(work.runs, 1);  // more remains: still active
  set.RunPending();
  EXPECT_EQ(work.runs, 2);
  EXPECT_EQ(set.PendingCount(), 0);
  set.RunPending();
  EXPECT_EQ(work.runs, 2);  // finished: not run until kicked
  EXPECT_EQ(idle.runs, 0);  // never kicked

  work.pieces = 1;
  set.Add(&work);
  set.RunPending();
  EXPECT_EQ(work.runs, 3);

  CountedWork stranger;
  set.Add(&stranger);  // not in the list: nothing
  EXPECT_EQ(set.PendingCount(), 0);
  EXPECT_FALSE(stranger.IsActive());
}

}  // namespace
