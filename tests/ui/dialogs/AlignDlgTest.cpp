// The align dialog over a layout editor with a selected word: the radio
// groups keep one choice each, Apply makes one "Align" step per request
// and none without a choice; and the anchor control's Ctrl-click.
#include "ui/dialogs/AlignDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "layers/LayerList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestParentWindow.h"
#include "ui/controls/AnchorCtrl.h"
#include "ui/dialogs/MoveToLayerDlg.h"

namespace {

// Two squares, A at (2, 1) and B at (5, 3) with side 2, belong to one selected word, and the
// modeless dialog works on that selection. The bounds are known in advance, so the tests can check
// exact edges after Apply, and the history shows how many undo steps it took.
class AlignDlgTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    a = Square("A", 2, 1);
    b = Square("B", 5, 3, 2);
    word = editor.AddNewGroup(false);
    // Both squares must belong to the word before Rebuild, so that the word is rebuilt with its
    // members in place.
    for (CGraphic* g : {a, b}) CBaseGraphic::SetOwner(g, word, false, false);
    word->Rebuild(true);
    editor.SelectGraphic(word);
    parent = MakeTestParentWindow();
    dialog = dlg.Create();
    // A failed assertion here skips the test body but not TearDown, which is why TearDown checks
    // the handle for null.
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    DestroyWindow(parent);
    // The history is a member of this class and so is destroyed before the base's editor. It is
    // emptied and detached while both still exist, or the editor would be left with a dangling
    // pointer.
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  // This sends the notification alone and leaves the button's own check mark untouched. What
  // IsChecked finds afterwards was therefore set by the dialog.
  void Click(int id) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  bool IsChecked(int id) {
    return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // BM_SETCHECK sends no BN_CLICKED, so the dialog learns of these boxes when Apply reads them.
  void Check(int id) { SendDlgItemMessage(dialog, id, BM_SETCHECK, BST_CHECKED, 0); }

  CActionHistory history;
  CGraphic* a = nullptr;
  CGraphic* b = nullptr;
  CGroup* word = nullptr;
  HWND parent = nullptr;
  CAlignDlg dlg{nullptr, &editor};
  HWND dialog = nullptr;
};

TEST_F(AlignDlgTest, ApplyWithNothingChosenDoesNothing) {
  Click(kAlignDlgApply);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().bottom, 1);
  EXPECT_FLOAT_EQ(b->GetRotatedBounds().bottom, 3);
}

TEST_F(AlignDlgTest, TopThenBottomKeepsOnlyBottomAndAppliesOnlyIt) {
  Click(23251);
  EXPECT_TRUE(IsChecked(23251));
  // The second choice of the vertical group has to clear the first one, so the later Apply has a
  // single vertical request to carry out.
  Click(23252);
  EXPECT_FALSE(IsChecked(23251));
  EXPECT_TRUE(IsChecked(23252));
  EXPECT_EQ(dlg.GetVertChoice(), 23252);
  Click(233);
  Click(kAlignDlgApply);
  // The right edges and the bottoms of the word's bounds (2..7, 1..5).
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().bottom, 1);
  // B comes down from 3 to 1, while A already stood on the lower edge of the word. Across, it is
  // the reverse: A moves until its right edge is at 7, where B's already is.
  EXPECT_FLOAT_EQ(b->GetRotatedBounds().bottom, 1);
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().right, 7);
  EXPECT_FLOAT_EQ(b->GetRotatedBounds().right, 7);
  // One step for the vertical request and one for the horizontal one, however many graphics each
  // of them moves.
  EXPECT_EQ(history.GetSize(), 2);
}

