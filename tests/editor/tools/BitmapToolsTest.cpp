// The bitmap bar with its crop, rotate and colour-picker tools over a
// layout view in the main frame: what the bar shows and what typed values
// do, the crop box driven by the mouse (a table of drags and endings), the
// reference line of the rotate tool, the dropper, and undo and redo of
// each, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderChangeAction.h"
#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/BitmapCropTool.h"
#include "editor/tools/BitmapRotateTool.h"
#include "editor/tools/DropperTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CmdUI.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/BitmapPicture.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ProgramRasterEngine.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/bitmap/BitmapPropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

constexpr int kPixelWidth = 200;
constexpr int kPixelHeight = 100;

class BitmapToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDisplayUnits(kUnitsInches);
    SetDeveloperModeForTest(false);
    InstallBitmapTools();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1065));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    EndTool();
    raster_.reset();
    frame_.reset();
    Pump();
    SelectImageProcessor(false);
    SetDisplayUnits(kUnitsMillimetres);
    IsDeveloperMode(true);
  }
  // A bitmap part of 200 x 100 pixels, 4 x 2 inches at (2, 2): white with
  // a black band across rows 45 to 54, selected, its bar shown.
  CGraphic* AddBitmap(bool surface) {
    // Surface mode while the raster engine draws.
    if (surface && !raster_) raster_.emplace();
    if (!surface) raster_.reset();
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("logo.png");
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    EXPECT_EQ(bitmap->Create(kPixelWidth, kPixelHeight, 32), LEAD_SUCCESS);
    for (int y = 0; y < kPixelHeight; ++y)
      for (int x = 0; x < kPixelWidth; ++x)
        bitmap->SetPixel(x, y, y >= 45 && y < 55 ? 0xFF000000u : 0xFFFFFFFFu);
    part->Blender->SetBitmap(bitmap);
    part->SetBitmapDimensions(4, 2, true, false);
    if (surface && !bitmap->GetSurface()) {
      EXPECT_EQ(bitmap->LoadSurface(false), LEAD_SUCCESS);
    }
    part->Translate(2 - part->Org.x, 2 - part->Org.y, 0);
    part->Update(0, 0);
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(part);
    bar_->SetObject(part, true);
    History().Clear();
    Pump();
    return part;
  }
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
  }
  void Run(UINT command) {
    Editor().DispatchLayoutCommand(nullptr, command, 0);
    Pump();
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }
  POINT At(FPOINT p) { return Editor().RealToWindow(p); }
  void Send(UINT message, WPARAM keys, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(p.x, p.y));
    Pump();
  }
  void Drag(FPOINT from, FPOINT to, WPARAM keys = 0) {
    const POINT a = At(from), b = At(to);
    Send(WM_MOUSEMOVE, keys, a);
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, a);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, b);
    Send(WM_LBUTTONUP, keys, b);
  }
  static int PixelWidth(CGraphic* g) { return GetImageProcessor()->GetImageWidth(g); }
  static int PixelHeight(CGraphic* g) { return GetImageProcessor()->GetImageHeight(g); }
  static Picture PictureOf(CGraphic* g) {
    CLeadBitmap* bitmap = g->GetLeadBitmap();
    if (bitmap->GetSurface()) return SurfacePicture(*bitmap->GetSurface());
    return LibraryPicture(*bitmap);
  }
  void Type(int id, const char* text) {
    CWnd* box = bar_->FindItemControl(id);
    ASSERT_NE(box, nullptr);
    SetFocus(box->m_hWnd);
    // The focused item's change reaches the bar as it is typed.
    box->SetWindowText(text);
  }

  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CBitmapPropBar* bar_ = nullptr;
  std::optional<ProgramRasterEngine> raster_;
};

}  // namespace

