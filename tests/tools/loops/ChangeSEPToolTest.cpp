// The start point tool over a layout view: a click on a node makes it the
// loop's first node with the shape unchanged; a click on a segment inserts
// a node there only with "start point anywhere" on; a click far from every
// element changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/ShapeNotation.h"
#include "tools/loops/ChangeSEPTool.h"
#include "ui/frame/MainFrame.h"

namespace {

// Handles what is waiting in the thread's message queue, so that work a click only posted is done
// before the checks. The cap of 10000 ends the loop even when handling one message keeps putting
// another in the queue.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The bare start point tool on the editor, without the return tape
// dialog that the program's tool opens beside it.
LRESULT StartPointToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  // The create message must come first, as no tool exists to dispatch to until then. The new
  // tool's pointer goes back as the LRESULT; an editor that is no part editor gives 0.
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CChangeSEPTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CChangeSEPTool>(tool, message, wParam, lParam);
}

class ChangeSEPToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    view_->OnInitialUpdate();
    Pump();
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    VECLIST list;
    // Five elements: the start at (0,0) and four lines, the last of which returns to it. The tests
    // count on this 5.
    AddShape(list, "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E");
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    square_ = Editor().AddPart(g, false, false, 0);
    square_->Type |= EO_PART;
    // Zooming comes before any click, since Click turns drawing units into window pixels with the
    // view as it is then.
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(square_, false, false, 0, 0, 0, false, true);
    // The tool that is current by now is taken off the editor before it is destroyed, so the
    // editor never holds a dead tool.
    if (CEditTool* old = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(old, &Editor());
    }
    Editor().SetEditTool(CreateEditTool(&StartPointToolProc, &Editor(), 0, 0));
    saved_ = g_bSEPAnywhere;
  }
  void TearDown() override {
    g_bSEPAnywhere = saved_;
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // Sends only the button press, which is handled before SendMessage returns. The position is
  // rounded to a whole pixel.
  void Click(FPOINT at) {
    const POINT p = Editor().RealToWindow(at);
    SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }

  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CGraphic* square_ = nullptr;
  int saved_ = 1;
};

TEST_F(ChangeSEPToolTest, AClickOnANodeMakesItTheStartAndKeepsTheShape) {
  const FRECT before = square_->Vecs->GetBounds();
  Click(FPOINT(10, 10));
  VEC* start = square_->Vecs->GetFirst();
  EXPECT_EQ(start->end, FPOINT(10, 10));
  EXPECT_EQ(square_->Vecs->GetCount(), 5);
  EXPECT_TRUE(square_->Vecs->IsLoopClosed(start));
  const FRECT after = square_->Vecs->GetBounds();
  EXPECT_FLOAT_EQ(after.Width(), before.Width());
  EXPECT_FLOAT_EQ(after.Height(), before.Height());
  EXPECT_EQ(g_bStartPointsChosen, 1);
}

TEST_F(ChangeSEPToolTest, AClickOnASegmentMovesTheStartOnlyWhenAnywhereIsOn) {
  // (5,0) is the middle of the bottom side, five units from either of its nodes, so it can only
  // count as a segment.
  g_bSEPAnywhere = 0;
  Click(FPOINT(5, 0));
  EXPECT_EQ(square_->Vecs->GetCount(), 5);
  EXPECT_EQ(square_->Vecs->GetFirst()->end, FPOINT(0, 0));
  Click(FPOINT(40, 40));
  EXPECT_EQ(square_->Vecs->GetCount(), 5);

  g_bSEPAnywhere = 1;
  Click(FPOINT(5, 0));
  // The bottom side is now 0,0 to 5,0 to 10,0: five lines and the start make 6.
  EXPECT_EQ(square_->Vecs->GetCount(), 6);
  VEC* start = square_->Vecs->GetFirst();
  // x depends on the pixel clicked, so it gets the wider tolerance; y must lie on the side itself.
  EXPECT_NEAR(start->end.x, 5, 0.05);
  EXPECT_NEAR(start->end.y, 0, 1e-4);
  EXPECT_TRUE(square_->Vecs->IsLoopClosed(start));
}

}  // namespace
