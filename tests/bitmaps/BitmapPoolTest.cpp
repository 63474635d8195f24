// Leases of the bitmap pool and the background surface flusher.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/GraphicSurface.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/SurfaceFlusher.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/ScopedGlobal.h"

namespace fs = std::filesystem;

TEST(BitmapPoolTest, CountsRunUpAndDownAndTheLastReleaseFrees) {
  CBitmapPool pool;
  CLeadBitmap* bitmap = pool.NewBitmap();
  CLeadBitmap* other = pool.NewBitmap();
  EXPECT_EQ(pool.GetRefCount(bitmap), 1);
  const std::vector<int> expected = {2, 3, 2, 1, 0, -1};
  std::vector<int> got;
  got.push_back(pool.AddRef(bitmap));
  got.push_back(pool.AddRef(bitmap));
  for (int i = 0; i < 4; ++i) got.push_back(pool.Release(bitmap));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(pool.GetRefCount(bitmap), -1);
  EXPECT_EQ(pool.AddRef(bitmap), 0);
  // Freed once, kept at its address, gone from the leases.
  EXPECT_EQ(std::count(pool.Removed().begin(), pool.Removed().end(), bitmap), 1);
  EXPECT_FALSE(bitmap->IsAllocated());
  ASSERT_EQ(pool.Leases().size(), 1u);
  EXPECT_EQ(pool.Leases()[0].bitmap, other);
  EXPECT_EQ(pool.IndexOf(other), 0);
  CLeadBitmap loose;
  EXPECT_EQ(pool.Release(&loose), -1);
}

TEST(BitmapPoolTest, SurfaceBitmapsAndDuplicates) {
  ScopedGlobal engine(Globals.NextGenerationEngine, 1);
  CBitmapPool pool;
  CLeadBitmap* empty = pool.NewSurfaceBitmap(0, 5);
  ASSERT_NE(empty->GetSurface(), nullptr);
  EXPECT_FALSE(empty->GetSurface()->IsAllocated());
  EXPECT_FALSE(empty->IsAllocated());
  CLeadBitmap* sized = pool.NewSurfaceBitmap(3, 2);
  ASSERT_NE(sized->GetSurface(), nullptr);
  EXPECT_TRUE(sized->GetSurface()->IsAllocated());
  EXPECT_EQ(sized->GetWidth(), 3);
  EXPECT_EQ(sized->GetHeight(), 2);
  EXPECT_EQ(sized->GetLibraryWidth(), 1);
  EXPECT_EQ(sized->GetSurface()->IsTopDown(), true);

  CLeadBitmap* copy = pool.Duplicate(sized);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetWidth(), 3);
  EXPECT_EQ(pool.Release(empty), 0);
  EXPECT_EQ(pool.TotalRefCount(), 2);
}

namespace {

// Flushing on, the scratch files in a folder of the test's own.
class SurfaceFlusherTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lumaform-flush-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    savedScratch_ = Globals.ScratchPath;
    Globals.ScratchPath = folder_.string();
  }
  void TearDown() override {
    Globals.ScratchPath = savedScratch_;
    fs::remove_all(folder_);
  }

  int FilesInFolder() const {
    return static_cast<int>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  static std::unique_ptr<COVBitmap> Surface() {
    auto surface = std::make_unique<COVBitmap>();
    surface->Create(64, 32, 0, nullptr);
    BYTE* bits = surface->GetBits();
    for (std::size_t i = 0; i < surface->GetBufferSize(); ++i)
      bits[i] = static_cast<BYTE>(i * 7 + i / 256);
    return surface;
  }
  static std::vector<BYTE> Bytes(CDIBRenderSurface& surface) {
    BYTE* bits = surface.GetBits();
    return std::vector<BYTE>(bits, bits + surface.GetBufferSize());
  }

  ScopedGlobal flushing_{Globals.FlushBitmapsToDisk, 1};
  fs::path folder_;
  decltype(Globals.ScratchPath) savedScratch_;
};

}  // namespace