TEST_F(BitmapToolsTest, TheBarShowsTheBitmapAndATypedResolutionSizesIt) {
  CGraphic* g = AddBitmap(false);
  ASSERT_EQ(GetBitmapPropBar(), bar_);
  EXPECT_EQ(bar_->GetItemInt(kBmpPixelWidth), 200);
  EXPECT_EQ(bar_->GetItemInt(kBmpPixelHeight), 100);
  EXPECT_NEAR(bar_->GetItemValue(kBmpWidth, 0, 0), 4, 1e-4);
  EXPECT_NEAR(bar_->GetItemValue(kBmpDpi, 0, 0), 50, 1e-3);
  EXPECT_EQ(bar_->FindItemControl(kBmpName)->GetWindowText(), "logo.png");

  // A typed pixel width shows the height and resolution at once, no step.
  Type(kBmpPixelWidth, "100");
  EXPECT_EQ(bar_->GetItemInt(kBmpPixelHeight), 50);
  EXPECT_NEAR(bar_->GetItemValue(kBmpDpi, 0, 0), 25, 1e-3);
  EXPECT_EQ(History().GetSize(), 0);
  CCmdUI resample(kBmpResample);
  bar_->OnUpdateCommand(&resample);
  EXPECT_TRUE(resample.IsEnabled());
  bar_->OnResample();
  EXPECT_EQ(PixelWidth(g), 100);
  EXPECT_EQ(PixelHeight(g), 50);
  EXPECT_NEAR(g->GetWidth(), 4, 1e-4) << "resampling keeps the layout size";
  History().Undo();
  EXPECT_EQ(PixelWidth(g), 200);

  // Typing 100 dpi for a 50 dpi image and Enter halves its size.
  bar_->UpdateBar();
  Type(kBmpDpi, "100");
  EXPECT_EQ(bar_->GetItemInt(kBmpPixelWidth), 400);
  bar_->OnApplyCommand();
  EXPECT_NEAR(g->GetWidth(), 2, 1e-4);
  EXPECT_NEAR(g->GetHeight(), 1, 1e-4);
  EXPECT_EQ(PixelWidth(g), 200);
  EXPECT_NEAR(bar_->GetItemValue(kBmpDpi, 0, 0), 100, 1e-3);
  History().Undo();
  EXPECT_NEAR(g->GetWidth(), 4, 1e-4);
}

TEST_F(BitmapToolsTest, PixelSizesOutsideWhatASurfaceHoldsAreRefused) {
  CGraphic* g = AddBitmap(false);
  for (const char* typed : {"0", "-5", "2000000000"}) {
    SCOPED_TRACE(typed);
    ResetInfoBarHoldForTest();
    SetInfoBarText("", 0, 0);
    bar_->UpdateBar();
    CWnd* box = bar_->FindItemControl(kBmpPixelWidth);
    SetFocus(box->m_hWnd);
    box->SetWindowText(typed);
    bar_->SettingFor(kBmpPixelWidth);
    bar_->OnResample();
    EXPECT_EQ(PixelWidth(g), 200);
    EXPECT_NEAR(g->GetWidth(), 4, 1e-4);
    EXPECT_EQ(History().GetSize(), 0);
    const CInfoBarCtrl& info = CInfoBarCtrl::Get();
    EXPECT_EQ(info.GetAreaText(info.GetCurrentArea()), CBitmapPropBar::PixelSizeMessage());
  }
}

TEST_F(BitmapToolsTest, TogglesAndTransparencyFollowTheGraphic) {
  // Without a graphic the toggles are off and greyed.
  CCmdUI none(kBmpTransparentMode);
  bar_->OnUpdateCommand(&none);
  EXPECT_FALSE(none.IsEnabled());
  CGraphic* g = AddBitmap(false);
  for (bool transparent : {false, true}) {
    CCmdUI toggle(kBmpTransparentMode);
    bar_->OnUpdateCommand(&toggle);
    EXPECT_TRUE(toggle.IsEnabled());
    EXPECT_EQ(toggle.GetCheck(), (g->Flags4 & PF4_TRANSBITMAP) ? 1 : 0) << transparent;
    bar_->OnTransparentBitmap();
  }
  History().Clear();
  // A transparency on a bitmap without a transparency type gives it type 1.
  g->Blender->Type = 0;
  Type(kBmpTransparency, "40");
  EXPECT_EQ(g->Blender->Type, 1);
  EXPECT_NEAR(g->Blender->GetTransparency(), 0.4f, 1e-4);
  EXPECT_EQ(History().GetSize(), 1);
  History().Undo();
  EXPECT_EQ(g->Blender->GetTransparency(), 0);
  // The quick vectorize button shows in developer mode only.
  EXPECT_EQ(bar_->IsQuickVectorizeShown(), IsDeveloperMode());
  EXPECT_EQ(bar_->CommandToIndex(kBmpQuickVectorize) >= 0, IsDeveloperMode());
  // Auto Apply is a switch the bar keeps.
  const int was = bar_->m_bAutoApply;
  bar_->OnAutoApply();
  EXPECT_NE(bar_->m_bAutoApply, was);
}

