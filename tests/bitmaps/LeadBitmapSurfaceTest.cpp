// The two forms of a bitmap: the library form and its engine surfaces.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"

namespace fs = std::filesystem;

namespace {

// A surface of the size whose pixels are the words given row by row.
std::unique_ptr<COVBitmap> SurfaceOf(int width, int height,
                                     const std::vector<std::uint32_t>& words) {
  auto surface = std::make_unique<COVBitmap>();
  // EXPECT is used because an ASSERT cannot stand in a function that returns a value. The words
  // must hold at least width * height entries, since the loop copies whole rows without checking.
  EXPECT_TRUE(surface->Create(width, height, 0, nullptr));
  for (int y = 0; y < height; ++y)
    std::memcpy(surface->GetScanLine(y), words.data() + static_cast<std::size_t>(y) * width,
                static_cast<std::size_t>(width) * 4);
  // The words went straight into the rows, so the surface's alpha state has to be brought up to
  // date afterwards.
  surface->UpdateHasAlpha();
  return surface;
}

// The bytes are copied, so the result stays a snapshot of the surface when that is later changed,
// refilled or deleted.
std::vector<std::uint8_t> BytesOf(COVBitmap& surface) {
  return std::vector<std::uint8_t>(surface.GetBits(), surface.GetBits() + surface.GetBufferSize());
}

std::vector<std::uint32_t> RandomWords(std::size_t count, bool opaque) {
  // The fixed seed gives the same words in every run, so a failure can be repeated. Opaque words
  // have their alpha byte forced to 255; the others keep a random one.
  std::mt19937 random(7);
  std::vector<std::uint32_t> words(count);
  for (std::uint32_t& w : words) w = random() | (opaque ? 0xFF000000u : 0u);
  return words;
}

std::string TempPng(const char* name) {
  // The process id keeps test runs that go on at the same time from writing to the same file.
  return (fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".png"))
      .string();
}

}  // namespace

TEST(LeadBitmapSurfaceTest, SurfaceAnswersSizeAndDepthAfterTheLibraryDataIsFreed) {
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(3, 2, 24), LEAD_SUCCESS);
  ASSERT_EQ(bitmap.LoadSurface(true), LEAD_SUCCESS);
  EXPECT_FALSE(bitmap.Pixels().IsAllocated());
  // The library form has nothing left, so the size below has to come from the surface. Its rows
  // take 3 * 4 = 12 bytes, although the bitmap was created at 24 bits.
  EXPECT_EQ(bitmap.GetLibraryWidth(), 0);
  EXPECT_EQ(bitmap.GetWidth(), 3);
  EXPECT_EQ(bitmap.GetHeight(), 2);
  EXPECT_EQ(bitmap.GetBytesPerLine(), 12);
  EXPECT_EQ(bitmap.GetStorageBitsPerPixel(), 32);
  EXPECT_TRUE(bitmap.IsAllocated());
  // All alpha bytes 255: the bitmap reports 24 bits; one below: 32.
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
  EXPECT_FALSE(bitmap.HasTransparency());
  // The pixel is written directly, with no call to refresh the alpha state. The bitmap must still
  // notice the alpha of 0x80 in its very last pixel.
  bitmap.GetSurface()->GetPixelPtr(2, 1)[0] = 0x80102030u;
  EXPECT_TRUE(bitmap.HasTransparency());
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
  bitmap.MakeSurfaceOpaque();
  EXPECT_FALSE(bitmap.HasTransparency());
}

