// The two image processors on a bitmap graphic: the library form and the
// engine surface give the same pictures, the queries, and the choice of the
// processor with the drawing engine.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "render/DrawingEngineSelection.h"
#include "tests/support/BitmapPicture.h"
#include "tests/support/RecordingDrawingEngine.h"

namespace {

// A 4 x 3 bitmap graphic at 32 bits, every pixel a colour of its own, the
// top-left one half-transparent magenta; 72 pixels to the unit.
constexpr int kWidth = 4;
constexpr int kHeight = 3;
constexpr std::uint32_t kCorner = 0x80FF00FFu;

// The helper returns void because gtest's ASSERT macros need that; a failed one leaves only the
// helper, and the calling test goes on. The bitmap comes from the pool and is handed to the
// graphic's Blender, which serves it from then on.
void MakeImageGraphic(CGraphic& graphic) {
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(kWidth, kHeight, 32), LEAD_SUCCESS);
  // Red encodes the column and green the row, so a misplaced pixel shows at once: (2, 1) becomes
  // 0xFF785A2C. The largest values, 180, 180 and 81 at (3, 2), stay below 256, so no channel
  // spills into its neighbour.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      bitmap->SetPixel(x, y, 0xFF000000u | (x * 60u) << 16 | (y * 90u) << 8 | (x * 7u + y * 30u));
  bitmap->SetPixel(0, 0, kCorner);
  graphic.Blender->SetBitmap(bitmap);
  graphic.SetBitmapDimensions(kWidth / 72.0f, kHeight / 72.0f);
}

// The graphic in surface mode: its pixels only in the main surface.
void MoveIntoSurface(CGraphic& graphic) {
  // The second argument releases the library pixels, which the last assertion relies on; with
  // false they stay beside the surface. The third keeps the alpha of the pixels; with false the
  // surface comes out opaque.
  CImageProcessor2::UpdateSurface(&graphic, true, true);
  ASSERT_TRUE(HasBitmapSurface(&graphic));
  ASSERT_FALSE(GetGraphicBitmap(&graphic)->Pixels().IsAllocated());
}

class ImageProcessorTest : public ::testing::Test {
 protected:
  // The selected processor is shared by all tests, so each test ends by putting the library form
  // back. This also happens when a failed ASSERT leaves a test early.
  void TearDown() override { SelectImageProcessor(false); }
};

}  // namespace

