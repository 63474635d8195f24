// The selection marks' squares are redrawn where they were and where they
// are now whenever the selection or a selected graphic's frame changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/BasePartEditorInternals.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutWindowProc.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

class MarksEditor : public CPartEditor {
 public:
  void DBUpdate(UINT, const RECT*) override {}
};

class SelectionMarkAreasTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetEditorWindowStateForTest();
    host_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
    SetEditorHostWindow(host_);
    editor_.m_PageWidth = 10;
    editor_.m_PageHeight = 5;
    editor_.CreateLists();
    ASSERT_TRUE(editor_.CreateWorkWindow(kWorkspaceClassName));
    editor_.ResizeWorkWindow();
    editor_.m_pWndProc = &CPartEditor::WindowProc;
    InstallSelectionDisplay();
    editor_.SetTool(CreateEditTool(&PartEditToolProc, &editor_, 0, 0));
    ASSERT_NE(editor_.GetTool(), nullptr);
    a_ = Square("A", 1, 1, 2);
    b_ = Square("B", 6, 2, 2);
    Painted();
  }
  void TearDown() override {
    if (editor_.GetTool()) editor_.SetTool(DestroyEditTool(editor_.GetTool(), &editor_));
    GetSelectionHooks() = SelectionHooks();
    editor_.Close();
    SetEditorHostWindow(nullptr);
    WindowTest::TearDown();
  }
  CGraphic* Square(const char* name, float x, float y, float side) {
    CGraphic* g = editor_.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, side, side, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    return g;
  }
  // What the work window has left to paint; empty after Painted().
  RECT Pending() const {
    RECT r{0, 0, 0, 0};
    GetUpdateRect(editor_.GetWorkWindow(), &r, FALSE);
    return r;
  }
  void Painted() { ValidateRect(editor_.GetWorkWindow(), nullptr); }
  // The box of the marks' squares of the graphics (as they are now).
  RECT MarksOf(std::initializer_list<CBaseGraphic*> graphics) {
    RECT box{0, 0, 0, 0};
    bool first = true;
    for (CBaseGraphic* g : graphics)
      for (const RECT& r : SelectionMarkAreas(g, editor_, 0, true)) {
        if (first) box = r;
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
        first = false;
      }
    return box;
  }
  static void ExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
  }

  HWND host_ = nullptr;
  MarksEditor editor_;
  CGraphic* a_ = nullptr;
  CGraphic* b_ = nullptr;
};

}  // namespace

TEST_F(SelectionMarkAreasTest, TheMarksAreTheFrameHandlesAndTheOriginMark) {
  const std::vector<RECT> marks = SelectionMarkAreas(a_, editor_, 0, true);
  ASSERT_EQ(marks.size(), 9u);
  FPOINT frame[8];
  a_->GetFramePoints(frame);
  for (int i = 0; i < 8; ++i) {
    const POINT p = editor_.RealToWindow(frame[i]);
    ExpectRect(marks[i], RECT{p.x - 4, p.y - 4, p.x + 4, p.y + 4});
  }
  // A smaller handle with a shrink; none for a hidden graphic.
  EXPECT_EQ(SelectionMarkAreas(a_, editor_, 2, false)[0].right -
                SelectionMarkAreas(a_, editor_, 2, false)[0].left,
            6);
  a_->Type |= EO_NODRAW;
  EXPECT_TRUE(SelectionMarkAreas(a_, editor_, 0, true).empty());
}

TEST_F(SelectionMarkAreasTest, ASelectionChangeRedrawsTheOldAndTheNewMarks) {
  // The first marks are drawn straight on the window.
  editor_.SelectGraphic(a_);
  Painted();
  editor_.SelectGraphic(b_);
  ExpectRect(Pending(), MarksOf({a_, b_}));
  Painted();
  // Nothing changed: nothing to redraw.
  editor_.SettleSelectionMarks();
  ExpectRect(Pending(), RECT{0, 0, 0, 0});
  // Nothing selected: the last marks go.
  const RECT last = MarksOf({b_});
  editor_.DeselectObj(true);
  ExpectRect(Pending(), last);
}

TEST_F(SelectionMarkAreasTest, AFrameThatChangesUnderTheSelectionRedrawsWhereItsMarksWere) {
  CGroup* group = editor_.AddNewGroup(false);
  CBaseGraphic::SetOwner(a_, group, false, false);
  CBaseGraphic::SetOwner(b_, group, false, false);
  group->Rebuild(true);
  group->RecalcBounds(true, true, false, true, false);
  editor_.SelectGraphic(group);
  const RECT before = MarksOf({group});
  Painted();
  // The right-hand member comes left: the group's frame shrinks. A message
  // handled by the editor brings the marks in step.
  b_->Org.x = 1;
  group->RecalcBounds(true, true, false, true, false);
  SendMessage(editor_.GetWorkWindow(), WM_KEYUP, 0, 0);
  const RECT after = MarksOf({group});
  EXPECT_LT(after.right, before.right);
  ExpectRect(Pending(), RECT{std::min(before.left, after.left), std::min(before.top, after.top),
                             std::max(before.right, after.right),
                             std::max(before.bottom, after.bottom)});
  // While a mode runs the marks are the mode's business.
  Painted();
  b_->Org.x = 6;
  group->RecalcBounds(true, true, false, true, false);
  editor_.m_pMode = reinterpret_cast<CEditorMode*>(1);
  editor_.SettleSelectionMarks();
  editor_.m_pMode = nullptr;
  ExpectRect(Pending(), RECT{0, 0, 0, 0});
}
