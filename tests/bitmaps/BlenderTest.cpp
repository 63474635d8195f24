// Where a blend record's bitmap lands on the editor's window, and the
// bitmap the record owns.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/TiffFile.h"
#include "tests/graphics/MappingHost.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

// 10 pixels a unit; the world starts half a pixel early, so that layout
// points on whole tenths land inside their pixel despite float rounding.
MappingHost& Host() {
  static MappingHost host(-0.05f, -0.05f, 9.95f, 9.95f, 100, 100);
  return host;
}

// A part of base size 4 x 2 at the origin and rotation given.
void MakePart(CGraphic& part, float x, float y, float rotation) {
  part.Editor = &Host();
  part.AddRectLoop(0, 2, 4, 0);
  part.RecalcBoundsAndOrigin(0, 0, nullptr);
  part.Org = FPOINT(x, y);
  part.Rotation = rotation;
}

TEST(BlenderDeviceRect, AllZeroWithoutABitmapWithPixels) {
  CGraphic part;
  MakePart(part, 1, 1, 0);
  EXPECT_TRUE(SameRect(part.Blender->CalcBitmapDeviceRect(), RECT{0, 0, 0, 0}));
  CLeadBitmap empty;
  EXPECT_TRUE(SameRect(part.Blender->CalcBitmapDeviceRect(&empty), RECT{0, 0, 0, 0}));
  // A record of no graphic places nothing.
  CBlender loose;
  CLeadBitmap pixels;
  ASSERT_EQ(pixels.Create(4, 2, 8), LEAD_SUCCESS);
  EXPECT_TRUE(SameRect(loose.CalcBitmapDeviceRect(&pixels), RECT{0, 0, 0, 0}));
}

TEST(BlenderDeviceRect, FitsTheBitmapToThePartsBounds) {
  const float quarter = static_cast<float>(kPi / 2);
  struct Case {
    const char* what;
    FPOINT origin;
    float rotation;
    int width, height;  // of the bitmap
    float padding, imageScale;
    FPOINT shift;
    RECT expected;
  };
  // The plain part lies over the pixels (10, 70) to (50, 90); the turned
  // ones over the same box or its quarter-turned twin.
  const Case cases[] = {
      {"plain, same ratio", {1, 1}, 0, 200, 100, 1.5f, 1, {0, 0}, {10, 70, 70, 100}},
      {"plain, wider bitmap", {1, 1}, 0, 400, 100, 1.5f, 1, {0, 0}, {10, 70, 130, 100}},
      {"padding and image scale", {1, 1}, 0, 200, 100, 1.5f, 2, {0, 0}, {10, 70, 130, 130}},
      {"plain, shifted", {1, 1}, 0, 200, 100, 1, 1, {1, 0.5f}, {20, 75, 60, 95}},
      {"quarter turn", {5, 1}, quarter, 200, 100, 1.5f, 1, {0, 0}, {30, 30, 60, 90}},
      {"quarter turn, taller bitmap",
       {5, 1},
       quarter,
       100,
       200,
       1.5f,
       1,
       {0, 0},
       {30, 30, 150, 90}},
      {"quarter turn, shifted", {5, 1}, quarter, 200, 100, 1.5f, 1, {1, 0.5f}, {35, 20, 65, 80}},
      {"half turn", {5, 3}, 2 * quarter, 200, 100, 1.5f, 1, {0, 0}, {-10, 60, 50, 90}},
      {"three quarters", {1, 5}, 3 * quarter, 200, 100, 1.5f, 1, {0, 0}, {0, 50, 30, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic part;
    MakePart(part, c.origin.x, c.origin.y, c.rotation);
    part.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(part.Blender->Bitmap->Create(c.width, c.height, 24), LEAD_SUCCESS);
    part.Blender->PhotomaskPadding = c.padding;
    part.Blender->ImageScale = c.imageScale;
    part.Blender->ImageOffset = c.shift;
    const RECT r = part.Blender->CalcBitmapDeviceRect();
    EXPECT_TRUE(SameRect(r, c.expected)) << Text(r) << " against " << Text(c.expected);
  }
}

TEST(BlenderDeviceRect, PaddingComesFromTheSetting) {
  CBlender blender;
  EXPECT_FLOAT_EQ(blender.PhotomaskPadding, 1.01f);
}

TEST(LeadBitmap, HoldsPixelsOfASizeAndDepth) {
  CLeadBitmap bitmap;
  EXPECT_FALSE(bitmap.IsAllocated());
  EXPECT_EQ(bitmap.GetWidth(), 0);
  for (int depth : {1, 8, 24, 32}) {
    SCOPED_TRACE(depth);
    ASSERT_EQ(bitmap.Create(7, 3, depth), LEAD_SUCCESS);
    EXPECT_TRUE(bitmap.IsAllocated());
    EXPECT_EQ(bitmap.GetWidth(), 7);
    EXPECT_EQ(bitmap.GetHeight(), 3);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), depth);
  }
  for (auto bad : {std::array<int, 3>{0, 3, 24}, {7, -1, 24}, {7, 3, 16}}) {
    EXPECT_NE(bitmap.Create(bad[0], bad[1], bad[2]), LEAD_SUCCESS);
    EXPECT_FALSE(bitmap.IsAllocated());
  }
  ASSERT_EQ(bitmap.Create(5, 5, 32), LEAD_SUCCESS);
  CLeadBitmap copy;
  EXPECT_EQ(copy.CopyFrom(bitmap), LEAD_SUCCESS);
  bitmap.Free();
  EXPECT_FALSE(bitmap.IsAllocated());
  EXPECT_EQ(copy.GetWidth(), 5);
  EXPECT_EQ(copy.GetBitsPerPixel(), 32);
}