// While the raster engine draws, Enter on the bar and the undo and redo of
// a blend change show the live colour adjustments on the drawn (backup)
// surface and leave the main surface's pixels as they are; without the
// raster engine nothing is previewed.
TEST_F(BitmapToolsTest, TheLiveColourAdjustmentsArePreviewedOnApplyUndoAndRedo) {
  for (bool raster : {true, false}) {
    SCOPED_TRACE(raster ? "raster engine" : "library");
    CGraphic* g = AddBitmap(raster);
    CLeadBitmap* bitmap = g->GetLeadBitmap();
    if (raster) bitmap->GetSurface()->GetScanLine(0)[0] = 0xFF6496C8u;
    auto* action = new CBlenderChangeAction(g, "Adjust Image", __LINE__, __FILE__);
    g->Blender->FileSettings.BitmapSaturation = -1000;
    action->Commit();
    SetFocus(Editor().GetWorkWindow());
    bar_->OnApplyCommand();
    EXPECT_FLOAT_EQ(g->Blender->FileSettings.BitmapSaturation, -1000) << "a preview keeps them";
    if (!raster) {
      EXPECT_EQ(bitmap->GetBackupSurface(), nullptr);
      continue;
    }
    // Grey of (100, 150, 200): 0.299 x 100 + 0.587 x 150 + 0.114 x 200.
    ASSERT_NE(bitmap->GetBackupSurface(), nullptr);
    EXPECT_EQ(bitmap->GetBackupSurface()->GetScanLine(0)[0], 0xFF8D8D8Du);
    EXPECT_EQ(bitmap->GetSurface()->GetScanLine(0)[0], 0xFF6496C8u);
    History().Undo();
    EXPECT_FLOAT_EQ(g->Blender->FileSettings.BitmapSaturation, 0);
    bitmap = g->GetLeadBitmap();
    EXPECT_EQ(bitmap->GetBackupSurface(), nullptr) << "no adjustment left to show";
    History().Redo();
    bitmap = g->GetLeadBitmap();
    ASSERT_NE(bitmap->GetBackupSurface(), nullptr);
    EXPECT_EQ(bitmap->GetBackupSurface()->GetScanLine(0)[0], 0xFF8D8D8Du);
    EXPECT_EQ(bitmap->GetSurface()->GetScanLine(0)[0], 0xFF6496C8u);
  }
}