TEST_F(AlignDlgTest, BothCentreBoxesAreTwoStepsAgainstThePage) {
  Check(kAlignDlgCenterHorz);
  Check(kAlignDlgCenterVert);
  Click(kAlignDlgApply);
  ASSERT_EQ(history.GetSize(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(std::string(history.GetAt(i)->GetName()), "Align");
  // The page is 20 x 10: each member's centre on (10, 5).
  for (CGraphic* g : {a, b}) {
    const FRECT r = g->GetRotatedBounds();
    EXPECT_FLOAT_EQ((r.left + r.right) / 2, 10);
    EXPECT_FLOAT_EQ((r.top + r.bottom) / 2, 5);
  }
  // The two centre boxes made separate steps, so it takes two undos to bring A's left edge back to
  // 2.
  history.Undo();
  history.Undo();
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().left, 2);
}

// The anchor control tells its parent with WM_ANCHOR_CHANGED.
std::vector<long long>& Told() {
  // A window procedure is a plain function without an object, so it records into this static list.
  // The list outlives a test, and its user has to clear it first.
  static std::vector<long long> told;
  return told;
}

LRESULT RecordingParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The cast through int keeps "no anchor" as -1; the unsigned wParam would otherwise turn into a
  // different number wherever it is narrower than the list's type.
  if (msg == WM_ANCHOR_CHANGED) Told().push_back(static_cast<int>(wParam));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(AnchorCtrlTest, ACtrlClickShowsTheLowerLeftCellAndTellsTheParentNoAnchor) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &RecordingParentProc;
  wc.lpszClassName = "LumaformAnchorParent";
  RegisterClass(&wc);
  HWND parent = CreateWindowEx(0, "LumaformAnchorParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  Told().clear();
  CAnchorCtrl anchor;
  // The control is made exactly kSide wide and high, so the rectangles CellRect gives can be used
  // directly as mouse positions.
  ASSERT_TRUE(anchor.CreateCtrl(RECT{0, 0, CAnchorCtrl::kSide, CAnchorCtrl::kSide}, parent, 77));
  // The upper right cell (column 2, row 0), then a Ctrl-click anywhere.
  const RECT upperRight = CAnchorCtrl::CellRect(4);
  SendMessage(anchor.m_hWnd, WM_LBUTTONDOWN, 0,
              MAKELPARAM(upperRight.left + 1, upperRight.top + 1));
  EXPECT_EQ(anchor.GetAnchor(), 4);
  SendMessage(anchor.m_hWnd, WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(8, 8));
  // After a Ctrl-click the control shows cell 0 but tells its parent -1, so the two values must
  // not be taken for one another.
  EXPECT_EQ(anchor.GetAnchor(), 0);
  EXPECT_EQ(Told(), (std::vector<long long>{4, -1}));
  // The gap between cells is no cell.
  SendMessage(anchor.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(CAnchorCtrl::kCellSize + 1, 1));
  // The count stays at 2 because a click that hits no cell sends the parent nothing.
  EXPECT_EQ(Told().size(), 2u);
  // Hovering marks the cell under the mouse without choosing it.
  SendMessage(anchor.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(upperRight.left + 1, upperRight.top + 1));
  EXPECT_EQ(anchor.GetHover(), 4);
  EXPECT_EQ(anchor.GetAnchor(), 0);
  anchor.DestroyWindow();
  DestroyWindow(parent);
}

}  // namespace

namespace {

TEST_F(AlignDlgTest, MoveToLayerListsTheLayersAndOkMovesTheSelectionAsOneStep) {
  CLayerList* layers = GetGlobalLayerList(false);
  CLayer* first = layers->GetAt(0);
  CLayer* other = layers->FindLayer("Cut", true);
  ASSERT_NE(other, nullptr);
  CMoveToLayerDlg move(nullptr, &editor);
  HWND window = move.Create();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendDlgItemMessage(window, kMoveToLayerList, LB_GETCOUNT, 0, 0), layers->GetCount());
  // The list opens on row 0, the layer the squares lie on: the undo at the end brings A back to
  // this first layer.
  EXPECT_EQ(SendDlgItemMessage(window, kMoveToLayerList, LB_GETCURSEL, 0, 0), 0);
  SendDlgItemMessage(window, kMoveToLayerList, LB_SETCURSEL,
                     static_cast<WPARAM>(layers->IndexOf(other)), 0);
  SendMessage(window, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(a->GetLayer(), other);
  EXPECT_EQ(b->GetLayer(), other);
  // Two squares change their layer, yet there is one step, so a single undo takes the whole move
  // back.
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(a->GetLayer(), first);
  // OK may already have destroyed the window, so the handle is tested before it is used again.
  if (IsWindow(window)) DestroyWindow(window);
}

TEST_F(AlignDlgTest, MoveToLayerWithANewNameMakesTheLayerAndATakenNameKeepsTheDialog) {
  MessageBoxScript::Enable();
  // Warnings shown earlier are dropped, so the one counted below can only come from this test's
  // OK.
  MessageBoxScript::Clear();
  CLayerList* layers = GetGlobalLayerList(false);
  // Taken before anything is done, since the new layer is proved by the count rising by exactly
  // one.
  const int count = layers->GetCount();
  CMoveToLayerDlg move(nullptr, &editor);
  HWND window = move.Create();
  ASSERT_NE(window, nullptr);
  // A name a layer has already: a warning, the dialog stays, nothing done.
  SetDlgItemText(window, kMoveToLayerNewName, layers->GetAt(0)->GetName());
  SendMessage(window, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  // A new name: the layer made and the graphics moved, one undo step.
  SetDlgItemText(window, kMoveToLayerNewName, "Returns");
  // The same window gets OK a second time, which works because the refused name left it open.
  SendMessage(window, WM_COMMAND, IDOK, 0);
  CLayer* made = layers->FindLayer("Returns", false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(layers->GetCount(), count + 1);
  EXPECT_EQ(a->GetLayer(), made);
  // Making the layer and moving the graphics share this one step. The single undo below must
  // therefore take back both.
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  // With false the lookup returns null for a name the list lacks, so this shows that the undo
  // removed the new layer too.
  EXPECT_EQ(layers->FindLayer("Returns", false), nullptr);
  // The pointer is only compared here, not followed, as its layer has left the list.
  EXPECT_NE(a->GetLayer(), made);
  // Moving onto a closed layer opens it.
  CLayer* cut = layers->FindLayer("Cut", true);
  cut->Close();
  // ApplyChoice is called directly, without the window's controls. The empty new name leaves the
  // choice to the list index.
  EXPECT_TRUE(move.ApplyChoice(layers->IndexOf(cut), std::string()));
  EXPECT_TRUE(CLayer::IsOpen(cut));
  EXPECT_EQ(b->GetLayer(), cut);
  if (IsWindow(window)) DestroyWindow(window);
  MessageBoxScript::Clear();
}

}  // namespace