TEST(LeadBitmapSurfaceTest, ReleasingFlushKeepsThePreviewAndFreeDeletesAll) {
  CLeadBitmap bitmap;
  // The bitmap takes over the released pointers and deletes the surfaces itself, in FlushSurface
  // and Free.
  bitmap.SetSurface(
      SurfaceOf(2, 2, {0xFF0000FFu, 0xFF00FF00u, 0x80FF0000u, 0xFFFFFFFFu}).release());
  bitmap.SetBackupSurface(SurfaceOf(2, 2, std::vector<std::uint32_t>(4, 0xFF000000u)).release());
  bitmap.SetPreviewSurface(SurfaceOf(1, 1, {0xFF123456u}).release());
  // With all three surfaces set, editing goes to the backup while the preview is the active one.
  EXPECT_EQ(bitmap.GetEditSurface(), bitmap.GetBackupSurface());
  EXPECT_EQ(bitmap.GetActiveSurface(), bitmap.GetPreviewSurface());

  bitmap.FlushSurface(true);
  EXPECT_EQ(bitmap.GetSurface(), nullptr);
  EXPECT_EQ(bitmap.GetBackupSurface(), nullptr);
  ASSERT_NE(bitmap.GetPreviewSurface(), nullptr);
  EXPECT_TRUE(bitmap.GetPreviewSurface()->IsAllocated());
  // The library form holds the surface's pixels with their alpha.
  EXPECT_EQ(bitmap.GetWidth(), 2);
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
  // This is the third word given to the main surface. The backup was opaque black throughout, so
  // the flush must have read the main surface and not the backup.
  EXPECT_EQ(bitmap.GetPixel(0, 1), 0x80FF0000u);
  EXPECT_TRUE(bitmap.HasTransparency());

  // A backup without pixels is set beside the preview that survived the flush, so that Free has
  // both to delete.
  bitmap.SetBackupSurface(new COVBitmap);
  bitmap.Free();
  EXPECT_EQ(bitmap.GetPreviewSurface(), nullptr);
  EXPECT_EQ(bitmap.GetBackupSurface(), nullptr);
  EXPECT_FALSE(bitmap.IsAllocated());
}

TEST(LeadBitmapSurfaceTest, LoadSurfaceGivesTheSameColoursWhateverTheColourOrder) {
  // Pixel (0,0) red, (1,0) green with alpha 0x40 where the depth has alpha.
  struct Case {
    int bits;
    int order;
  };
  for (const Case c : {Case{24, IMAGE_ORDER_RGB}, Case{24, IMAGE_ORDER_BGR},
                       Case{32, IMAGE_ORDER_RGB}, Case{32, IMAGE_ORDER_BGR}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, order " << c.order);
    CLeadBitmap bitmap;
    ASSERT_EQ(bitmap.Create(2, 1, c.bits, c.order, IMAGE_TOP_LEFT, IMAGE_MEMORY_OWNED, nullptr, 0),
              LEAD_SUCCESS);
    EXPECT_EQ(bitmap.GetColorOrder(), c.order);
    const int n = c.bits / 8;
    // The length comes from the bitmap because a row may be padded: two pixels at 24 bits fill
    // only 6 bytes. Bytes beyond the pixels stay zero.
    std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.GetBytesPerLine()), 0);
    const unsigned char red[4] = {0xC0, 0x10, 0x20, 0xFF};  // as R, G, B, A
    const unsigned char green[4] = {0x05, 0xD0, 0x06, 0x40};
    for (int i = 0; i < 2; ++i) {
      const unsigned char* p = i == 0 ? red : green;
      unsigned char* out = row.data() + i * n;
      // Red and blue change places with the order, green stays in the middle. The first pixel is
      // stored as C0 10 20 in RGB order and as 20 10 C0 in BGR order.
      out[0] = c.order == IMAGE_ORDER_RGB ? p[0] : p[2];
      out[1] = p[1];
      out[2] = c.order == IMAGE_ORDER_RGB ? p[2] : p[0];
      if (n == 4) out[3] = p[3];
    }
    bitmap.PutRow(0, row.data(), row.size());
    ASSERT_EQ(bitmap.LoadSurface(false), LEAD_SUCCESS);
    const DWORD* pixels = bitmap.GetSurface()->GetScanLine(0);
    // Both orders must end as the same word, with alpha on top and blue lowest. At 24 bits there
    // is no alpha to read, so the second pixel gets 0xFF in place of 0x40.
    EXPECT_EQ(pixels[0], 0xFFC01020u);
    EXPECT_EQ(pixels[1], c.bits == 32 ? 0x4005D006u : 0xFF05D006u);
    EXPECT_FALSE(bitmap.GetSurface()->IsStale());
  }
}

TEST(LeadBitmapSurfaceTest, HasContentIsFalseForEmptyAndThePoolPlaceholder) {
  CBitmapPool pool;
  CLeadBitmap* placeholder = pool.NewBitmap();
  EXPECT_FALSE(placeholder->HasContent());
  CLeadBitmap empty;
  EXPECT_FALSE(empty.HasContent());
  CLeadBitmap wide;
  // No pixel is written: a created bitmap of this size already counts as content.
  wide.Create(2, 1, 32);
  EXPECT_TRUE(wide.HasContent());
}