TEST_F(SurfaceFlusherTest, WrittenPixelsLeaveMemoryAndComeBackExactly) {
  auto surface = Surface();
  const std::vector<BYTE> before = Bytes(*surface);
  CSurfaceFlusher flusher;
  flusher.Start();
  ASSERT_TRUE(flusher.QueueSurface(surface.get()));
  flusher.WaitUntilIdle();
  EXPECT_EQ(flusher.GetWrittenCount(), 1);
  EXPECT_TRUE(surface->IsFlushed());
  EXPECT_TRUE(surface->IsAllocated());
  ASSERT_EQ(FilesInFolder(), 1);
  // The file holds the pixels encrypted, not as they are.
  const fs::path file = fs::directory_iterator(folder_)->path();
  EXPECT_EQ(fs::file_size(file), before.size());
  EXPECT_EQ(file.filename().string().rfind("pix", 0), 0u);
  EXPECT_EQ(Bytes(*surface), before);
  EXPECT_FALSE(surface->IsFlushed());
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(SurfaceFlusherTest, QueuedSurfaceFreedOrUsedBeforeTheWorkerIsNotWritten) {
  CSurfaceFlusher flusher;  // not started yet: the queue waits
  auto freed = Surface();
  auto used = Surface();
  const std::vector<BYTE> before = Bytes(*used);
  ASSERT_TRUE(flusher.QueueSurface(freed.get()));
  ASSERT_TRUE(flusher.QueueSurface(used.get()));
  freed->Free();
  EXPECT_EQ(Bytes(*used), before);
  flusher.Start();
  flusher.WaitUntilIdle();
  EXPECT_EQ(flusher.GetWrittenCount(), 0);
  EXPECT_EQ(flusher.GetDroppedCount(), 2);
  EXPECT_EQ(FilesInFolder(), 0);
  EXPECT_FALSE(freed->IsAllocated());
  EXPECT_EQ(Bytes(*used), before);
}

TEST_F(SurfaceFlusherTest, UnwritablePixelsStayInMemory) {
  auto surface = Surface();
  const std::vector<BYTE> before = Bytes(*surface);
  std::shared_ptr<CSurfaceFlushTicket> ticket = surface->HandOverPixels();
  ASSERT_NE(ticket, nullptr);
  fs::remove(ticket->file);
  ticket->file = (folder_ / "missing" / "pix").string();
  std::string error;
  EXPECT_FALSE(WriteFlushTicket(*ticket, &error));
  EXPECT_NE(error.find("Cannot open file to flush bitmap"), std::string::npos);
  EXPECT_EQ(ticket->pixels, before);
  EXPECT_EQ(Bytes(*surface), before);
}

TEST_F(SurfaceFlusherTest, GraphicsBitmapSurfaceIsQueuedOnlyWithFlushingOn) {
  CGraphic part;
  part.Blender->Bitmap = CBitmapPool::Get().NewSurfaceBitmap(16, 16);
  COVBitmap* surface = part.Blender->Bitmap->GetSurface();
  {
    ScopedGlobal off(Globals.FlushBitmapsToDisk, 0);
    EXPECT_FALSE(CSurfaceFlusher::Get().Queue(&part));
    EXPECT_EQ(surface->HandOverPixels(), nullptr);
    EXPECT_FALSE(surface->IsFlushed());
  }
  std::shared_ptr<CSurfaceFlushTicket> ticket = surface->HandOverPixels();
  ASSERT_NE(ticket, nullptr);
  EXPECT_TRUE(WriteFlushTicket(*ticket));
  EXPECT_TRUE(surface->IsFlushed());
  EXPECT_EQ(FilesInFolder(), 1);
  // The written pixels are read back on the next pixel access.
  EXPECT_NE(surface->GetScanLine(0), nullptr);
  EXPECT_EQ(FilesInFolder(), 0);
  CGraphic plain;
  EXPECT_FALSE(CSurfaceFlusher::Get().Queue(&plain));
}

TEST(GraphicSurfaceTest, FlushGraphicSurfaceRefreshesTheBitmapAndItsMask) {
  CGraphic part;
  part.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  part.Blender->m_InvAlpha.Valid = 1;
  COVBitmap surface;
  surface.Create(2, 1, 0, nullptr);
  surface.GetScanLine(0)[0] = 0x80112233u;
  surface.GetScanLine(0)[1] = 0xFF445566u;
  FlushGraphicSurface(&surface, &part, false);
  CLeadBitmap* bitmap = part.Blender->Bitmap;
  EXPECT_EQ(part.Blender->m_InvAlpha.Valid, 0);
  EXPECT_EQ(bitmap->GetSurface(), nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 2);
  EXPECT_EQ(bitmap->GetPixel(0, 0), 0x80112233u);
  FlushGraphicSurface(&surface, &part, true);
  ASSERT_NE(bitmap->GetSurface(), nullptr);
  EXPECT_EQ(bitmap->GetSurface()->GetScanLine(0)[1], 0xFF445566u);
}