TEST_F(BitmapToolsTest, CropBoxDragsGiveTheirPixelSizesAndOffsets) {
  struct Case {
    const char* what;
    FPOINT from, to;
    WPARAM keys;
    const char* finish;  // "enter", "double", "escape"
    int width, height;   // pixels after
    FPOINT origin;       // lower-left corner after
  };
  // The box starts over the whole bitmap, (2, 2) to (6, 4) at 50 pixels
  // to the inch: a new box inside it needs Shift.
  const Case cases[] = {
      {"new box with Shift", {3, 2.5f}, {5, 3.5f}, MK_SHIFT, "enter", 100, 50, {3, 2.5f}},
      {"new box past the edge is clamped", {4, 3}, {9, 9}, MK_SHIFT, "enter", 100, 50, {4, 3}},
      {"moved box shrinks at the edge", {3, 3}, {5, 3.5f}, 0, "enter", 100, 75, {4, 2.5f}},
      {"top-right corner dragged in", {6, 4}, {5, 3}, 0, "double", 150, 50, {2, 2}},
      {"lower-left corner dragged in", {2, 2}, {3, 3}, 0, "enter", 150, 50, {3, 3}},
      {"escape keeps the bitmap", {3, 2.5f}, {5, 3.5f}, MK_SHIFT, "escape", 200, 100, {2, 2}},
      {"an empty box is refused", {7, 7}, {7, 7}, 0, "enter", 200, 100, {2, 2}},
  };
  for (bool surface : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (surface ? " (surface)" : ""));
      CGraphic* g = AddBitmap(surface);
      const Picture before = PictureOf(g);
      Run(kCmdCropTool);
      auto* tool = dynamic_cast<CBitmapCropTool*>(Editor().GetTool());
      ASSERT_NE(tool, nullptr);
      EXPECT_TRUE(bar_->TestToolMode(BMPBAR_CROP));
      Drag(c.from, c.to, c.keys);
      const std::string finish = c.finish;
      if (finish == "enter")
        bar_->OnApplyCommand();
      else if (finish == "double")
        Send(WM_LBUTTONDBLCLK, 0, At(FPOINT(4, 3)));
      else
        tool->WindowProc(WM_COMMAND, 2, 0);
      Pump();
      EXPECT_STRNE(Editor().GetTool() ? Editor().GetTool()->GetClassName() : "", "CBitmapCropTool")
          << "the tool ended";
      EXPECT_FALSE(bar_->TestToolMode(BMPBAR_CROP));
      EXPECT_NEAR(PixelWidth(g), c.width, 1);
      EXPECT_NEAR(PixelHeight(g), c.height, 1);
      const FRECT b = CBaseGraphic::GetRotatedBounds(g);
      EXPECT_NEAR(b.left, c.origin.x, 0.03);
      EXPECT_NEAR(b.bottom, c.origin.y, 0.03);
      EXPECT_NEAR(b.right - b.left, c.width / 50.0, 0.03) << "50 pixels to the inch";
      if (c.width != 200) {
        // The cut keeps the pixels as they were: white, or the black band.
        const Picture cut = PictureOf(g);
        int odd = 0;
        for (std::uint32_t w : cut.words) odd += w != 0xFF000000u && w != 0xFFFFFFFFu;
        EXPECT_EQ(odd, 0);
        // One undo gives the bitmap back byte for byte.
        History().Undo();
        EXPECT_EQ(PictureOf(g), before);
        History().Redo();
        EXPECT_NEAR(PixelWidth(g), c.width, 1);
      } else {
        EXPECT_EQ(PictureOf(g), before);
      }
      EndTool();
      Editor().DeleteAllData();
    }
  }
}

// Trimming the transparent margins keeps what shows where it was: the
// graphic shrinks to the kept pixels instead of stretching them over its
// old bounds.
TEST_F(BitmapToolsTest, TrimmingTheTransparentMarginsKeepsTheRestInPlace) {
  for (bool surface : {false, true}) {
    SCOPED_TRACE(surface ? "surface" : "library");
    CGraphic* g = AddBitmap(surface);
    // Everything transparent but a block of columns 50 to 149 and rows 45
    // to 54 (counted from the top).
    CLeadBitmap* bitmap = g->GetLeadBitmap();
    for (int y = 0; y < kPixelHeight; ++y)
      for (int x = 0; x < kPixelWidth; ++x)
        if (x < 50 || x >= 150 || y < 45 || y >= 55) {
          bitmap->SetPixel(x, y, 0x00FFFFFFu);
          if (surface) *bitmap->GetSurface()->GetPixelPtrChecked(x, y) = 0;
        }
    if (surface) bitmap->GetSurface()->UpdateHasAlpha();
    g->Flags4 |= PF4_TRANSBITMAP;
    g->Update(0, 0);
    Pump();
    const Picture before = PictureOf(g);
    ASSERT_TRUE(g->TrimTransparentMarginsWith("5"));
    // The block with one pixel more on every side: 102 by 12 pixels, its
    // lower-left corner at column 49 and row 56 of the old bitmap.
    EXPECT_NEAR(PixelWidth(g), 102, 1);
    EXPECT_NEAR(PixelHeight(g), 12, 1);
    const FRECT b = CBaseGraphic::GetRotatedBounds(g);
    EXPECT_NEAR(b.left, 2 + 49 / 50.0, 0.03);
    EXPECT_NEAR(b.bottom, 4 - 56 / 50.0, 0.03);
    EXPECT_NEAR(b.right - b.left, 102 / 50.0, 0.03) << "50 pixels to the inch";
    EXPECT_NEAR(b.top - b.bottom, 12 / 50.0, 0.03);
    History().Undo();
    EXPECT_EQ(PictureOf(g), before);
    EXPECT_NEAR(CBaseGraphic::GetRotatedBounds(g).right, 6, 0.03);
    Editor().DeleteAllData();
  }
}

