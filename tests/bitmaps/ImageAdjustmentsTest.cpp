// The live colour adjustments of a bitmap graphic on its engine surfaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/ImageAdjustments.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "graphics/Graphic.h"

namespace {

// A 2 x 1 bitmap graphic, pixels (100, 150, 200) and (0, 128, 255), opaque,
// its pixels in a main surface.
void MakeSurfaceGraphic(CGraphic& graphic) {
  // The ASSERT macros return from the enclosing function, which must therefore be void; the
  // graphic is filled through the reference instead of being returned.
  graphic.Blender->SetOwner(&graphic);
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(2, 1, 24), LEAD_SUCCESS);
  bitmap->SetPixel(0, 0, 0xFF6496C8u);
  bitmap->SetPixel(1, 0, 0xFF0080FFu);
  graphic.Blender->SetBitmap(bitmap);
  CImageProcessor2::UpdateSurface(&graphic, true, true);
  ASSERT_TRUE(HasBitmapSurface(&graphic));
}

// Copies the first row, which is the whole picture for these one-row bitmaps. Being a copy, the
// result can be compared with the surface after a later change. A null surface gives an empty
// vector.
std::vector<std::uint32_t> Words(COVBitmap* surface) {
  if (!surface) return {};
  const DWORD* row = surface->GetScanLine(0);
  return std::vector<std::uint32_t>(row, row + surface->GetWidth());
}

class ImageAdjustmentsTest : public ::testing::Test {
 protected:
  void TearDown() override { SelectImageProcessor(false); }
};

}  // namespace

// Each case changes one setting on a fresh blender, so no setting can hide behind another. The
// values sit close to neutral on purpose of the check: a brightness of 0.5 must count and not be
// cut to 0, and an input maximum of 254 is enough.
TEST_F(ImageAdjustmentsTest, WhatCountsAsAnAdjustment) {
  EXPECT_FALSE(HasBitmapAdjustments(nullptr));
  struct Case {
    const char* what;
    std::function<void(BLENDFILESETTINGS&)> set;
  };
  const std::vector<Case> cases = {
      {"hue", [](BLENDFILESETTINGS& s) { s.BitmapHue = 5; }},
      {"contrast", [](BLENDFILESETTINGS& s) { s.BitmapContrast = -1; }},
      {"brightness", [](BLENDFILESETTINGS& s) { s.BitmapBrightness = 0.5f; }},
      {"saturation", [](BLENDFILESETTINGS& s) { s.BitmapSaturation = 3; }},
      {"input minimum", [](BLENDFILESETTINGS& s) { s.LevelsInputMin = 1; }},
      {"gamma", [](BLENDFILESETTINGS& s) { s.LevelsGamma = 1.2f; }},
      {"input maximum", [](BLENDFILESETTINGS& s) { s.LevelsInputMax = 254; }},
      {"output minimum", [](BLENDFILESETTINGS& s) { s.LevelsOutputMin = 10; }},
      {"output maximum", [](BLENDFILESETTINGS& s) { s.LevelsOutputMax = 200; }},
  };
  CBlender neutral;
  EXPECT_FALSE(HasBitmapAdjustments(&neutral));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBlender blender;
    c.set(blender.FileSettings);
    EXPECT_TRUE(HasBitmapAdjustments(&blender));
  }
}

// Contrast pulls a component towards 128: 100 becomes 128 - 28 / 2 = 114, and the brightness step
// then gives 114 + 26 = 140, which is 0x8C.
TEST_F(ImageAdjustmentsTest, AdjustmentsRunInTheirOrderOnTheSurface) {
  CGraphic graphic;
  MakeSurfaceGraphic(graphic);
  BLENDFILESETTINGS& s = graphic.Blender->FileSettings;
  // Contrast halved before the brightness rises by 10 %: 114, 139, 164
  // then 26 more (the other order would give 127, 152, 177).
  s.BitmapContrast = -500.9f;
  s.BitmapBrightness = 100.7f;
  COVBitmap& surface = *GetGraphicBitmap(&graphic)->GetSurface();
  ApplyAdjustmentsTo(surface, *graphic.Blender);
  EXPECT_EQ(Words(&surface)[0], 0xFF8CA5BEu);
  // The second pixel went to (64, 128, 192) and then (90, 154, 218).
  EXPECT_EQ(Words(&surface)[1], 0xFF5A9ADAu);
  // Levels: the input range 0..128 stretched to the whole range.
  CBlender levels;
  // The surface still holds the results of the first call, so the levels work on those. In the
  // second pixel 90 becomes 90 * 255 / 128 = 179, or 0xB3, while 154 and 218 lie above the input
  // maximum and end at 255.
  levels.FileSettings.LevelsInputMax = 128;
  ApplyAdjustmentsTo(surface, levels);
  EXPECT_EQ(Words(&surface)[0], 0xFFFFFFFFu);
  EXPECT_EQ(Words(&surface)[1], 0xFFB3FFFFu);
}

