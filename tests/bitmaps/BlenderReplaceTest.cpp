// Replacing a blend record's bitmap: from pixel words (red and blue
// exchanged, alpha kept or not), by an empty bitmap, and from the
// clipboard without the raster engine.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace {

// A new graphic is made before each test and deleted after it, so a bitmap or colour profile that
// one test sets cannot reach the next.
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

TEST_F(BlenderReplaceTest, PixelWordsBecomeTheBitmap) {
  const DWORD words[2] = {0x80112233u, 0xFF0000FFu};
  struct Case {
    bool swap, alpha;
    unsigned first, second;  // as stored, 0xAARRGGBB
  } cases[] = {
      {true, true, 0x80332211u, 0xFFFF0000u},
      {false, true, 0x80112233u, 0xFF0000FFu},
      {true, false, 0xFF332211u, 0xFFFF0000u},
  };
  // The three rounds share one graphic, so from the second on the call replaces a bitmap that is
  // already there. With swap on, 0x80112233 becomes 0x80332211: the bytes of red and blue change
  // places and green stays. Without alpha the top byte becomes 0xFF, whatever it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.swap) + std::to_string(c.alpha));
    EXPECT_EQ(Blend().SetBitmapFromPixels(words, 2, 1, c.swap, c.alpha), 1);
    EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
    const CLeadBitmap& bitmap = *Blend().GetLeadBitmap();
    EXPECT_EQ(bitmap.GetWidth(), 2);
    EXPECT_EQ(bitmap.GetPixel(0, 0), c.first);
    EXPECT_EQ(bitmap.GetPixel(1, 0), c.second);
  }

  EXPECT_EQ(Blend().ResetBitmap(1, 1, 32), 1);
  EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 1);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetHeight(), 1);
}

TEST_F(BlenderReplaceTest, TheClipboardPictureMakesNoSurfaceWithoutTheRasterEngine) {
  // The engine choice outlives a test, so it is read first and put back at the end. The checks in
  // between are EXPECT, which go on after a failure; an ASSERT would return before the restoring
  // call.
  const bool surfaceMode = IsSurfaceMode();
  SelectImageProcessor(false);
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(QColor(1, 2, 3));
  QGuiApplication::clipboard()->setImage(picture);
  EXPECT_EQ(Blend().PasteBitmap(true), 1);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetSurface(), nullptr);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 4);
  // Format_RGB32 holds no alpha, so the pasted pixel must come back opaque.
  EXPECT_EQ(Blend().GetLeadBitmap()->GetPixel(0, 0), 0xFF010203u);
  EXPECT_STREQ(graphic_.ColorProfile, "sRGB IEC61966-2.1");
  SelectImageProcessor(surfaceMode);
}

}  // namespace
