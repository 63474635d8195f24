// The layers pane's toolbar over a windowless layout editor: its buttons
// in order along the top with the list below, New Layer through its name
// dialog as one undo step, the print and cut switches of the current
// line's layer, Enable Editing of All Layers, and the states the pane's
// update handler gives the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestParentWindow.h"
#include "ui/layers/LayersView.h"
#include "ui/layers/NewLayerDlg.h"

namespace {

class LayersViewTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    parent_ = MakeTestParentWindow(240, 500);
    ShowWindow(parent_, SW_SHOW);
  }
  void TearDown() override {
    view_.reset();
    if (parent_) DestroyWindow(parent_);
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  CLayersView& View() {
    if (!view_) view_ = std::make_unique<CLayersView>(parent_);
    return *view_;
  }
  CLayerListBox& List() { return View().GetList(); }
  // A click on the toolbar's button, as the mouse does.
  void Click(UINT id) {
    CToolBar2& bar = View().GetToolBar();
    const RECT r = bar.GetItemRect(bar.CommandToIndex(static_cast<int>(id)));
    ASSERT_LT(r.left, r.right) << id;
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  }
  CCmdUI State(UINT id) {
    CCmdUI ui(id);
    EXPECT_TRUE(View().UpdateCommand(&ui)) << id;
    return ui;
  }
  void ChooseLine(int line) {
    List().Rebuild();
    List().SetCurSel(line);
  }
  // New Layer with the dialog answered: the name typed, then OK or Cancel.
  std::string NewLayer(const char* name, int button) {
    std::string title;
    ModalScript script([&](HWND dialog) {
      char text[100] = {};
      GetWindowText(dialog, text, sizeof text);
      title = text;
      SetDlgItemText(dialog, kNewLayerNameEdit, name);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    });
    Click(kCmdNewLayer);
    return title;
  }

  CActionHistory history;
  HWND parent_ = nullptr;
  std::unique_ptr<CLayersView> view_;
};

TEST_F(LayersViewTest, TheToolbarRunsAlongTheTopInOrderWithTheListBelow) {
  CToolBar2& bar = View().GetToolBar();
  ASSERT_NE(bar.GetSafeHwnd(), nullptr);
  EXPECT_EQ(GetDlgCtrlID(bar.GetSafeHwnd()), static_cast<int>(kLayerOptionsBarId));
  std::vector<int> commands;
  for (int i = 0; i < bar.GetButtonCount(); ++i) {
    TBBUTTON b{};
    bar.GetButton(i, &b);
    commands.push_back(b.idCommand);
    // Without an icon a button shows its tooltip text.
    if (b.idCommand != 0) {
      EXPECT_EQ(bar.GetString(b.iString),
                GetResStringAfterNewline(static_cast<unsigned>(b.idCommand)));
    }
  }
  EXPECT_EQ(commands, (std::vector<int>{25478, 24174, 25479, 25482, 25481, 0, 25480, 25525}));
  RECT barRect{};
  GetWindowRect(bar.GetSafeHwnd(), &barRect);
  RECT listRect{};
  GetWindowRect(List().GetSafeHwnd(), &listRect);
  RECT pane{};
  GetWindowRect(View().GetSafeHwnd(), &pane);
  EXPECT_EQ(barRect.left - pane.left, 7);
  EXPECT_EQ(barRect.top - pane.top, 2);
  // The text buttons break into rows within the pane; the list fills the
  // rest of it below the last row.
  EXPECT_LE(barRect.right, pane.right);
  EXPECT_EQ(listRect.left - pane.left, 2);
  EXPECT_EQ(listRect.top, barRect.bottom + 2);
  EXPECT_EQ(listRect.right, pane.right - 2);
  EXPECT_EQ(listRect.bottom, pane.bottom - 2);
}

TEST_F(LayersViewTest, NewLayerAddsTheNamedLayerOnTopAsOneUndoStep) {
  View();
  const int steps = history.GetPosition();
  EXPECT_EQ(NewLayer("Cut", IDOK), "New Layer");
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Cut", "Layer 1"}));
  EXPECT_EQ(history.GetPosition(), steps + 1);
  EXPECT_TRUE(GetGlobalLayerList(false)->GetAt(0)->HasFlag(LF_ACTIVE));
  EXPECT_EQ(List().GetSelectedLayer(), GetGlobalLayerList(false)->GetAt(0));
  history.Undo();
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Layer 1"}));

  // Cancel, or OK with no name, adds nothing and records nothing.
  const struct {
    const char* name;
    int button;
  } kNothing[] = {{"Cut", IDCANCEL}, {"", IDOK}};
  for (const auto& [name, button] : kNothing) {
    const int before = history.GetSize();
    NewLayer(name, button);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Layer 1"})) << name << button;
    EXPECT_EQ(history.GetSize(), before) << name << button;
  }
}

TEST_F(LayersViewTest, ThePrintAndCutSwitchesToggleTheCurrentLinesLayer) {
  CLayer* second = Layer("Second");
  Square("square", 0, 0, 1, second);
  second->Open();
  const struct {
    UINT id;
    DWORD flag;
  } kSwitches[] = {{kCmdLayerPrints, LF_PRINT}, {kCmdLayerCuts, LF_CUT}};
  for (const auto& [id, flag] : kSwitches) {
    second->SetFlag(flag, true);
    ChooseLine(1);
    ASSERT_EQ(List().GetSelectedLayer(), second);
    EXPECT_EQ(State(id).GetCheck(), 1) << id;
    Click(id);
    EXPECT_FALSE(second->HasFlag(flag)) << id;
    EXPECT_EQ(State(id).GetCheck(), 0) << id;
    // On the graphic's line the switch acts on the graphic's layer.
    ChooseLine(2);
    ASSERT_EQ(List().RowOfLine(2)->graphic, Find("square"));
    Click(id);
    EXPECT_TRUE(second->HasFlag(flag)) << id;
    EXPECT_EQ(State(id).GetCheck(), 1) << id;
  }
}

TEST_F(LayersViewTest, EnableEditingTwiceLeavesEveryLayerEditable) {
  CLayer* locked = Layer("Locked");
  locked->SetFlag(LF_EDIT, false);
  CLayerList* layers = GetGlobalLayerList(false);
  ASSERT_EQ(layers->GetLayerOptions() & kLayerOptionEditAll, 0);
  Click(kCmdEditAllLayers);
  EXPECT_TRUE(locked->HasFlag(LF_EDIT));
  EXPECT_EQ(State(kCmdEditAllLayers).GetCheck(), 1);
  Click(kCmdEditAllLayers);
  EXPECT_EQ(State(kCmdEditAllLayers).GetCheck(), 0);
  for (int i = 0; i < layers->GetCount(); ++i)
    EXPECT_TRUE(layers->GetAt(i)->HasFlag(LF_EDIT)) << layers->GetAt(i)->GetName();
}

TEST_F(LayersViewTest, DeleteAndTheSwitchesAreGreyedWithoutACurrentLine) {
  Layer("Second");
  ChooseLine(-1);
  for (UINT id : {kCmdDeleteLayerLine, kCmdLayerPrints, kCmdLayerCuts})
    EXPECT_FALSE(State(id).IsEnabled()) << id;
  ChooseLine(0);
  for (UINT id : {kCmdDeleteLayerLine, kCmdLayerPrints, kCmdLayerCuts})
    EXPECT_TRUE(State(id).IsEnabled()) << id;
}

}  // namespace
