// The cut-contour pass after an import: the outlines in the cutter's spot
// colour become one graphic "Cut Contour Path" as one undo step when the
// user says Yes; No, no question asked, or no such colour change nothing.
#include "debug/CutContourPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LayoutDisplay.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

class CutContourPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    g_bEditorClosing = false;
    frame_ = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(frame_->LoadFrame(0, "Host"));
    MoveWindow(frame_->GetSafeHwnd(), 0, 0, 640, 400, TRUE);
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    view_->OnInitialUpdate();
    Pump();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A square at x in the colour, stroked (or filled) with it.
  void AddSquare(float x, const char* colourName, bool stroke) {
    CColor6 colour(colourName, nullptr, RGB(255, 0, 255));
    colour.ConvertToSpot();
    CGraphic part;
    part.Create(nullptr, nullptr, false);
    part.AddRectLoop(x, 1, x + 1, 0);
    part.RecalcBoundsAndOrigin(0, 0, nullptr);
    if (stroke)
      part.SetStroke(colour, false, 0);
    else
      part.SetFillColor(colour, 0);
    Editor().AppendGraphic(part);
    part.Delete();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) names.push_back(g->Name);
    return names;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(CutContourPathsTest, YesCombinesTheCutContourOutlinesIntoOne) {
  AddSquare(0, "CutContour", true);
  AddSquare(2, "Red", false);
  AddSquare(4, "cutcontour", false);
  ASSERT_EQ(Editor().GetGraphicCount(), 3);

  // Not asked, or No: nothing changes.
  EXPECT_EQ(ProcessCutContourPaths(nullptr, false), 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(ProcessCutContourPaths(nullptr, true), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("cut contour paths"), std::string::npos);
  EXPECT_EQ(Editor().GetGraphicCount(), 3);

  MessageBoxScript::Push(IDYES);
  EXPECT_EQ(ProcessCutContourPaths(nullptr, true), 2);
  ASSERT_EQ(Editor().GetGraphicCount(), 2);
  void* at = nullptr;
  CGraphic* combined = Editor().GetNextGraphic(at);
  EXPECT_STREQ(combined->Name, "Cut Contour Path");
  FRECT bounds;
  combined->GetRotatedBoundsRect(bounds);
  EXPECT_NEAR(bounds.Width(), 5, 1e-4);

  // One undo step brings the three back.
  Editor().UndoUntil(0);
  EXPECT_EQ(Editor().GetGraphicCount(), 3);
}

TEST_F(CutContourPathsTest, ALayoutWithoutTheColourAsksNothing) {
  AddSquare(0, "Red", true);
  EXPECT_EQ(ProcessCutContourPaths(nullptr, true), 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

}  // namespace