// Each case starts from two fresh graphics with the same pixels, one for each mode, because the
// operations change the picture in place. The two results are compared with each other, then the
// library one with a rule worked out by hand.
TEST_F(ImageProcessorTest, EveryOperationGivesTheSamePictureInBothModes) {
  using Expect = std::function<std::uint32_t(const Picture& in, int x, int y)>;
  struct Case {
    const char* what;
    std::function<void(CImageProcessor&, CGraphic&)> run;
    int width, height;
    Expect expect;  // null: the resampled picture is only compared
  };
  // Each rule names the source pixel for a result pixel. Angles are in hundredths of a degree,
  // positive counter-clockwise. A quarter turn swaps the sizes to 3 x 4: counter-clockwise the
  // source corner (0, 0) lands at (0, 3), clockwise at (2, 0). Inverting leaves alpha alone, so
  // 0x80FF00FF becomes 0x8000FF00.
  const std::vector<Case> cases = {
      {"mirror", [](CImageProcessor& p, CGraphic& g) { p.Reverse(&g); }, kWidth, kHeight,
       [](const Picture& in, int x, int y) { return in.At(kWidth - 1 - x, y); }},
      {"flip", [](CImageProcessor& p, CGraphic& g) { p.Flip(&g); }, kWidth, kHeight,
       [](const Picture& in, int x, int y) { return in.At(x, kHeight - 1 - y); }},
      {"invert", [](CImageProcessor& p, CGraphic& g) { p.Invert(&g); }, kWidth, kHeight,
       [](const Picture& in, int x, int y) { return in.At(x, y) ^ 0x00FFFFFFu; }},
      {"quarter turn counter-clockwise",
       [](CImageProcessor& p, CGraphic& g) { p.Rotate(&g, 9000); }, kHeight, kWidth,
       [](const Picture& in, int x, int y) { return in.At(kWidth - 1 - y, x); }},
      {"quarter turn clockwise", [](CImageProcessor& p, CGraphic& g) { p.Rotate(&g, -9000); },
       kHeight, kWidth, [](const Picture& in, int x, int y) { return in.At(y, kHeight - 1 - x); }},
      {"resample", [](CImageProcessor& p, CGraphic& g) { p.Resample(&g, 7, 5, 0, false); }, 7, 5,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic library, surface;
    MakeImageGraphic(library);
    MakeImageGraphic(surface);
    // The copy has to be taken before the operation runs, since the rules look up their source
    // pixels in it.
    const Picture before = LibraryPicture(*GetGraphicBitmap(&library));

    // GetImageProcessor answers with the processor selected at that moment, so the selection has
    // to come before each call of it.
    SelectImageProcessor(false);
    c.run(*GetImageProcessor(), library);
    const Picture fromLibrary = LibraryPicture(*GetGraphicBitmap(&library));

    SelectImageProcessor(true);
    MoveIntoSurface(surface);
    c.run(*GetImageProcessor(), surface);
    // The operation must leave its result in the surface and not fall back to the library form.
    // The next line dereferences the surface, so a missing one has to end the test here.
    ASSERT_TRUE(HasBitmapSurface(&surface));
    const Picture fromSurface = SurfacePicture(*GetGraphicBitmap(&surface)->GetSurface());

    // The sizes are asserted because the loops below read the picture up to c.width and c.height.
    ASSERT_EQ(fromLibrary.width, c.width);
    ASSERT_EQ(fromLibrary.height, c.height);
    // For the resampled picture this is the only check of the pixels. For the others it lets the
    // rule be tested on the library picture alone.
    EXPECT_EQ(fromSurface, fromLibrary);
    if (c.expect) {
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          EXPECT_EQ(fromLibrary.At(x, y), c.expect(before, x, y)) << x << ", " << y;
    }
    // The graphic takes the turned size in both modes.
    EXPECT_FLOAT_EQ(library.Actual.right - library.Actual.left,
                    surface.Actual.right - surface.Actual.left);
    EXPECT_FLOAT_EQ(library.Actual.top - library.Actual.bottom,
                    surface.Actual.top - surface.Actual.bottom);
  }
}

TEST_F(ImageProcessorTest, MirroringTwiceRestoresTheImageAndItsCachedMask) {
  CGraphic graphic;
  MakeImageGraphic(graphic);
  const Picture before = LibraryPicture(*GetGraphicBitmap(&graphic));
  // The mask holds 255 minus alpha in its low byte: 0x7F for the corner and 0 for the opaque
  // pixels. The same pointer is read after each operation, so the operations have to turn this
  // very mask and not replace it.
  CLeadBitmap* mask = graphic.Blender->GetInvertedAlphaMask(GetGraphicBitmap(&graphic), true, 0);
  ASSERT_NE(mask, nullptr);
  CImageProcessor& processor = *GetImageProcessor();
  processor.Reverse(&graphic);
  // The mask follows the picture: the transparent corner is now top-right.
  EXPECT_EQ(mask->GetPixel(kWidth - 1, 0) & 0xFF, 0xFFu - 0x80u);
  // The pixel now at the top left came from (3, 0), which is opaque, so its inverted alpha is 0.
  EXPECT_EQ(mask->GetPixel(0, 0) & 0xFF, 0u);
  processor.Flip(&graphic);
  EXPECT_EQ(mask->GetPixel(kWidth - 1, kHeight - 1) & 0xFF, 0xFFu - 0x80u);
  // Mirror and flip each undo themselves and do not depend on their order, so mirror, flip,
  // mirror, flip ends at the first picture.
  processor.Reverse(&graphic);
  processor.Flip(&graphic);
  EXPECT_EQ(LibraryPicture(*GetGraphicBitmap(&graphic)), before);
  // A null graphic or one without a bitmap is left alone.
  CGraphic empty;
  processor.Reverse(nullptr);
  processor.Rotate(&empty, 9000);
  EXPECT_EQ(GetGraphicBitmap(&empty), nullptr);
}

TEST_F(ImageProcessorTest, QueriesOfBothProcessors) {
  CGraphic graphic;
  MakeImageGraphic(graphic);
  SelectImageProcessor(false);
  CImageProcessor& library = *GetImageProcessor();
  EXPECT_EQ(library.GetImageWidth(&graphic), kWidth);
  EXPECT_EQ(library.GetImageHeight(&graphic), kHeight);
  // 4 pixels over a width of 4/72 units give 72 pixels to the unit.
  EXPECT_EQ(library.GetResolution(&graphic), 72);
  EXPECT_EQ(library.GetBitsPerPixel(&graphic), 32);
  // The count is 12 because no two pixels of the test picture share a colour.
  EXPECT_EQ(library.GetColorCount(&graphic), kWidth * kHeight);
  // The aspect is height over width, 3 / 4.
  EXPECT_FLOAT_EQ(library.GetAspect(&graphic), 0.75f);
  EXPECT_TRUE(library.CanEditImage(&graphic));
  // A 32-bit image is drawn at 24 bits unless the graphic keeps its alpha.
  EXPECT_EQ(GetImageStorageDepth(&graphic), 24);
  graphic.Flags4 |= PF4_TRANSBITMAP;
  EXPECT_EQ(GetImageStorageDepth(&graphic), 32);
  // Without a graphic the library form answers 1 for both ratios, not 0.
  EXPECT_EQ(library.GetResolution(nullptr), 1);
  EXPECT_FLOAT_EQ(library.GetAspect(nullptr), 1.0f);

  SelectImageProcessor(true);
  CImageProcessor& surface = *GetImageProcessor();
  EXPECT_NE(dynamic_cast<CImageProcessor2*>(&surface), nullptr);
  // Without a main surface.
  EXPECT_EQ(surface.GetImageWidth(&graphic), kWidth);
  // The same graphic gave 72 in the library form. Before a main surface exists this processor
  // still takes the width from the bitmap, but the resolution falls back to 1.
  EXPECT_EQ(surface.GetResolution(&graphic), 1);
  EXPECT_EQ(surface.GetBitsPerPixel(&graphic), 32);
  MoveIntoSurface(graphic);
  EXPECT_EQ(surface.GetImageWidth(&graphic), kWidth);
  EXPECT_EQ(surface.GetImageHeight(&graphic), kHeight);
  EXPECT_EQ(surface.GetResolution(&graphic), 72);
  // The surface form does not count colours: it answers 0 where the library form found 12.
  EXPECT_EQ(surface.GetColorCount(&graphic), 0);
  EXPECT_EQ(surface.GetBitsPerPixel(&graphic), 32);
  // The corner pixel still has alpha 0x80, yet without the flag the depth drops to 24.
  graphic.Flags4 &= ~PF4_TRANSBITMAP;
  EXPECT_EQ(surface.GetBitsPerPixel(&graphic), 24);
  // Now the other condition is taken away: the flag is set again but the pixels are opaque.
  // UpdateHasAlpha has to follow the change of the pixels so that the surface's alpha state
  // matches them. A depth of 32 thus needs both the flag and real alpha.
  GetGraphicBitmap(&graphic)->MakeSurfaceOpaque();
  GetGraphicBitmap(&graphic)->GetSurface()->UpdateHasAlpha();
  graphic.Flags4 |= PF4_TRANSBITMAP;
  EXPECT_EQ(surface.GetBitsPerPixel(&graphic), 24);
  EXPECT_FALSE(surface.CanEditImage(nullptr));
  EXPECT_EQ(surface.GetImageWidth(nullptr), 0);
}

TEST_F(ImageProcessorTest, TheProcessorFollowsTheDrawingEngine) {
  // The drawing mode is global, so it is kept here and selected again at the end. The checks in
  // this test are all EXPECTs, so a failing one does not skip that last line.
  const int mode = Globals.DrawingMode;
  SelectDrawingEngine(kStandardDrawingMode, true);
  EXPECT_FALSE(IsSurfaceMode());
  EXPECT_EQ(dynamic_cast<CImageProcessor2*>(GetImageProcessor()), nullptr);
  // The raster mode without a raster engine is drawn by the standard one.
  SelectDrawingEngine(kRasterDrawingMode, true);
  EXPECT_FALSE(IsSurfaceMode());
  {
    CRecordingDrawingEngine engine;
    // Registering the engine is enough to switch to surface mode, as the raster mode is already
    // selected. The guard is declared after the engine and so is destroyed first, while the engine
    // still exists.
    ScopedRasterEngine raster(&engine);
    EXPECT_TRUE(IsSurfaceMode());
    EXPECT_NE(dynamic_cast<CImageProcessor2*>(GetImageProcessor()), nullptr);
    // A registered raster engine does not matter while another drawing mode is selected.
    SelectDrawingEngine(kPixelBufferDrawingMode, true);
    EXPECT_FALSE(IsSurfaceMode());
    // The raster mode is selected again so that the checks after the block test the loss of the
    // engine and not a change of mode.
    SelectDrawingEngine(kRasterDrawingMode, true);
    EXPECT_TRUE(IsSurfaceMode());
  }
  // The raster engine taken away.
  EXPECT_FALSE(IsSurfaceMode());
  EXPECT_EQ(dynamic_cast<CImageProcessor2*>(GetImageProcessor()), nullptr);
  SelectDrawingEngine(mode, true);
}

TEST_F(ImageProcessorTest, SurfacesMadeAndWrittenBack) {
  CGraphic graphic;
  MakeImageGraphic(graphic);
  const Picture before = LibraryPicture(*GetGraphicBitmap(&graphic));
  // Without freeing, the library keeps its pixels beside the surface; a
  // surface of the same size is reused.
  CImageProcessor2::UpdateSurface(&graphic, false, true);
  COVBitmap* surface = GetGraphicBitmap(&graphic)->GetSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(GetGraphicBitmap(&graphic)->Pixels().IsAllocated());
  // The half-transparent corner makes UpdateSurface set the flag on the graphic; the test itself
  // does not set it.
  EXPECT_TRUE(graphic.Flags4 & PF4_TRANSBITMAP);
  EXPECT_FALSE(surface->IsStale());
  EXPECT_EQ(SurfacePicture(*surface), before);
  // The surface is filled again from the library pixels, this time without their alpha: the corner
  // 0x80FF00FF reads as 0xFFFF00FF. The object stays the same.
  CImageProcessor2::UpdateSurface(&graphic, false, false);
  EXPECT_EQ(GetGraphicBitmap(&graphic)->GetSurface(), surface);
  EXPECT_EQ(SurfacePicture(*surface).At(0, 0), kCorner | 0xFF000000u);

  // Written back and released: the library holds the surface's pixels.
  surface->MirrorHorizontal();
  CImageProcessor2::FlushGraphic(&graphic, true);
  EXPECT_FALSE(HasBitmapSurface(&graphic));
  EXPECT_EQ(LibraryPicture(*GetGraphicBitmap(&graphic)).At(kWidth - 1, 0), kCorner | 0xFF000000u);

  // The surface is built again from the library pixels, which are then released. It has no alpha
  // because the pixels written back were already opaque.
  CImageProcessor2::ReloadSurface(GetGraphicBitmap(&graphic), true);
  EXPECT_TRUE(HasBitmapSurface(&graphic));
  EXPECT_FALSE(GetGraphicBitmap(&graphic)->Pixels().IsAllocated());
  EXPECT_FALSE(GetGraphicBitmap(&graphic)->GetSurface()->HasAlpha());
}

// A turn baked into an opaque picture leaves corners that the turned
// pixels do not cover: in both modes they are transparent, so that what
// lies behind shows there as it did before the commit, never black.
TEST_F(ImageProcessorTest, ACommittedTurnLeavesTheUncoveredCornersTransparent) {
  const int mode = Globals.DrawingMode;
  CRecordingDrawingEngine engine;
  ScopedRasterEngine raster(&engine);
  for (const bool surfaceMode : {false, true}) {
    SCOPED_TRACE(surfaceMode ? "surface mode" : "library mode");
    // The raster engine stays registered through both rounds, so the drawing mode alone decides
    // which form is used.
    SelectDrawingEngine(surfaceMode ? kRasterDrawingMode : kStandardDrawingMode, true);
    ASSERT_EQ(IsSurfaceMode(), surfaceMode);
    CGraphic graphic;
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(bitmap->Create(40, 10, 32), LEAD_SUCCESS);
    // One colour for the whole picture keeps the middle exact after the turn, however the pixels
    // are blended.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) bitmap->SetPixel(x, y, 0xFF8040C0u);
    graphic.Blender->SetBitmap(bitmap);
    graphic.SetBitmapDimensions(40 / 72.0f, 10 / 72.0f);
    if (surfaceMode) MoveIntoSurface(graphic);
    // At 45 degrees the 40 x 10 picture needs a box of about (40 + 10) * 0.707 = 35 pixels each
    // way, which leaves all four corners of the box uncovered.
    graphic.Rotation = static_cast<float>(std::numbers::pi / 4);

    graphic.CommitImageRotateSlant(false, false);

    CLeadBitmap* turned = GetGraphicBitmap(&graphic);
    const Picture picture = surfaceMode ? SurfacePicture(*turned->GetSurface())
                                        : LibraryPicture(*turned);
    // The height was 10, so more than 20 shows that the turn was really baked into the pixels.
    ASSERT_GT(picture.width, 20);
    ASSERT_GT(picture.height, 20);
    for (const auto& [x, y] : {std::pair{0, 0}, {picture.width - 1, 0}, {0, picture.height - 1},
                               {picture.width - 1, picture.height - 1}})
      EXPECT_EQ(picture.At(x, y) >> 24, 0u) << "corner " << x << ", " << y;
    // The middle is the picture's own colour, opaque.
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2), 0xFF8040C0u);
    // The picture began opaque, so the commit itself has to set the flag; without it the image
    // would be drawn at 24 bits and the corners would lose their transparency.
    EXPECT_TRUE(graphic.Flags4 & PF4_TRANSBITMAP);
    if (surfaceMode) EXPECT_TRUE(turned->GetSurface()->HasAlpha());
  }
  SelectDrawingEngine(mode, true);
}

