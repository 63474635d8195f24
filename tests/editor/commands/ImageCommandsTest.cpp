// The image commands of the layout on a selected bitmap part: each changes
// the pixels as the command says and one undo gives them back exactly; the
// commands are greyed and do nothing without a bitmap part; the bitmaps'
// engine surfaces follow the choice of the drawing engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "editor/CommandStates.h"
#include "render/DrawingEngineSelection.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/BitmapPicture.h"
#include "tests/support/RecordingDrawingEngine.h"

namespace {

int Channel(std::uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFF); }

constexpr int kWidth = 4;
constexpr int kHeight = 3;
// The top-left pixel is half-transparent magenta.
constexpr std::uint32_t kCorner = 0x80FF00FFu;

class ImageCommandsTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    history = std::make_unique<CActionHistory>();
    editor.m_pHistory = history.get();
  }
  void TearDown() override {
    editor.m_pHistory = nullptr;
    history.reset();
    BareLayoutEditorTest::TearDown();
    SelectImageProcessor(false);
  }
  // A 4 x 3 bitmap part at 32 bits, every pixel a colour of its own, 72
  // pixels to the unit, selected.
  CGraphic* BitmapPart() {
    CGraphic* g = Square("photo");
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    EXPECT_EQ(bitmap->Create(kWidth, kHeight, 32), LEAD_SUCCESS);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        bitmap->SetPixel(x, y, 0xFF000000u | (x * 60u) << 16 | (y * 90u) << 8 | (x * 7u + y * 30u));
    bitmap->SetPixel(0, 0, kCorner);
    g->Blender->SetBitmap(bitmap);
    g->SetBitmapDimensions(0, 0, true, false);
    editor.SelectGraphic(g);
    return g;
  }
  void Run(UINT command) { editor.DispatchLayoutCommand(nullptr, command, 0); }

  std::unique_ptr<CActionHistory> history;
};

}  // namespace