// A quarter turn from the bar swaps the picture's sides: the bar and the
// info bar show the turned size at once, not the size before the turn.
TEST_F(BitmapToolsTest, AQuarterTurnShowsTheTurnedSizeAtOnce) {
  CGraphic* g = AddBitmap(false);
  // The frame shows the bar while a bitmap is selected.
  bar_->ShowWindow(SW_SHOWNA);
  CInfoBar* info = CInfoBar::GetViewBar();
  ASSERT_NE(info, nullptr);
  struct Shown {
    int pw, ph;
    double w, h;
    const char* pixels;
  };
  const auto expectShown = [&](const Shown& s) {
    EXPECT_EQ(PixelWidth(g), s.pw);
    EXPECT_EQ(bar_->GetItemInt(kBmpPixelWidth), s.pw);
    EXPECT_EQ(bar_->GetItemInt(kBmpPixelHeight), s.ph);
    EXPECT_NEAR(bar_->GetItemValue(kBmpWidth, 0, 0), s.w, 1e-3);
    EXPECT_NEAR(bar_->GetItemValue(kBmpHeight, 0, 0), s.h, 1e-3);
    if (s.pixels)
      EXPECT_NE(info->GetLeftText().find(s.pixels), std::string::npos) << info->GetLeftText();
  };
  const Shown upright{200, 100, 4, 2, nullptr};
  const Shown turned{100, 200, 2, 4, "100 x 200 pixels"};
  for (UINT command : {kBmpRotateLeft, kBmpRotateRight}) {
    SCOPED_TRACE(command);
    Run(command);
    expectShown(turned);
    History().Undo();
    Editor().SelectGraphic(g);
    bar_->UpdateBar();
    Pump();
    expectShown(upright);
  }
}

TEST_F(BitmapToolsTest, CtrlDragInsideTheBoxPullsOutACroppedCopy) {
  CGraphic* g = AddBitmap(false);
  const Picture before = PictureOf(g);
  Run(kCmdCropTool);
  Drag(FPOINT(3, 2.5f), FPOINT(5, 3.5f), MK_SHIFT);
  // A typed pixel width sizes the box from its left edge.
  Type(kBmpPixelWidth, "50");
  auto* tool = dynamic_cast<CBitmapCropTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_NEAR(tool->GetBox().crop.right - tool->GetBox().crop.left, 1, 1e-4);
  const int count = Editor().GetGraphicCount();
  Drag(FPOINT(3.5f, 3), FPOINT(9, 6), MK_CONTROL);
  EXPECT_EQ(Editor().GetGraphicCount(), count + 1);
  EXPECT_EQ(PictureOf(g), before) << "the graphic is untouched";
  CGraphic* copy = Editor().GetCurPart();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, g);
  EXPECT_EQ(PixelWidth(copy), 50);
  EXPECT_EQ(PixelHeight(copy), 50);
  EXPECT_GT(CBaseGraphic::GetRotatedBounds(copy).left, 7) << "the copy followed the pointer";
}

