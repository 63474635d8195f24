// The reach of a graphic's feather and soft shadow, its linked image, the
// trim of transparent margins and rasterising without an engine that can.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/dialogs/UserPrompts.h"
#include "core/undo/ActionHistory.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace {

// A graphic whose effect rectangle has a fixed size in pixels.
class SizedGraphic : public CGraphic {
 public:
  SizedGraphic(int width, int height) : width_(width), height_(height) {
    Create(nullptr, nullptr, false);
  }
  RECT& GetEffectDeviceRect(RECT& out, DWORD) override {
    return out = RECT{10, 20, 10 + width_, 20 + height_};
  }

 private:
  int width_, height_;
};

TEST(GraphicEffectExtentsTest, FeatherAndShadowReach) {
  SizedGraphic feathered(200, 50);
  feathered.Blender->Feather = 0.1f;
  RECT rect;
  EXPECT_FLOAT_EQ(feathered.GetFeatherRadius(&rect, 0), 5);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_FLOAT_EQ(feathered.GetOuterEffectExtent(), 5);

  // A generated shadow graphic: blend type 8, softness 3, 90 pixels high.
  SizedGraphic shadow(40, 90);
  shadow.Blender->Type = 8;
  shadow.SoftShadow.Softness = 3;
  EXPECT_FLOAT_EQ(shadow.GetOuterEffectExtent(), 90);
  shadow.SoftShadow.Inset = 0.75f;
  EXPECT_FLOAT_EQ(shadow.GetInnerEffectExtent(), 0);
  shadow.Blender->Type = 0;
  EXPECT_FLOAT_EQ(shadow.GetOuterEffectExtent(), 0);
}

TEST(GraphicEffectExtentsTest, RasterPass) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  EXPECT_FALSE(g.NeedsRasterPass(true));
  g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  EXPECT_TRUE(g.NeedsRasterPass(false));
  g.Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
  // A flat colour blend (kind 7) draws without the raster pass.
  g.Blender->Kind = BLEND_KIND_COLOR_SLOT;
  EXPECT_FALSE(g.NeedsRasterPass(false));
  g.Blender->Kind = BLEND_KIND_LINEAR;
  EXPECT_TRUE(g.NeedsRasterPass(false));
}

class ImageGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    g.Create(nullptr, nullptr, false);
    path = (std::filesystem::temp_directory_path() /
            ("lumaform-image-" + std::to_string(::getpid()) + ".tif"))
               .string();
    std::ofstream(path) << "image";
  }
  void TearDown() override {
    std::filesystem::remove(path);
    MessageBoxScript::Clear();
  }
  // A 32-bit transparent bitmap of 10 by 8 pixels over a graphic of 10 by
  // 8 units: an opaque block at (2, 3) to (5, 6) and one faint pixel
  // (alpha 3) at (8, 1).
  void MakeBitmap() {
    g.AddRectLoop(0, 8, 10, 0);
    g.CalcBoundsFromVectors();
    ASSERT_TRUE(g.Blender->NewBitmap(10, 8, 32));
    g.Blender->Kind = BLEND_KIND_BITMAP;
    g.Flags4 |= PF4_TRANSBITMAP;
    CLeadBitmap& b = *g.Blender->GetLeadBitmap();
    for (int y = 3; y <= 6; ++y)
      for (int x = 2; x <= 5; ++x) b.SetPixel(x, y, 0xFF102030);
    b.SetPixel(8, 1, 0x03FFFFFF);
  }
  void Touch() {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  }

  CGraphic g;
  std::string path;
};

TEST_F(ImageGraphicTest, TheLinkedImageTimeFollowsTheFile) {
  g.SetLinkedImageFile(path.c_str());
  EXPECT_STREQ(g.LinkedImageFile, path.c_str());
  const auto linked = g.LinkedImageTime;
  EXPECT_NE(linked, 0);
  Touch();
  g.ReadLinkedImageTime();
  EXPECT_EQ(g.LinkedImageTime - linked, 5000) << "milliseconds";
  // A file that is gone keeps the time read before.
  const auto read = g.LinkedImageTime;
  std::filesystem::remove(path);
  g.ReadLinkedImageTime();
  EXPECT_EQ(g.LinkedImageTime, read);
}

TEST_F(ImageGraphicTest, TrimStoresWhatWasTypedAndNeverTrimsWithANegativeTolerance) {
  MakeBitmap();
  CActionHistory history;
  struct Case {
    const char* typed;
    int width, height;
  } cases[] = {
      // -3 counts as 0: the faint pixel stays inside; the part that shows
      // (7 by 6) is kept with one pixel more on every side, as far as the
      // bitmap reaches.
      {"-3", 9, 8},
      // 3: the faint pixel is no longer above the tolerance: the 4 by 4
      // block with its one-pixel margin.
      {"3", 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(g.TrimTransparentMarginsWith(c.typed));
    EXPECT_EQ(CurrentSettingsStore->GetString("TrimAlphaTolerance", "5"), c.typed);
    EXPECT_EQ(g.Blender->GetWidth(), c.width);
    EXPECT_EQ(g.Blender->GetHeight(), c.height);
  }
  // A bitmap that is not transparent is left alone.
  g.Flags4 &= ~PF4_TRANSBITMAP;
  EXPECT_FALSE(g.TrimTransparentMarginsWith("0"));
}

// The trim command asks for the tolerance through the program's prompts,
// with the last tolerance typed showing; Cancel changes nothing.
TEST_F(ImageGraphicTest, TrimAsksForTheToleranceAndCancelLeavesTheBitmap) {
  struct Answering : CUserPrompts {
    bool AskText(HWND, const char* caption, const char* prompt, std::string& text) override {
      asked.push_back(std::string(caption) + "|" + prompt + "|" + text);
      if (!answer) return false;
      text = answer;
      return true;
    }
    const char* answer = nullptr;
    std::vector<std::string> asked;
  } prompts;
  CUserPrompts* before = SetProgramPrompts(&prompts);
  MakeBitmap();
  CActionHistory history;
  CurrentSettingsStore->SetString("TrimAlphaTolerance", "-3");
  g.TrimTransparentMargins();
  EXPECT_EQ(g.Blender->GetWidth(), 10);
  EXPECT_EQ(g.Blender->GetHeight(), 8);
  prompts.answer = "3";
  g.TrimTransparentMargins();
  EXPECT_EQ(g.Blender->GetWidth(), 6);
  EXPECT_EQ(g.Blender->GetHeight(), 6);
  EXPECT_EQ(prompts.asked,
            (std::vector<std::string>{"Trim Transparent Margins|Alpha Tolerance:|-3",
                                      "Trim Transparent Margins|Alpha Tolerance:|-3"}));
  EXPECT_EQ(CurrentSettingsStore->GetString("TrimAlphaTolerance", "5"), "3");
  SetProgramPrompts(before);
  // Without the program's prompts the question is cancelled.
  std::string text = "7";
  EXPECT_FALSE(ProgramPrompts().AskText(nullptr, "a", "b", text));
  EXPECT_EQ(text, "7");
  double degrees = 4;
  EXPECT_EQ(ProgramPrompts().AskSmoothTolerance(nullptr, degrees), 2);
  EXPECT_EQ(degrees, 4);
}

}  // namespace
