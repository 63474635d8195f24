// The border tool over a layout view with its bar: the border built from a
// shipped corner file, its band, the corner size kept to the piece's
// aspect, the edges dragged with the mouse, and the corner list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestPaths.h"
#include "tools/BorderBuilder.h"
#include "tools/border/BorderCorner.h"
#include "tools/border/BorderTool.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/loops/BorderPropBar.h"

namespace fs = std::filesystem;

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class BorderToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    folder_ = fs::temp_directory_path() / ("lumaform-corners-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    for (const char* name : {"CNR0.CNR", "CNR1.CNR"})
      fs::copy_file(fs::path(FixturesFolder()) / "../../data/Graphics" / name, folder_ / name,
                    fs::copy_options::overwrite_existing);
    keptFolder_ = Globals.GraphicsPath;
    Globals.GraphicsPath = folder_.string();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1136));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
  }
  void TearDown() override {
    EndTool();
    frame_.reset();
    Pump();
    Globals.GraphicsPath = keptFolder_;
    std::error_code error;
    fs::remove_all(folder_, error);
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A part of the shape at the origin, added and made current.
  CGraphic* AddCurrentPart(const char* name, const char* shape, FPOINT origin) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    VECLIST list;
    AddShape(list, shape);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = origin;
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    Editor().SelectGraphic(part, false, false, 0, 0, 0, false, true);
    return part;
  }
  // A 10 x 6 rectangle at (2, 2), current, and the tool started on it.
  void StartOnRectangle() {
    AddCurrentPart("panel", "S 0,0 L 10,0 L 10,6 L 0,6 L 0,0 E", FPOINT(2, 2));
    Editor().ZoomToGraphics(false, 0.5f, false);
    EndTool();
    CEditTool* tool = CreateEditTool(&BorderToolProc, &Editor(), 0, 0);
    Editor().SetEditTool(tool);
    tool_ = dynamic_cast<CBorderTool*>(tool);
    ASSERT_NE(tool_, nullptr);
    ASSERT_NE(tool_->GetGraphic(), nullptr);
    Pump();
  }
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    tool_ = nullptr;
  }
  void Send(UINT message, WPARAM keys, FPOINT at) {
    const POINT p = Editor().RealToWindow(at);
    SendMessage(Editor().GetWorkWindow(), message, keys,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }
  void Drag(FPOINT from, FPOINT to, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, to);
    Send(WM_LBUTTONUP, keys, to);
  }
  // Types the value into the bar's box, as the edit's change notice does.
  void Type(int id, float value) {
    bar_->ShowItemValue(id, value, 1, 0, 0, 0);
    tool_->OnCommand(MAKEWPARAM(id, EN_CHANGE), 0);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path folder_;
  std::string keptFolder_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CBorderPropBar* bar_ = nullptr;
  CBorderTool* tool_ = nullptr;
};

TEST_F(BorderToolTest, AShippedCornerGivesOneClosedPathAndAThicknessAddsTheBand) {
  ASSERT_EQ(bar_->GetCorners().size(), 2u);
  ASSERT_NO_FATAL_FAILURE(StartOnRectangle());
  CGraphic* border = tool_->GetGraphic();
  EXPECT_TRUE(IsBorderGraphic(border));
  EXPECT_STREQ(border->Name, "Border");
  EXPECT_EQ(border->Vecs->CountLoops(), 1);
  EXPECT_TRUE(border->Vecs->IsLoopClosed(border->Vecs->GetFirst()));
  // The border frames the panel.
  const FRECT r = border->GetRotatedBounds();
  EXPECT_NEAR(r.left, 2, 1e-3);
  EXPECT_NEAR(r.right, 12, 1e-3);
  EXPECT_NEAR(r.bottom, 2, 1e-3);
  EXPECT_NEAR(r.top, 8, 1e-3);

  Type(kBorderThickness, 0.25f);
  EXPECT_FLOAT_EQ(tool_->m_Border.thickness, -0.25f);
  EXPECT_EQ(border->Vecs->CountLoops(), 2);
  // The rectangle is the path's, not the band's.
  EXPECT_NEAR(tool_->m_Rect.right, 12, 1e-3);
  // Re-applying the same corner gives the same path.
  const int count = border->Vecs->GetCount();
  EXPECT_EQ(tool_->ApplyBorder(false), 1);
  EXPECT_EQ(border->Vecs->GetCount(), count);
}

TEST_F(BorderToolTest, TheCornerSizeFollowsTheAspectOfThePiece) {
  ASSERT_NO_FATAL_FAILURE(StartOnRectangle());
  tool_->m_Aspect = 0.5f;
  Type(kBorderCornerWidth, 2);
  EXPECT_FLOAT_EQ(tool_->m_Border.cornerHeight, 1);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kBorderCornerHeight, 0, 0), 1);
  Type(kBorderCornerHeight, 1);
  EXPECT_FLOAT_EQ(tool_->m_Border.cornerWidth, 2);
  // Values of 0 and below are not taken.
  Type(kBorderCornerWidth, 0);
  EXPECT_FLOAT_EQ(tool_->m_Border.cornerWidth, 2);
}

