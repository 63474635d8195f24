// The toolbox in a main frame with the layout view and the sample layout:
// clicks on its buttons reach the layout editor through its window and
// start their tools: a stand-in for the knife, then the layout tool again.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>

#include "app/KV_MFC_App.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestPaths.h"
#include "platform/windows/Window.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/MainToolboxWnd.h"

namespace {

// Has to be the same number as the second entry of the toolbox definition stored in the test,
// since the factory is registered for it.
constexpr UINT kKnife = 23534;

class StandInTool : public CEditTool {
 public:
  const char* GetClassName() const override { return "StandInTool"; }
};

// Serves both ends of a tool's life: the create message returns the new tool as the result, and
// WM_DESTROY deletes it. The tool must not be used after that.
LRESULT StandInToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM, LPARAM) {
  if (message == kToolMsgCreate) {
    auto* made = new StandInTool();
    made->Init(editor);
    // A type of its own lets the test tell this tool from the layout tool.
    made->m_Type = 77;
    return reinterpret_cast<LRESULT>(made);
  }
  if (tool && message == WM_DESTROY) {
    delete tool;
    return 0;
  }
  // Everything else travels on to the editor's commands.
  return 1;
}

TEST(ToolboxEditorTest, TheLayoutToolButtonMakesTheLayoutToolCurrent) {
  CSimpleSettingsStore store;
  CSettingsStore2* saved = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  // Two families of one tool each: button 0 is 117, button 1 is 23534. The text must be stored
  // before ConfigureToolbox builds the buttons from it.
  store.SetString("sToolboxDef60", "117 | 23534 | ");
  SetLayoutToolFactory(kKnife, &StandInToolProc);
  InstallPartEditTool();
  TheToolBarImages().LoadStandardStrips();
  CKV_MFC_App app;
  auto frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->LoadFrame(kMainMenuId));
  auto* view = new CLayoutView();
  ASSERT_TRUE(view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_EQ(frame->ConfigureToolbox(), 1);
  frame->RecalcLayout();
  frame->ActivateFrame(SW_SHOW);
  // The application only borrows the frame and the view's editor, so both pointers are cleared
  // again before the frame goes.
  app.m_pMainWnd = frame.get();
  app.LayoutEditor = &view->GetEditor();
  view->OnInitialUpdate();
  frame->RecalcLayout();
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  // SendMessage returns after the load is done, so the path's text lives long enough.
  ASSERT_EQ(
      SendMessage(view->GetSafeHwnd(), kMsgLoadLayout, 0, reinterpret_cast<LPARAM>(sample.c_str())),
      1);
  // The limit of 10000 messages keeps a window that goes on posting from hanging the test.
  auto pump = [] {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  };
  pump();
  CLayoutEditor& editor = view->GetEditor();
  // The layout tool is current from the start, so the other button is clicked first. Otherwise the
  // click on button 0 would prove nothing.
  ASSERT_TRUE(CEditTool::HasType(editor.GetTool(), kLayoutToolType));

  auto* toolbox = dynamic_cast<CMainToolboxWnd*>(frame->GetToolbox());
  ASSERT_NE(toolbox, nullptr);
  QWidget* widget = ScriptedInputWidget(toolbox->GetSafeHwnd());
  ASSERT_NE(widget, nullptr);
  // The button's rectangle is read anew for each click, and the queue is emptied afterwards so
  // that a posted command has run before the check.
  auto click = [&](int button) {
    const RECT r = toolbox->GetButtons().at(static_cast<std::size_t>(button)).GetRect();
    const QPoint p = ScriptedInputPoint(toolbox->GetSafeHwnd(), POINT{r.left + 8, r.top + 8});
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, p);
    pump();
  };
  click(1);
  EXPECT_TRUE(CEditTool::HasType(editor.GetTool(), 77));
  click(0);
  EXPECT_TRUE(CEditTool::HasType(editor.GetTool(), kLayoutToolType));

  // The factory is registered for the whole process and would otherwise stay for later tests.
  SetLayoutToolFactory(kKnife, nullptr);
  app.LayoutEditor = nullptr;
  app.m_pMainWnd = nullptr;
  frame.reset();
  // Messages left by closing the frame are handled while the test's own store is still current;
  // the old one is put back only after that.
  pump();
  CurrentSettingsStore = saved;
}

}  // namespace