// The active store's TIFF companion of a blend bitmap: the pixels and their
// alpha come back from the file; an unchanged bitmap whose file exists is
// not written again; a damaged file is refused and leaves the pixels; a
// failed save keeps the file that was there and says why.
TEST(BlenderStateFile, TheBitmapGoesToItsCompanionFileAndComesBack) {
  namespace fs = std::filesystem;
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  const fs::path folder = fs::temp_directory_path() / "blender-state-file";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "1000-1.tif").string();

  CBlender blender;
  blender.Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(blender.Bitmap->Create(5, 3, 32), LEAD_SUCCESS);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      blender.Bitmap->SetPixel(x, y,
                               (static_cast<unsigned>(40 * x + 20 * y) << 24) |
                                   (static_cast<unsigned>(x * 50) << 16) |
                                   (static_cast<unsigned>(y * 80) << 8) | 0x7Fu);
  ASSERT_TRUE(blender.SaveBitmapToAS(path.c_str()));
  EXPECT_FALSE(blender.Bitmap->Modified);
  CLeadBitmap read;
  std::string error;
  ASSERT_EQ(read.LoadTiff(path, &error), LEAD_SUCCESS) << error;
  ASSERT_EQ(read.GetWidth(), 5);
  ASSERT_EQ(read.GetHeight(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(read.GetPixel(x, y), blender.Bitmap->GetPixel(x, y)) << x << "," << y;

  // Unchanged and present: not written again.
  const auto stamp = fs::last_write_time(path);
  fs::last_write_time(path, stamp - std::chrono::hours(1));
  ASSERT_TRUE(blender.SaveBitmapToAS(path.c_str()));
  EXPECT_EQ(fs::last_write_time(path), stamp - std::chrono::hours(1));

  // A damaged file is refused; the bitmap it was to replace stays.
  const std::string damaged = (folder / "damaged.tif").string();
  std::ofstream(damaged, std::ios::binary) << "II*\0garbage";
  EXPECT_NE(read.LoadTiff(damaged, &error), LEAD_SUCCESS);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(read.GetWidth(), 5);
  EXPECT_EQ(read.GetPixel(4, 2), blender.Bitmap->GetPixel(4, 2));

  // A save that cannot be made keeps the file and warns.
  blender.Bitmap->SetPixel(0, 0, 0xFF000000u);
  const std::string blocked = (folder / "blocked.tif").string();
  fs::create_directories(blocked + ".tmp");  // the temporary file cannot be made
  EXPECT_FALSE(blender.SaveBitmapToAS(blocked.c_str()));
  EXPECT_FALSE(fs::exists(blocked));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_TRUE(blender.Bitmap->Modified) << "still to be saved";
  MessageBoxScript::Clear();
  fs::remove_all(folder);
}

}  // namespace