TEST_F(BitmapToolsTest, TheReferenceLineTurnsTheImageLevelOrUpright) {
  struct AngleCase {
    FPOINT a, b;
    double degrees;
  };
  const double r = 3 * 3.14159265358979 / 180;
  const AngleCase angles[] = {
      {{0, 0}, {10, static_cast<float>(10 * std::tan(r))}, 3},
      {{10, static_cast<float>(10 * std::tan(r))}, {0, 0}, 3},
      {{0, 0}, {10, static_cast<float>(10 * std::tan(5 * r / 3))}, 5},
      // 5 degrees off the vertical, the upper end to the right: 355.
      {{0, 0}, {static_cast<float>(10 * std::tan(5 * r / 3)), 10}, 355},
      {{0, 0}, {0, 10}, 360},
  };
  for (const AngleCase& c : angles)
    EXPECT_NEAR(CBitmapRotateTool::ReferenceAngle(c.a, c.b), c.degrees, 1e-3)
        << c.b.x << "," << c.b.y;

  struct Case {
    double lineDegrees;
    int width, height;  // about
  };
  const Case cases[] = {{3, 205, 110}, {88, 203, 107}};
  for (bool surface : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.lineDegrees) + (surface ? " (surface)" : ""));
      CGraphic* g = AddBitmap(surface);
      const Picture before = PictureOf(g);
      const FPOINT centre = g->GetCenter(true);
      Run(kCmdRotateBitmapTool);
      auto* tool = dynamic_cast<CBitmapRotateTool*>(Editor().GetTool());
      ASSERT_NE(tool, nullptr);
      const double a = c.lineDegrees * 3.14159265358979 / 180;
      const FPOINT from(3, 2.5f);
      Drag(from, FPOINT(from.x + static_cast<float>(1.4 * std::cos(a)),
                        from.y + static_cast<float>(1.4 * std::sin(a))));
      EXPECT_NEAR(CBitmapRotateTool::ReferenceAngle(tool->GetA(), tool->GetB()),
                  c.lineDegrees < 45 ? c.lineDegrees : c.lineDegrees + 270, 0.5);
      Send(WM_LBUTTONDBLCLK, 0, At(from));
      EXPECT_NEAR(PixelWidth(g), c.width, 2);
      EXPECT_NEAR(PixelHeight(g), c.height, 2);
      EXPECT_NEAR(g->GetCenter(true).x, centre.x, 0.02);
      EXPECT_NEAR(g->GetCenter(true).y, centre.y, 0.02);
      const Picture after = PictureOf(g);
      // The black band: clockwise for a line rising to the right, so its
      // right end lies lower (a larger row) than its left end.
      auto bandRow = [&](int x) {
        for (int y = 0; y < after.height; ++y)
          if ((after.At(x, y) & 0xFF) < 64 && (after.At(x, y) >> 24) > 200) return y;
        return -1;
      };
      const int left = bandRow(after.width / 4);
      const int right = bandRow(3 * after.width / 4);
      if (c.lineDegrees < 45)
        EXPECT_GT(right, left);
      else
        EXPECT_LT(right, left);
      if (surface) {
        EXPECT_EQ(after.At(0, 0) >> 24, 0u) << "transparent corners";
      }
      ASSERT_EQ(History().GetSize(), 1) << "one undo step";
      History().Undo();
      EXPECT_EQ(PictureOf(g), before);
      EXPECT_NEAR(g->GetWidth(), 4, 1e-3);
      History().Redo();
      EXPECT_EQ(PictureOf(g), after);
      EndTool();
      Editor().DeleteAllData();
    }
  }
}

TEST_F(BitmapToolsTest, TheDropperTakesTheShownPixelAsTheFillInOneStep) {
  CGraphic* g = AddBitmap(false);
  const COLORREF old = g->FillColor.ToCOLORREF();
  Editor().DBUpdate(0, nullptr);
  Pump();
  Run(kCmdDropperTool);
  auto* tool = dynamic_cast<DROPPER_TOOL*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  const POINT at = At(FPOINT(3, 3));
  const COLORREF shown = GetPixel(Editor().GetDeviceContext(), at.x, at.y);
  Send(WM_MOUSEMOVE, 0, at);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  CColor6 expected;
  expected.InitFromCOLORREF(shown);
  EXPECT_EQ(g->FillColor.ToCOLORREF(), expected.ToCOLORREF());
  EXPECT_EQ(History().GetSize(), 1);
  EXPECT_NE(shown, CLR_INVALID);
  History().Undo();
  EXPECT_EQ(g->FillColor.ToCOLORREF(), old);
}