TEST_F(ImageAdjustmentsTest, NeutralSettingsLeaveThePixelsAndDropTheExtraSurfaces) {
  for (bool final : {false, true}) {
    SCOPED_TRACE(final ? "final" : "preview");
    CGraphic graphic;
    MakeSurfaceGraphic(graphic);
    CLeadBitmap* bitmap = GetGraphicBitmap(&graphic);
    const std::vector<std::uint32_t> before = Words(bitmap->GetSurface());
    // Both extra surfaces are put in place first, so the null checks below show that the call
    // removed them, in the preview as well as in the final run.
    bitmap->SetBackupSurface(new COVBitmap(*bitmap->GetSurface()));
    bitmap->SetPreviewSurface(new COVBitmap(*bitmap->GetSurface()));
    ApplyBitmapAdjustments(graphic.Blender, final);
    EXPECT_EQ(Words(bitmap->GetSurface()), before);
    EXPECT_EQ(bitmap->GetBackupSurface(), nullptr);
    EXPECT_EQ(bitmap->GetPreviewSurface(), nullptr);
  }
}

TEST_F(ImageAdjustmentsTest, PreviewAdjustsTheBackupAndTheFinalRunTheMainSurface) {
  CGraphic graphic;
  MakeSurfaceGraphic(graphic);
  CLeadBitmap* bitmap = GetGraphicBitmap(&graphic);
  const std::vector<std::uint32_t> before = Words(bitmap->GetSurface());
  BLENDFILESETTINGS& s = graphic.Blender->FileSettings;
  bitmap->SetPreviewSurface(new COVBitmap(*bitmap->GetSurface()));

  // A brightness of 100 adds 26 and clips at 255: the first pixel becomes (126, 176, 226), the
  // second (26, 154, 255). The result goes to the backup surface, which becomes the active one,
  // while the main surface keeps the original pixels.
  s.BitmapBrightness = 100;
  ApplyBitmapAdjustments(graphic.Blender, false);
  EXPECT_EQ(Words(bitmap->GetSurface()), before);
  EXPECT_EQ(bitmap->GetPreviewSurface(), nullptr);
  ASSERT_NE(bitmap->GetBackupSurface(), nullptr);
  EXPECT_EQ(bitmap->GetActiveSurface(), bitmap->GetBackupSurface());
  EXPECT_EQ(Words(bitmap->GetBackupSurface()),
            (std::vector<std::uint32_t>{0xFF7EB0E2u, 0xFF1A9AFFu}));
  // A second preview starts again from the main surface.
  s.BitmapBrightness = -100;
  // Had this run started from the last preview, 126 - 26 would give back 100. Starting from the
  // main surface, it gives 100 - 26 = 74, or 0x4A.
  ApplyBitmapAdjustments(graphic.Blender, false);
  EXPECT_EQ(Words(bitmap->GetBackupSurface()),
            (std::vector<std::uint32_t>{0xFF4A7CAEu, 0xFF0066E5u}));

  // The final run: gamma 2 on the main surface, the settings neutral again.
  s.BitmapBrightness = 0;
  s.LevelsGamma = 2;
  ApplyBitmapAdjustments(graphic.Blender, true);
  EXPECT_EQ(bitmap->GetBackupSurface(), nullptr);
  // Gamma 2 takes the square root of the scaled value: 255 * sqrt(128 / 255) is about 181, or
  // 0xB5, while 0 and 255 stay put. The input is the untouched 128, not the 102 left in the last
  // preview.
  EXPECT_EQ(Words(bitmap->GetSurface())[1], 0xFF00B5FFu);
  // The final run has put the change into the pixels, so the settings return to neutral; otherwise
  // another run would apply the same gamma twice.
  EXPECT_FALSE(HasBitmapAdjustments(graphic.Blender));
  EXPECT_FLOAT_EQ(s.LevelsGamma, 1.0f);
}

TEST_F(ImageAdjustmentsTest, WithoutAMainSurfaceNothingIsAdjusted) {
  // Without a main surface nothing happens.
  CGraphic plain;
  plain.Blender->SetBitmap(CBitmapPool::Get().NewBitmap());
  // The bitmap gets pixels but no UpdateSurface call, unlike in MakeSurfaceGraphic, so it has no
  // main surface to adjust.
  GetGraphicBitmap(&plain)->Create(1, 1, 24);
  plain.Blender->FileSettings.BitmapHue = 90;
  ApplyBitmapAdjustments(plain.Blender, true);
  // The hue survives even a final run, because the settings are reset only once they have been
  // applied.
  EXPECT_FLOAT_EQ(plain.Blender->FileSettings.BitmapHue, 90);
  // A null blender is accepted; the check is simply that the call returns.
  ApplyBitmapAdjustments(nullptr, true);
}