TEST_F(ImageCommandsTest, EachCommandChangesThePixelsAndOneUndoRestoresThem) {
  using Expect = std::function<void(const Picture& in, const Picture& out)>;
  auto mapped = [](std::function<std::uint32_t(const Picture&, int, int)> map) -> Expect {
    return [map](const Picture& in, const Picture& out) {
      for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
          EXPECT_EQ(out.At(x, y), map(in, x, y)) << "at " << x << ", " << y;
    };
  };
  struct Case {
    UINT command;
    const char* what;
    int width, height, bits;
    Expect expect;
  };
  const std::vector<Case> cases = {
      {23071, "flip horizontally", kWidth, kHeight, 32,
       mapped([](const Picture& in, int x, int y) { return in.At(kWidth - 1 - x, y); })},
      {23072, "flip vertically", kWidth, kHeight, 32,
       mapped([](const Picture& in, int x, int y) { return in.At(x, kHeight - 1 - y); })},
      {23074, "invert", kWidth, kHeight, 32,
       mapped([](const Picture& in, int x, int y) { return in.At(x, y) ^ 0x00FFFFFFu; })},
      {23068, "rotate counter-clockwise", kHeight, kWidth, 32,
       mapped([](const Picture& in, int x, int y) { return in.At(kWidth - 1 - y, x); })},
      {23069, "rotate clockwise", kHeight, kWidth, 32,
       mapped([](const Picture& in, int x, int y) { return in.At(y, kHeight - 1 - x); })},
      // A box of 15 covers the whole image: every colour its mean.
      {24169, "blur", kWidth, kHeight, 32,
       [](const Picture& in, const Picture& out) {
         for (int shift : {0, 8, 16}) {
           int sum = 0;
           for (std::uint32_t w : in.words) sum += Channel(w, shift);
           const double mean = static_cast<double>(sum) / static_cast<double>(in.words.size());
           for (std::size_t i = 0; i < out.words.size(); ++i) {
             EXPECT_NEAR(Channel(out.words[i], shift), mean, 1.0) << "pixel " << i;
             EXPECT_EQ(Channel(out.words[i], 24), Channel(in.words[i], 24));
           }
         }
       }},
      {24177, "grey scale", kWidth, kHeight, 8, mapped([](const Picture& in, int x, int y) {
         const std::uint32_t c = in.At(x, y);
         const auto grey = static_cast<std::uint32_t>(
             std::lround(0.299 * Channel(c, 16) + 0.587 * Channel(c, 8) + 0.114 * Channel(c, 0)));
         return 0xFF000000u | grey << 16 | grey << 8 | grey;
       })},
      {23078, "1 bit", kWidth, kHeight, 1,
       [](const Picture&, const Picture& out) {
         for (std::uint32_t w : out.words) EXPECT_TRUE(w == 0xFF000000u || w == 0xFFFFFFFFu) << w;
       }},
      {23082, "24 bits", kWidth, kHeight, 24,
       mapped([](const Picture& in, int x, int y) { return in.At(x, y) | 0xFF000000u; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic* part = BitmapPart();
    const Picture before = LibraryPicture(*part->GetLeadBitmap());
    const FRECT bounds = part->Actual;

    Run(c.command);
    CLeadBitmap* bitmap = part->GetLeadBitmap();
    ASSERT_NE(bitmap, nullptr);
    const Picture after = LibraryPicture(*bitmap);
    ASSERT_EQ(after.width, c.width);
    ASSERT_EQ(after.height, c.height);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), c.bits);
    c.expect(before, after);
    if (c.width != kWidth) {
      // A quarter turn exchanges the graphic's width and height.
      EXPECT_FLOAT_EQ(part->Actual.right - part->Actual.left, bounds.top - bounds.bottom);
      EXPECT_FLOAT_EQ(part->Actual.top - part->Actual.bottom, bounds.right - bounds.left);
    }

    history->Undo();
    ASSERT_NE(part->GetLeadBitmap(), nullptr);
    EXPECT_EQ(LibraryPicture(*part->GetLeadBitmap()), before);
    EXPECT_EQ(part->GetLeadBitmap()->GetBitsPerPixel(), 32);
    EXPECT_FLOAT_EQ(part->Actual.right - part->Actual.left, bounds.right - bounds.left);
    EXPECT_FLOAT_EQ(part->Actual.top - part->Actual.bottom, bounds.top - bounds.bottom);
    editor.DeleteAllData();
  }
}

TEST_F(ImageCommandsTest, CommandsAreGreyedAndDoNothingWithoutABitmapPart) {
  const UINT commands[] = {23068, 23069, 23071, 23072, 23074, 24169, 24170,
                           24177, 23078, 23079, 23080, 23081, 23082, 23182};
  CGraphic* square = Square("square");
  CGraphic* photo = BitmapPart();
  CCommandStates states;
  editor.CollectMenuStates(states);
  // With a bitmap part the entries are left as the menu has them: enabled.
  for (UINT id : commands) EXPECT_TRUE(!states.Find(id) || states.IsEnabled(id)) << id;

  editor.SelectGraphic(square);
  states.Clear();
  editor.CollectMenuStates(states);
  for (UINT id : commands) EXPECT_TRUE(states.Find(id) && !states.IsEnabled(id)) << id;
  const Picture before = LibraryPicture(*photo->GetLeadBitmap());
  for (UINT id : commands) Run(id);
  EXPECT_EQ(LibraryPicture(*photo->GetLeadBitmap()), before);
  EXPECT_EQ(square->GetLeadBitmap(), nullptr);
}

TEST_F(ImageCommandsTest, SurfacesFollowTheDrawingEngine) {
  CGraphic* part = BitmapPart();
  const Picture before = LibraryPicture(*part->GetLeadBitmap());
  const int mode = Globals.DrawingMode;
  {
    CRecordingDrawingEngine engine;
    ScopedRasterEngine raster(&engine);
    // The raster engine chosen: the bitmap's pixels are in its surface.
    ASSERT_TRUE(part->HasBitmapSurface());
    EXPECT_TRUE(part->NeedsTransparency(0));
    EXPECT_EQ(SurfacePicture(*part->GetLeadBitmap()->GetSurface()), before);

    // The commands work on the surface there, and undo too.
    Run(23071);
    const Picture mirrored = SurfacePicture(*part->GetLeadBitmap()->GetSurface());
    EXPECT_EQ(mirrored.At(0, 0), before.At(kWidth - 1, 0));
    EXPECT_EQ(mirrored.At(kWidth - 1, 0), kCorner);
    history->Undo();
    EXPECT_EQ(SurfacePicture(*part->GetLeadBitmap()->GetSurface()), before);

    // Another engine: the surface written back and deleted.
    Run(23074);
    SelectDrawingEngine(kPixelBufferDrawingMode, true);
    EXPECT_FALSE(part->HasBitmapSurface());
    const Picture inverted = LibraryPicture(*part->GetLeadBitmap());
    EXPECT_EQ(inverted.At(1, 1), before.At(1, 1) ^ 0x00FFFFFFu);
    EXPECT_EQ(inverted.At(0, 0), kCorner ^ 0x00FFFFFFu);

    SelectDrawingEngine(kRasterDrawingMode, true);
    EXPECT_TRUE(part->HasBitmapSurface());
  }
  // The raster engine taken away writes the surfaces back too.
  EXPECT_FALSE(part->HasBitmapSurface());
  EXPECT_EQ(LibraryPicture(*part->GetLeadBitmap()).At(1, 1), before.At(1, 1) ^ 0x00FFFFFFu);
  SelectDrawingEngine(mode, true);
}

// A bitmap imported while the raster engine draws gets its surface at its
// first draw; until then it is still a bitmap graphic, so the bitmap bar and
// the bitmap commands are offered for it at once.
TEST_F(ImageCommandsTest, ABitmapIsABitmapBeforeItsFirstDrawMakesItsSurface) {
  const int mode = Globals.DrawingMode;
  {
    CRecordingDrawingEngine engine;
    ScopedRasterEngine raster(&engine);
    CGraphic* part = BitmapPart();
    ASSERT_FALSE(part->HasBitmapSurface());
    EXPECT_TRUE(part->NeedsTransparency(0));
    CGraphic* square = Square("plain");
    EXPECT_FALSE(square->NeedsTransparency(0));
  }
  SelectDrawingEngine(mode, true);
}
