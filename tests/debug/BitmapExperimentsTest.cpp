// The bitmap experiments in a hosted view: the test exports read back by
// Pillow and opened, the high-resolution text drawn onto the window, the
// rasterize test without the raster engine, and the erosion of an image
// part's pixels with its undo step.
#include "debug/BitmapExperiments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/BlendImageSurface.h"
#include "bitmaps/blends/Blender.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "exchange/bitmap/ExportSettings.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WindowPaint.h"
#include "render/DrawingEngineSelection.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/RecordingShell.h"

namespace {

// What Pillow reads of an image file: "<format> <mode> <width>x<height>".
std::string PillowReads(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
      "print(im.format, im.mode, \"%dx%d\" % im.size)' '" +
      path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  pclose(pipe);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class BitmapExperimentsTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HostedLayoutViewTest::SetUp());
    SetShellRecorder(&shell_);
  }
  void TearDown() override {
    SetShellRecorder(nullptr);
    HostedLayoutViewTest::TearDown();
  }
  RecordingShell shell_;
};

TEST_F(BitmapExperimentsTest, TheTestExportsWriteTheCurrentObjectAndOpenIt) {
  CGraphic* square = AddSquare(Editor(), "square", 1, 1, 2);
  Editor().SelectGraphic(square);
  const struct {
    bool jpeg;
    const char* read;  // at 50 dots per inch of the 2-inch square
    int bits;
  } cases[] = {{false, "PNG RGBA 100x100", 32}, {true, "JPEG RGB 100x100", 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    const std::string path = ExportTestPath(c.jpeg);
    std::filesystem::remove(path);
    shell_.opened.clear();
    ASSERT_TRUE(RunBitmapExportTest(Editor(), c.jpeg));
    EXPECT_EQ(PillowReads(path), c.read);
    ASSERT_EQ(shell_.opened.size(), 1u);
    EXPECT_EQ(shell_.opened[0], path);
    EXPECT_EQ(theExportSettings.BitsPerPixel, c.bits);
    EXPECT_EQ(theExportSettings.Resolution, 50.0f);
  }
  EXPECT_EQ(theExportSettings.Quality, 99);
}

TEST_F(BitmapExperimentsTest, TheHighResolutionTextIsDrawnOntoTheWindow) {
  HWND window = Editor().GetWorkWindow();
  const RECT band{0, 0, 300, 200};
  std::vector<DWORD> before(300 * 200), after(300 * 200);
  ASSERT_TRUE(CopyWindowPixels(window, band, before.data(), 300));
  EXPECT_EQ(RunHighResTextTest(window), 10);
  ASSERT_TRUE(CopyWindowPixels(window, band, after.data(), 300));
  // The first line stands two inches down, the second four: the band holds
  // the first.
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_GT(changed, 50);
  EXPECT_EQ(RunHighResTextTest(nullptr), 0);
}

TEST_F(BitmapExperimentsTest, RasterizingWithoutTheRasterEngineOnlySaysSo) {
  SelectDrawingEngine(kStandardDrawingMode, true);
  ASSERT_FALSE(IsRasterEngineCurrent());
  CGraphic* square = AddSquare(Editor(), "square", 1, 1, 2);
  Editor().SelectGraphic(square);
  MessageBoxScript::Clear();
  EXPECT_EQ(RunRasterizeTest(Editor()), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Switch to LFE");
  EXPECT_EQ(GetBlendImageSurface(square), nullptr);
}

// A 6 x 5 picture: a dark block of 3 x 3 and one light grey pixel. The
// colours are thresholded at 128; each inner pixel takes the lightest of
// its neighbours, so the block shrinks to nothing but its centre can still
// only see light pixels around.
TEST_F(BitmapExperimentsTest, ErodingAnImageThresholdsAndTakesTheLightestNeighbour) {
  CGraphic* image = AddSquare(Editor(), "image", 0, 0, 1);
  image->Blender->Kind = 4;
  image->Blender->Bitmap = CBitmapPool::Get().NewSurfaceBitmap(6, 5);
  COVBitmap* surface = GetBlendImageSurface(image);
  ASSERT_NE(surface, nullptr);
  const int w = 6, h = 5;
  auto at = [&](int x, int y) -> DWORD& { return surface->GetBitsInt()[y * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y) = 0x80FFFFFF;
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) at(x, y) = 0xFF101010;
  at(5, 0) = 0x40818181;  // above 128: white
  at(0, 4) = 0x40808080;  // at 128: black
  const std::vector<DWORD> kept(surface->GetBitsInt(), surface->GetBitsInt() + w * h);
  Editor().SelectGraphic(image);
  ASSERT_TRUE(ErodeCurrentImage(Editor()));
  // The border is thresholded only; alpha stays.
  EXPECT_EQ(at(5, 0), 0x40FFFFFFu);
  EXPECT_EQ(at(0, 4), 0x40000000u);
  EXPECT_EQ(at(0, 0), 0x80FFFFFFu);
  // Every inner pixel of the block has a white neighbour but the centre.
  EXPECT_EQ(at(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(at(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(at(2, 2), 0xFF000000u);
  EXPECT_EQ(at(4, 2), 0x80FFFFFFu);
  // One undo step gives the pixels back.
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  COVBitmap* restored = GetBlendImageSurface(image);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(std::vector<DWORD>(restored->GetBitsInt(), restored->GetBitsInt() + w * h), kept);
  // Nothing happens without an image part.
  Editor().NoSelection();
  EXPECT_FALSE(ErodeCurrentImage(Editor()));
}

}  // namespace