TEST_F(BorderToolTest, EachEdgeDragResizesAndShiftOnAnEdgeChangesTheThickness) {
  struct Case {
    const char* edge;
    FPOINT from, to;
    float left, bottom, right, top;
  };
  const Case cases[] = {
      {"right", FPOINT(12, 5), FPOINT(14, 5), 2, 2, 14, 8},
      {"left", FPOINT(2, 5), FPOINT(1, 5), 1, 2, 12, 8},
      {"top", FPOINT(7, 8), FPOINT(7, 9), 2, 2, 12, 9},
      {"bottom", FPOINT(7, 2), FPOINT(7, 0.5f), 2, 0.5f, 12, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    ASSERT_NO_FATAL_FAILURE(StartOnRectangle());
    Drag(c.from, c.to);
    const FRECT r = tool_->GetGraphic()->GetRotatedBounds();
    EXPECT_NEAR(r.left, c.left, 0.05);
    EXPECT_NEAR(r.bottom, c.bottom, 0.05);
    EXPECT_NEAR(r.right, c.right, 0.05);
    EXPECT_NEAR(r.top, c.top, 0.05);
    Editor().DeleteGraphic(tool_->GetGraphic(), false, false);
    tool_->SetBorderGraphic(nullptr);
  }
  // One step takes a drag back.
  ASSERT_NO_FATAL_FAILURE(StartOnRectangle());
  Drag(FPOINT(12, 5), FPOINT(14, 5));
  ASSERT_TRUE(Editor().m_pHistory->Undo());
  Pump();
  EXPECT_NEAR(tool_->GetGraphic()->GetRotatedBounds().right, 12, 0.05);
  Editor().DeleteGraphic(tool_->GetGraphic(), false, false);
  tool_->SetBorderGraphic(nullptr);
  ASSERT_NO_FATAL_FAILURE(StartOnRectangle());
  Drag(FPOINT(12, 5), FPOINT(11.5f, 5), MK_SHIFT);
  EXPECT_NEAR(tool_->m_Border.thickness, -0.5f, 0.05);
  EXPECT_NEAR(tool_->GetGraphic()->GetRotatedBounds().right, 12, 0.05);
}

TEST_F(BorderToolTest, ACornerWithNoTopSideClosesByMovingTheLastEnd) {
  // A quarter circle from the top down to the right side: with the centre
  // right below its start the top side has no length; the sides run down
  // from the marker at y 0 to the centre at y -1.
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  VECLIST piece;
  AddShape(piece, "S 0,1 A 1,0 0,0 -1.5707963 +0x8000");
  g.SetVectors(&piece, true, true, false);
  g.Org = FPOINT(0, 0);
  RecalcBorderFour(g, 0, -1);
  EXPECT_EQ(g.Vecs->CountLoops(), 1);
  VEC* last = g.Vecs->GetLast();
  EXPECT_TRUE(last->flags & VT_END);
  EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
  int lines = 0;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
    lines += (v->flags & VT_LINE) ? 1 : 0;
  EXPECT_EQ(lines, 2) << ShapeText(*g.Vecs);
}

TEST_F(BorderToolTest, ADamagedCornerFileIsLeftOutAndKept) {
  const fs::path bad = folder_ / "CNR7.CNR";
  {
    std::ofstream out(bad, std::ios::binary);
    const char version2[] = {2, 0, 0, 0, static_cast<char>(0x80), 6, 4, 0, 0, 0};
    out.write(version2, sizeof version2);
  }
  const CBorderCornerList corners = LoadCornerList(folder_.string());
  EXPECT_EQ(corners.size(), 2u);
  EXPECT_TRUE(fs::exists(bad));
  // Delete Corner takes the current entry's file at once.
  ASSERT_NO_FATAL_FAILURE(StartOnRectangle());
  ASSERT_NE(tool_->m_pCorner, nullptr);
  const std::string path = tool_->m_pCorner->GetPath();
  bar_->DeleteCurrentCorner();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(bar_->GetCorners().size(), 1u);
}

// Add Border (23088) through the command path: the current part's outline
// becomes the next corner file, which the bar lists and reads back at once,
// and the user is told where it went.
TEST_F(BorderToolTest, AddBorderSavesTheCurrentPartAsTheNextCornerOfTheList) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  constexpr UINT kCmdAddBorder = 23088;
  auto command = [this] {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, kCmdAddBorder, 0);
    Pump();
  };
  // Nothing current: no file and no message.
  Editor().NoSelection();
  command();
  EXPECT_FALSE(fs::exists(folder_ / "CNR2.CNR"));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  AddCurrentPart("corner", "S 0,0 L 2,0 L 2,0.5 L 0.5,0.5 L 0.5,2 L 0,2 L 0,0 E", FPOINT(3, 4));
  command();

  const fs::path saved = folder_ / "CNR2.CNR";
  ASSERT_TRUE(fs::exists(saved));
  ASSERT_EQ(bar_->GetCorners().size(), 3u);
  const CBorderCorner& corner = *bar_->GetCorners()[2];
  EXPECT_EQ(fs::path(corner.GetPath()), saved);
  // The piece is the outline, its bounds moved to the origin.
  std::vector<FPOINT> points;
  for (VEC* v = corner.GetPiece()->GetFirst(); v; v = corner.GetPiece()->GetNext(v))
    points.push_back(v->end);
  const std::vector<FPOINT> want = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f},
                                    {0.5f, 2}, {0, 2}, {0, 0}};
  ASSERT_EQ(points.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(points[i].x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(points[i].y, want[i].y, 1e-4) << i;
  }
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "The corner was saved as " + saved.string() + ".");
  EXPECT_EQ(MessageBoxScript::Shown()[0].style & MB_ICONINFORMATION, MB_ICONINFORMATION);
  MessageBoxScript::Clear();
}

}  // namespace
