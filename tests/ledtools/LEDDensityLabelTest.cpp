// The density label of LED letters: its text, and its box drawn on an
// image device context above the letter (or not at all for a small one).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/density/DensityLabel.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"

namespace {

TEST(LEDDensityLabelText, NameFiguresAndUnits) {
  struct Case {
    const char* name;
    int modules;
    double area;
    bool metric;
    bool linear;
    double chain;
    const char* text;
  } cases[] = {
      {"A", 36, 144, false, false, 0, "A : 36.0 m/sf"},
      {"A", 36, 144, true, false, 0, "A : 387.5 mods/m\xC2\xB2"},
      {"", 36, 144, false, false, 0, "36.0 m/sf"},
      {"B&D", 36, 144, false, false, 0, "B&&D : 36.0 m/sf"},
      {"A", 0, 144, false, false, 0, "A"},
      {"A", 36, 0, false, false, 0, "A : 0 m/sf"},
      {"A", 36, 0, true, false, 0, "A : 0 mods/m\xC2\xB2"},
      {"A", 36, 144, false, true, 2.5, "A : 36.0 m/sf\n2.5 mods/ft"},
      {"A", 0, 144, true, true, 0, "A\n0.0 mods/mtr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LEDDensityLabelText(c.name, c.modules, c.area, c.metric, c.linear, c.chain), c.text);
  }
}

class LEDDensityLabelDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    ResetLayoutCommandHandlers();
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 600, 400));
    Globals.Metric = 0;
    Globals.ShowLinearDensity = 0;
    screen_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen_, kWidth, kHeight);
    former_ = SelectObject(screen_, bitmap_);
  }
  void TearDown() override {
    SelectObject(screen_, former_);
    DeleteObject(bitmap_);
    DeleteDC(screen_);
    frame_.reset();
    DispatchQueuedMessages();
    Globals = globals_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A square LED letter of the side at x with the modules on one run.
  CGraphic* AddLetter(const char* name, float x, float side, int modules) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Vecs->AddVec(VEC(VT_START, x, 0));
    g.Vecs->AddVec(VEC(VT_LINE, x + side, 0));
    g.Vecs->AddVec(VEC(VT_LINE, x + side, side));
    g.Vecs->AddVec(VEC(VT_LINE, x, side));
    g.Vecs->AddVec(VEC(VT_LINE | VT_END, x, 0));
    std::snprintf(g.Name, sizeof g.Name, "%s", name);
    g.SetFlag(3, PF3_LED, true);
    g.RecalcBoundsDefault();
    CGraphic* added = Editor().AddPart(g, false, false, 0);
    auto runs = new CLEDRuns();
    CLEDRun& run = runs->AddRun(std::make_unique<CLEDRun>(FPOINT(x, 0), added));
    for (int i = 0; i < modules; ++i) run.AddModule(CLEDModule());
    delete added->LEDParams.Runs;
    added->LEDParams.Runs = runs;
    return added;
  }
  // A plain square outline (a letter's face, no LED data) of the side at
  // (x, y).
  CGraphic* AddFace(const char* name, float x, float y, float side) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Vecs->AddVec(VEC(VT_START, x, y));
    g.Vecs->AddVec(VEC(VT_LINE, x + side, y));
    g.Vecs->AddVec(VEC(VT_LINE, x + side, y + side));
    g.Vecs->AddVec(VEC(VT_LINE, x, y + side));
    g.Vecs->AddVec(VEC(VT_LINE | VT_END, x, y));
    std::snprintf(g.Name, sizeof g.Name, "%s", name);
    g.RecalcBoundsDefault();
    return Editor().AddPart(g, false, false, 0);
  }
  COLORREF Pixel(int x, int y) { return GetPixel(screen_, x, y) & 0xFFFFFF; }
  void Clear() { PatBlt(screen_, 0, 0, kWidth, kHeight, BLACKNESS); }

  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;
  GlobalSettingsRecord globals_ = Globals;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
  HDC screen_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ former_ = nullptr;
};