TEST_F(ImageProcessorTest, PasteTakesTheClipboardPicture) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(QColor(10, 20, 30));
  for (bool surfaceMode : {false, true}) {
    SCOPED_TRACE(surfaceMode ? "surface mode" : "library mode");
    SelectImageProcessor(surfaceMode);
    // The clipboard is filled in each round because the end of the loop body clears it.
    QGuiApplication::clipboard()->setImage(picture);
    CGraphic graphic;
    // The paste receives only the blender but also sets the graphic's colour profile, so the
    // blender has to know its owner first.
    graphic.Blender->SetOwner(&graphic);
    graphic.Blender->SetBitmap(CBitmapPool::Get().NewBitmap());
    // The old bitmap differs in size from the clipboard picture, so the 3 x 2 below can only come
    // from the paste.
    graphic.Blender->GetLeadBitmap()->Create(8, 8, 24);
    GetImageProcessor()->PasteFromClipboard(graphic.Blender);
    CLeadBitmap* bitmap = GetGraphicBitmap(&graphic);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(graphic.Blender->Kind, BLEND_KIND_BITMAP);
    EXPECT_EQ(bitmap->GetWidth(), 3);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    EXPECT_STREQ(graphic.ColorProfile, "sRGB IEC61966-2.1");
    EXPECT_EQ(HasBitmapSurface(&graphic), surfaceMode);
    EXPECT_EQ(bitmap->Pixels().IsAllocated(), !surfaceMode);
    // The surface is read at (0, 1) and the library form at (2, 1); the picture has a single
    // colour, so both give 10, 20, 30 as 0A, 14, 1E with full alpha.
    const std::uint32_t pixel =
        surfaceMode ? *bitmap->GetSurface()->GetScanLine(1) : bitmap->GetPixel(2, 1);
    EXPECT_EQ(pixel, 0xFF0A141Eu);

    // An empty clipboard places nothing.
    QGuiApplication::clipboard()->clear();
    CGraphic other;
    other.Blender->SetOwner(&other);
    // The value only has to differ from what a paste would set, so that the check below can tell
    // that Kind was not touched.
    other.Blender->Kind = 1;
    GetImageProcessor()->PasteFromClipboard(other.Blender);
    EXPECT_EQ(GetGraphicBitmap(&other), nullptr);
    EXPECT_EQ(other.Blender->Kind, 1);
    EXPECT_STREQ(other.ColorProfile, "");
  }
}