TEST(LeadBitmapSurfaceTest, ResetAlphaMakesEveryPixelOpaqueAndKeepsItsColour) {
  // An odd width, so that rows of the 8-bit alpha mask are padded.
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(5, 3, 32), LEAD_SUCCESS);
  // The alpha runs from 0 at (0, 0) to 162 at (4, 2), and the largest colour is 0x50A0F0, so no
  // channel overflows. Pixel (1, 2) starts as 0x2A204060 and must end as 0xFF204060.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      bitmap.SetPixel(x, y, static_cast<unsigned>(x * 40 + y) << 24 | 0x00102030u * (x + 1));
  ASSERT_EQ(bitmap.ResetAlpha(), LEAD_SUCCESS);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(bitmap.GetPixel(x, y), 0xFF000000u | 0x00102030u * (x + 1)) << x << "," << y;
}

TEST(LeadBitmapSurfaceTest, FlushSurfaceThenLoadSurfaceRestoresEveryByte) {
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "with alpha");
    CLeadBitmap bitmap;
    bitmap.SetSurface(SurfaceOf(5, 3, RandomWords(15, opaque)).release());
    const std::vector<std::uint8_t> before = BytesOf(*bitmap.GetSurface());
    // With false the surface stays after its pixels are written to the library form. The load
    // below then fills it from there, so equal bytes at the end show that the library form kept
    // colour and alpha alike.
    bitmap.FlushSurface(false);
    ASSERT_NE(bitmap.GetSurface(), nullptr);
    EXPECT_EQ(BytesOf(*bitmap.GetSurface()), before);
    ASSERT_EQ(bitmap.LoadSurface(true), LEAD_SUCCESS);
    EXPECT_EQ(BytesOf(*bitmap.GetSurface()), before);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), opaque ? 24 : 32);
  }
}

TEST(LeadBitmapSurfaceTest, CopyReportsTheSourcesSizeAndDepth) {
  CLeadBitmap source;
  source.Create(4, 4, 24);
  source.LoadSurface(false);
  CLeadBitmap target;
  // The target starts with surfaces of another size and with alpha 0x10. If the old one were still
  // consulted, the copy would report 1 x 1 and 32 bits.
  target.SetSurface(SurfaceOf(1, 1, {0x10000000u}).release());
  target.SetBackupSurface(SurfaceOf(1, 1, {0x10000000u}).release());
  ASSERT_EQ(target.CopyFrom(source), LEAD_SUCCESS);
  EXPECT_EQ(target.GetWidth(), 4);
  EXPECT_EQ(target.GetBitsPerPixel(), 24);
  // The source has no backup: the target's goes too.
  EXPECT_EQ(target.GetBackupSurface(), nullptr);
  EXPECT_EQ(target.GetActiveSurface(), target.GetSurface());
  // The copy needs a surface of its own: each bitmap deletes the surface it holds, so a shared one
  // would be deleted twice.
  ASSERT_NE(target.GetSurface(), source.GetSurface());
  EXPECT_EQ(BytesOf(*target.GetSurface()), BytesOf(*source.GetSurface()));
}

TEST(LeadBitmapSurfaceTest, AttachedLibraryFormEditsTheSurfacesPixels) {
  auto surface = SurfaceOf(2, 2, std::vector<std::uint32_t>(4, 0xFF000000u));
  CLeadBitmap bitmap;
  // The library form now works on the surface's own memory, so the surface has to outlive the
  // attachment. No flush or load is needed to see a change on the other side.
  ASSERT_EQ(bitmap.AttachSurfacePixels(*surface), LEAD_SUCCESS);
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
  const unsigned char row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  bitmap.PutRow(1, row, sizeof row);
  // The bytes 1, 2, 3, 4 lie in memory lowest first, so as one word they read 0x04030201.
  EXPECT_EQ(surface->GetScanLine(1)[0], 0x04030201u);
  // A copy owns its pixels: changing the surface leaves it as it was.
  CLeadBitmap copy;
  copy.CopyFrom(bitmap);
  // Free must end the attachment without releasing the pixels, which belong to the surface: the
  // next line still writes to them.
  bitmap.Free();
  surface->GetScanLine(1)[0] = 0;
  EXPECT_EQ(copy.GetPixel(0, 1), 0x04030201u);
}

