// A paragraph drawn letter by letter: two letters in their own colours
// against a kept picture, the clip test and its off-screen exception, the
// letter's own stroke on a graphic without one, and the colour flags kept
// in step with the letters.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "graphics/Graphic.h"
#include "raster/EngineClipState.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 160;
constexpr int kHeight = 80;
const COLORREF kRed = RGB(200, 30, 30);
const COLORREF kBlue = RGB(20, 40, 190);

DWORD Pixel(COLORREF c) {
  return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class ParaSeparateDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = FreshTestFolder("para-separate");
    fs::create_directories(root / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root / "Fonts" / "HELVM.FNT");
    manager_ = std::make_unique<CFontManager>((root / "data").string(), (root / "Fonts").string());
    CTextEngine2::Instance().SetFontManager(manager_.get());
    CTextEngine::Instance().SetFontManager(manager_.get());
    surface_.Create(kWidth, kHeight, RS_TOPDOWN, nullptr);
    surface_.FillPixels(0xFFFFFFFFu);
    Clip(0, 0, kWidth, kHeight);
  }
  void TearDown() override {
    CTextEngine2::Instance().SetFontManager(nullptr);
    CTextEngine::Instance().SetFontManager(nullptr);
  }
  // The view: 16 layout units across 160 pixels, y up from -4 to 4.
  void Clip(int l, int t, int r, int b) {
    const float world[4] = {0, 4, 16, -4};
    const int device[4] = {0, 0, kWidth, kHeight};
    const int clip[4] = {l, t, r, b};
    InitEngineClipState(view_, world, device, clip, 0);
  }

  // "AB" in HELVM.FNT, 4 units tall at the origin, laid out; A red and B
  // blue unless told otherwise.
  CParaText& Make(CGraphic& g, bool colours = true) {
    g.Create(nullptr, nullptr, false);
    g.Org = FPOINT(0, 0);
    g.scale = 0.4f;
    g.xScale = 1;
    g.Rotation = 0;
    std::strcpy(g.FontFileName, "HELVM.FNT");
    g.ParaText = new CParaText(0);
    CParaText& p = *g.ParaText;
    CFontBase* font = CTextEngine2::Instance().FindFont(&g);
    EXPECT_TRUE(font);
    if (font) p.BuildLetters(g, "AB", font, p.Flags);
    p.FormatParaText(g);
    if (colours && p.GetLetterCount() == 2) {
      p.Letters[0].FillColor = CColor6(nullptr, nullptr, kRed);
      p.Letters[1].FillColor = CColor6(nullptr, nullptr, kBlue);
    }
    p.SetDirty(true);
    return p;
  }

  int Count(DWORD pixel) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += *surface_.GetPixelPtr(x, y) == pixel;
    return n;
  }

  std::unique_ptr<CFontManager> manager_;
  CDIBRenderSurface surface_;
  EngineClipState view_;
};

}  // namespace

TEST_F(ParaSeparateDrawTest, TwoLetterColoursMatchTheKeptPicture) {
  CGraphic g;
  CParaText& p = Make(g);
  ASSERT_EQ(p.GetLetterCount(), 2);
  EXPECT_TRUE(CParaText::DrawsSeparateLetters(&g) || p.HasFlags(PT_DIRTY));
  EXPECT_EQ(p.DrawAsSeparateLetters(g, RGB(0, 0, 0), 0, surface_, view_, true), 2);
  CompareWithFixture(ToImage(surface_), "para-separate-two-colours", 2);
  EXPECT_GT(Count(Pixel(kRed)), 50);
  EXPECT_GT(Count(Pixel(kBlue)), 50);
  // Drawing clears the dirty mark, keeps the placements and raises the
  // custom fill flag, which makes the paragraph draw letter by letter.
  EXPECT_FALSE(p.HasFlags(PT_DIRTY));
  EXPECT_TRUE(p.HasFlags(PT_HAS_CUSTOM_FILL_COLORS));
  EXPECT_FALSE(p.HasFlags(PT_HAS_CUSTOM_STROKE | PT_MIXED_XSCALE));
  EXPECT_TRUE(CParaText::DrawsSeparateLetters(&g));
  EXPECT_EQ(p.Letters[1].SavedPlacementX, p.Letters[1].PlacementX);
  // The nodes stay placed: a second draw needs no new placing.
  EXPECT_FALSE(p.Letters[0].HasNoNodes());
}

TEST_F(ParaSeparateDrawTest, LettersOutsideTheClipAreSkippedButNotOffScreen) {
  CGraphic g;
  CParaText& p = Make(g);
  ASSERT_EQ(p.GetLetterCount(), 2);
  p.DrawAsSeparateLetters(g, 0, 0, surface_, view_, true);
  const FRECT a = p.Letters[0].LayoutBounds;
  const FRECT b = p.Letters[1].LayoutBounds;
  ASSERT_LT(a.right, b.left + 0.5f);
  // A clip that takes a column of A alone: A drawn whole, B skipped.
  surface_.FillPixels(0xFFFFFFFFu);
  const int inA = static_cast<int>((a.left + a.right) / 2 * 10);
  Clip(inA, 0, inA + 1, kHeight);
  EXPECT_EQ(p.DrawAsSeparateLetters(g, 0, 0, surface_, view_, true), 1);
  EXPECT_GT(Count(Pixel(kRed)), 50) << "a letter partly inside the clip is drawn whole";
  EXPECT_EQ(Count(Pixel(kBlue)), 0);
  {
    COffscreenRenderScope offscreen;
    EXPECT_EQ(p.DrawAsSeparateLetters(g, 0, 0, surface_, view_, true), 2);
  }
  EXPECT_GT(Count(Pixel(kBlue)), 50);
}

TEST_F(ParaSeparateDrawTest, OwnStrokeOnAnUnstrokedGraphicAndFlagsWithoutLetters) {
  CGraphic g;
  CParaText& p = Make(g, false);
  ASSERT_EQ(p.GetLetterCount(), 2);
  ASSERT_FALSE(g.IsStroked(false));
  p.Letters[1].Stroke.Color = CColor6(nullptr, nullptr, kRed);
  p.Letters[1].Stroke.Width = 0.3f;  // 3 pixels in this view
  p.Letters[0].ScaleX = 1.5;
  p.DrawAsSeparateLetters(g, RGB(0, 0, 0), 1, surface_, view_, true);
  EXPECT_GT(Count(Pixel(kRed)), 30);
  EXPECT_TRUE(p.HasFlags(PT_HAS_CUSTOM_STROKE | PT_MIXED_XSCALE));
  EXPECT_FALSE(p.HasFlags(PT_HAS_CUSTOM_FILL_COLORS));
  // Without the view's stroke display no stroke is drawn.
  surface_.FillPixels(0xFFFFFFFFu);
  p.DrawAsSeparateLetters(g, RGB(0, 0, 0), 1, surface_, view_, false);
  EXPECT_EQ(Count(Pixel(kRed)), 0);
  // No letters: every flag cleared.
  p.Letters.clear();
  p.Flags |= PT_HAS_CUSTOM_FILL_COLORS | PT_HAS_CUSTOM_STROKE | PT_MIXED_XSCALE | PT_DIRTY;
  EXPECT_EQ(p.DrawAsSeparateLetters(g, 0, 0, surface_, view_, true), 0);
  EXPECT_FALSE(
      p.HasFlags(PT_HAS_CUSTOM_FILL_COLORS | PT_HAS_CUSTOM_STROKE | PT_MIXED_XSCALE | PT_DIRTY));
}
