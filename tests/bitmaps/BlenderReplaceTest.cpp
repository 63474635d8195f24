// Replacing a blend record's bitmap: from pixel words (red and blue
// exchanged, alpha kept or not), from a surface, from a packed DIB (and a
// block that cannot be copied), from the clipboard without the raster
// engine, and by the mask of a magic-wand selection.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "render/RenderSurface.h"

namespace {

class BlenderReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    graphic_.Create(nullptr, nullptr, false);
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    graphic_.Delete();
  }
  CBlender& Blend() { return *graphic_.Blender; }
  CGraphic graphic_;
};

TEST_F(BlenderReplaceTest, PixelWordsAndSurfacesBecomeTheBitmap) {
  const DWORD words[2] = {0x80112233u, 0xFF0000FFu};
  struct Case {
    bool swap, alpha;
    unsigned first, second;  // as stored, 0xAARRGGBB
  } cases[] = {
      {true, true, 0x80332211u, 0xFFFF0000u},
      {false, true, 0x80112233u, 0xFF0000FFu},
      {true, false, 0xFF332211u, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.swap) + std::to_string(c.alpha));
    EXPECT_EQ(Blend().SetBitmapFromPixels(words, 2, 1, c.swap, c.alpha), 1);
    EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
    const CLeadBitmap& bitmap = *Blend().GetLeadBitmap();
    EXPECT_EQ(bitmap.GetWidth(), 2);
    EXPECT_EQ(bitmap.GetPixel(0, 0), c.first);
    EXPECT_EQ(bitmap.GetPixel(1, 0), c.second);
  }
  // A surface without alpha stores none: every pixel opaque.
  COVBitmap surface;
  ASSERT_TRUE(surface.Create(3, 2, RS_TOPDOWN, "test"));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) surface.GetScanLine(y)[x] = 0xFF102030u;
  surface.GetScanLine(1)[2] = 0x00405060u;
  surface.m_bHasAlpha = 0;
  Blend().SetBitmapFromSurface(surface);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetPixel(2, 1), 0xFF405060u);
  surface.m_bHasAlpha = 1;
  Blend().SetBitmapFromSurface(surface);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetPixel(2, 1), 0x00405060u);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetPixel(0, 0), 0xFF102030u);

  EXPECT_EQ(Blend().ResetBitmap(1, 1, 32), 1);
  EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 1);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetHeight(), 1);
}

TEST_F(BlenderReplaceTest, APackedDibBecomesTheBitmapAndABadBlockKeepsTheOldOne) {
  ImageBitmap picture;
  ASSERT_TRUE(picture.Allocate(3, 2, 32));
  picture.SetPixel(0, 0, 0xFFFF0000u);
  picture.SetPixel(2, 1, 0xFF00FF00u);
  HGLOBAL dib = BitmapToDIB(picture, 24);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(Blend().SetBitmapFromDIB(dib), 1);
  const CLeadBitmap* bitmap = Blend().GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 3);
  EXPECT_EQ(bitmap->GetHeight(), 2);
  EXPECT_EQ(bitmap->GetPixel(0, 0), 0xFFFF0000u) << "the top row first";
  EXPECT_EQ(bitmap->GetPixel(2, 1), 0xFF00FF00u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // A block that cannot be copied.
  EXPECT_EQ(Blend().SetBitmapFromDIB(nullptr), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Out of memory"), std::string::npos);
  EXPECT_EQ(Blend().GetLeadBitmap(), bitmap);
}

TEST_F(BlenderReplaceTest, TheClipboardPictureMakesNoSurfaceWithoutTheRasterEngine) {
  const bool surfaceMode = IsSurfaceMode();
  SelectImageProcessor(false);
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(QColor(1, 2, 3));
  QGuiApplication::clipboard()->setImage(picture);
  EXPECT_EQ(Blend().PasteBitmap(true), 1);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetSurface(), nullptr);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 4);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetPixel(0, 0), 0xFF010203u);
  EXPECT_STREQ(graphic_.ColorProfile, "sRGB IEC61966-2.1");
  SelectImageProcessor(surfaceMode);
}

TEST_F(BlenderReplaceTest, TheMagicWandMasksThePixelsJoinedToTheFirstWithinFourLevels) {
  // White all round with a slightly darker white at (4, 0), a black
  // square in the middle and a white pixel inside it that the wand cannot
  // reach.
  ASSERT_EQ(Blend().ResetBitmap(6, 6, 32), 1);
  CLeadBitmap& bitmap = *Blend().GetLeadBitmap();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      bitmap.SetPixel(x, y, x >= 1 && x <= 4 && y >= 2 && y <= 4 ? 0xFF000000u : 0xFFFFFFFFu);
  bitmap.SetPixel(4, 0, 0xFFFBFBFBu);  // four levels off: inside
  bitmap.SetPixel(5, 0, 0xFFF0F0F0u);  // fifteen: outside
  bitmap.SetPixel(2, 3, 0xFFFFFFFFu);  // white, but cut off by the black
  EXPECT_EQ(Blend().MaskFromMagicWand(), 1);
  const CLeadBitmap& mask = *Blend().GetLeadBitmap();
  EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
  EXPECT_EQ(mask.GetWidth(), 6);
  auto inside = [&](int x, int y) { return (mask.GetPixel(x, y) & 0xFF) == 0xFF; };
  EXPECT_TRUE(inside(0, 0));
  EXPECT_TRUE(inside(4, 0));
  EXPECT_FALSE(inside(5, 0));
  EXPECT_FALSE(inside(2, 2));
  EXPECT_FALSE(inside(2, 3));
  EXPECT_TRUE(inside(5, 5));
}

}  // namespace