TEST(LeadBitmapSurfaceTest, EncryptionRestoresOnlyAtTheSameLevel) {
  const std::vector<std::uint32_t> words = RandomWords(2500, false);
  struct Case {
    int encrypt;
    int decrypt;
    bool restored;
  };
  // Equal levels restore the bytes and 3 against 2 does not. Level 0 leaves the buffer as it is in
  // both directions.
  for (const Case c : {Case{3, 3, true}, Case{3, 2, false}, Case{1, 1, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.encrypt << " / " << c.decrypt);
    CLeadBitmap bitmap;
    bitmap.SetSurface(SurfaceOf(50, 50, words).release());
    // The snapshot has to be taken first, because the buffer is encrypted in place.
    const std::vector<std::uint8_t> before = BytesOf(*bitmap.GetSurface());
    COVBitmap& surface = *bitmap.GetSurface();
    CryptPixelBuffer(surface.GetBits(), surface.GetBufferSize(), c.encrypt, true);
    EXPECT_EQ(BytesOf(*bitmap.GetSurface()) == before, c.encrypt == 0);
    bitmap.DecryptSurface(c.decrypt);
    EXPECT_EQ(BytesOf(*bitmap.GetSurface()) == before, c.restored);
  }
}

TEST(OVBitmapTest, SaveToFileWritesTheSurfaceThroughTheRowFeed) {
  // 40 rows: the feed runs in several bands.
  std::vector<std::uint32_t> words = RandomWords(7 * 40, false);
  words[0] = 0x00FFFFFFu;  // transparent white
  words[1] = 0xFF336699u;  // opaque
  auto surface = SurfaceOf(7, 40, words);
  for (const bool premultiply : {false, true}) {
    SCOPED_TRACE(premultiply ? "premultiplied" : "straight");
    const std::string path = TempPng("ovbitmap-save");
    ASSERT_EQ(surface->SaveToFile(path, IMAGE_FORMAT_PNG, 32, 0, premultiply), IMAGE_SUCCESS);
    // Read back through the image readers of the imaging layer.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The stream is closed before the file is removed, as some systems refuse to delete an open
    // file.
    in.close();
    fs::remove(path);
    ImageBitmap image;
    ASSERT_TRUE(LoadImageBitmapBytes(bytes.str(), image));
    ASSERT_EQ(image.Width(), 7);
    ASSERT_EQ(image.Height(), 40);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 7; ++x) {
        const std::uint32_t want = words[static_cast<std::size_t>(y) * 7 + x];
        const std::uint32_t got = image.GetPixel(x, y);
        if (!premultiply) {
          // PNG is lossless, so straight pixels must come back exactly, even the colour under a
          // fully transparent pixel.
          ASSERT_EQ(got, want) << x << "," << y;
          continue;
        }
        const unsigned a = want >> 24;
        ASSERT_EQ(got >> 24, a);
        // A premultiplied channel cannot exceed its alpha. Only this bound is checked, so that the
        // test does not depend on how the product is rounded.
        for (const int shift : {16, 8, 0}) ASSERT_LE((got >> shift) & 0xFFu, a) << x << "," << y;
      }
    }
    if (premultiply) {
      // At the two ends rounding plays no part: alpha 0 wipes the white to 0, and alpha 255 leaves
      // the colour unchanged.
      EXPECT_EQ(image.GetPixel(0, 0), 0u);
      EXPECT_EQ(image.GetPixel(1, 0), 0xFF336699u);
    }
  }
}

TEST(OVBitmapTest, EscapeDuringTheFeedStopsTheSave) {
  auto surface = SurfaceOf(4, 64, RandomWords(4 * 64, true));
  const std::string path = TempPng("ovbitmap-escape");
  // The interrupted state outlives a single save, so it is cleared before the first save and again
  // before the second; otherwise an old value could decide the checks.
  ClearSaveInterrupted();
  // The key is already waiting in the queue when the save starts, so the feed finds it without any
  // timing or second thread.
  PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(surface->SaveToFile(path, IMAGE_FORMAT_PNG, 24, 0, false), IMAGE_ERROR_USER_ABORT);
  EXPECT_TRUE(WasSaveInterrupted());
  // An aborted save must not leave a partly written file behind.
  EXPECT_FALSE(fs::exists(path));
  ClearSaveInterrupted();
  // Without a key the same save goes through.
  EXPECT_EQ(surface->SaveToFile(path, IMAGE_FORMAT_PNG, 24, 0, false), IMAGE_SUCCESS);
  EXPECT_FALSE(WasSaveInterrupted());
  fs::remove(path);
}
