// The imaging layer's bitmap: headers, perspectives and the status callback.
#include "platform/gdi/ImageBitmap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/ImageFiles.h"

namespace fs = std::filesystem;

TEST(ImageBitmapTest, HeaderAndBottomLeftRows) {
  ImageBitmap header;
  EXPECT_EQ(header.Initialize(5, 3, 24), IMAGE_SUCCESS);
  EXPECT_FALSE(header.IsAllocated());
  EXPECT_EQ(header.Width(), 5);
  EXPECT_EQ(header.BitsPerPixel(), 24);
  EXPECT_EQ(header.GetBytesPerLine(), 16);  // 15 bytes aligned to 4
  EXPECT_EQ(header.Initialize(0, 3, 24), IMAGE_ERROR_INV_PARAMETER);

  // Memory row 0 of a bottom-left bitmap is the image's bottom row.
  ImageBitmap rows;
  ASSERT_EQ(
      rows.Create(1, 2, 32, IMAGE_ORDER_BGR, IMAGE_BOTTOM_LEFT, IMAGE_MEMORY_OWNED, nullptr, 0),
      IMAGE_SUCCESS);
  const unsigned char bottom[4] = {0, 0, 255, 255};  // red
  rows.PutRow(0, bottom, 4);
  EXPECT_EQ(rows.GetPixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(rows.ChangeViewPerspective(IMAGE_TOP_LEFT), IMAGE_SUCCESS);
  EXPECT_EQ(rows.GetPixel(0, 1), 0xFFFF0000u);
  unsigned char row[4] = {};
  rows.GetRow(1, row, 4);
  EXPECT_EQ(row[2], 255);
  EXPECT_EQ(rows.GetRow(2, row, 4), IMAGE_ERROR_INV_PARAMETER);
  // The caller's memory must hold every row.
  std::vector<unsigned char> small(4);
  EXPECT_EQ(rows.Create(1, 2, 32, IMAGE_ORDER_BGR, IMAGE_TOP_LEFT, IMAGE_MEMORY_USER, small.data(),
                        small.size()),
            IMAGE_ERROR_INV_PARAMETER);
}

TEST(ImageBitmapTest, StatusCallbackStopsLongOperations) {
  std::vector<int> heard;
  int answer = 1;
  ImageBitmap bitmap;
  bitmap.SetStatusCallback([&](int percent) {
    heard.push_back(percent);
    return answer;
  });
  bitmap.Allocate(4, 4, 24);
  EXPECT_EQ(bitmap.ColorRes(32), IMAGE_SUCCESS);
  EXPECT_EQ(heard, (std::vector<int>{0, 100}));
  answer = 0;
  EXPECT_EQ(bitmap.ColorRes(24), IMAGE_ERROR_USER_ABORT);
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);

  // The row-fed save hears the share of rows fed; a stop leaves no file.
  ImageBitmap header;
  header.Initialize(2, 40, 32);
  heard.clear();
  answer = 1;
  header.SetStatusCallback([&](int percent) {
    heard.push_back(percent);
    return percent < 50 ? answer : 0;
  });
  const std::string path =
      (fs::temp_directory_path() / ("rowfeed-" + std::to_string(::getpid()) + ".png")).string();
  int fed = 0;
  const ImageRowFeed feed = [&](unsigned char* buffer, int, int count) {
    std::fill(buffer, buffer + 8 * count, 0x7F);
    fed += count;
    return 1;
  };
  EXPECT_EQ(SaveImageFileWithRowFeed(path, header, IMAGE_FORMAT_PNG, 32, 0, feed),
            IMAGE_ERROR_USER_ABORT);
  EXPECT_EQ(heard, (std::vector<int>{40, 80}));
  EXPECT_FALSE(fs::exists(path));
  header.SetStatusCallback(nullptr);
  EXPECT_EQ(SaveImageFileWithRowFeed(path, header, IMAGE_FORMAT_PNG, 32, 0, feed), IMAGE_SUCCESS);
  EXPECT_TRUE(fs::exists(path));
  fs::remove(path);
}