TEST_F(LEDDensityLabelDrawTest, AWhiteFramedBoxAboveALargeLetterAndNoneOverASmallOne) {
  // On the page as the view shows it whole, about 2.5 pixels an inch.
  CGraphic* large = AddLetter("A", 0, 100, 36);
  CGraphic* small = AddLetter("b", 110, 5, 4);
  Clear();
  large->DrawLEDDensityLabel(screen_);
  const RECT r = large->LEDLabelRect;
  ASSERT_LT(r.left, r.right);
  ASSERT_LT(r.top, r.bottom);
  // Centred over the letter, above its top edge.
  const FRECT bounds = large->ComputeTrueBounds(false, false, false);
  const RECT letter = Editor().RealToWindowRect(bounds);
  EXPECT_NEAR((r.left + r.right) / 2, (letter.left + letter.right) / 2, 11);
  EXPECT_LT(r.bottom, letter.top);
  // The frame black, inside it white, some text dark in the middle.
  const int frameTop = r.top - 5;
  EXPECT_EQ(Pixel(r.left, frameTop), 0x000000u);
  EXPECT_EQ(Pixel(r.left + 2, frameTop + 2), 0xFFFFFFu);
  EXPECT_EQ(Pixel(r.right - 3, r.bottom + 2), 0xFFFFFFu);
  int dark = 0;
  for (int x = r.left + 8; x < r.right - 8; ++x)
    for (int y = r.top; y < r.bottom; ++y) dark += Pixel(x, y) != 0xFFFFFFu ? 1 : 0;
  EXPECT_GT(dark, 10);
  // Outside the box the image is untouched.
  EXPECT_EQ(Pixel(r.left - 3, frameTop - 3), 0x000000u);

  // A letter whose box would take more than half its height: nothing.
  Clear();
  small->LEDLabelRect = RECT{1, 2, 3, 4};
  small->DrawLEDDensityLabel(screen_);
  EXPECT_EQ(small->LEDLabelRect.left, 0);
  EXPECT_EQ(small->LEDLabelRect.top, 0);
  EXPECT_EQ(small->LEDLabelRect.right, 0);
  EXPECT_EQ(small->LEDLabelRect.bottom, 0);
  int white = 0;
  for (int x = 0; x < kWidth; x += 2)
    for (int y = 0; y < kHeight; y += 2) white += Pixel(x, y) == 0xFFFFFFu ? 1 : 0;
  EXPECT_EQ(white, 0);
}

// An LED ring inside a letter's face (as LEDize leaves a centre line):
// the label stands above the face, not over its top.
TEST_F(LEDDensityLabelDrawTest, ALabelStandsAboveTheFaceItsRingLightsUp) {
  // The ring 10 inside the face on every side.
  CGraphic* face = AddFace("L", -10, -10, 100);
  CGraphic* ring = AddLetter("L ring", 0, 80, 36);
  Clear();
  ring->DrawLEDDensityLabel(screen_);
  const RECT r = ring->LEDLabelRect;
  ASSERT_LT(r.top, r.bottom);
  const RECT letter = Editor().RealToWindowRect(face->ComputeTrueBounds(false, false, false));
  // The box's frame (5 pixels below the text rectangle) clear of the face.
  EXPECT_LT(r.bottom + 5, letter.top);
  EXPECT_NEAR((r.left + r.right) / 2, (letter.left + letter.right) / 2, 11);
}

// Letters so close that their labels meet: the first one's is drawn, the
// next one's one row higher, clear of it; a third whose label would meet
// both is not drawn, and a letter further on has its own in the first row.
TEST_F(LEDDensityLabelDrawTest, ALabelThatWouldCoverAnEarlierOneStandsARowHigherOrIsNotDrawn) {
  CGraphic* first = AddLetter("First letter", 0, 50, 36);
  CGraphic* second = AddLetter("Second letter", 55, 50, 36);
  CGraphic* third = AddLetter("Third letter", 27, 50, 36);
  CGraphic* far = AddLetter("Far", 150, 50, 36);
  Clear();
  for (CGraphic* g : {first, second, third, far}) g->DrawLEDDensityLabel(screen_);
  const RECT a = first->LEDLabelRect;
  const RECT b = second->LEDLabelRect;
  ASSERT_LT(a.left, a.right);
  ASSERT_LT(b.left, b.right) << "the second letter's label is drawn";
  EXPECT_LT(b.bottom, a.top) << "above the first one's";
  EXPECT_GT(b.right, a.right) << "over its own letter";
  EXPECT_EQ(third->LEDLabelRect.right, 0);
  EXPECT_EQ(third->LEDLabelRect.bottom, 0);
  const RECT f = far->LEDLabelRect;
  EXPECT_LT(f.left, f.right);
  EXPECT_GT(f.left, a.right);
  EXPECT_EQ(f.bottom, a.bottom);
}

}  // namespace
