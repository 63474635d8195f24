// The browser's thumbnail cache file: its header and version rule, entries
// laid out byte by byte and found again after a reopen by name (any letter
// case) and exact time stamp, images read back pixel for pixel, and a
// damaged file read up to the damage.
#include "bitmaps/ThumbnailCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/FileBytes.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A 6 x 4 picture with a different colour in each pixel.
void Picture(CLeadBitmap& bitmap) {
  ASSERT_EQ(bitmap.Create(6, 4, 24), LEAD_SUCCESS);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      bitmap.SetPixel(x, y,
                      0xFF000000u | static_cast<unsigned>(x * 40) << 16 |
                          static_cast<unsigned>(y * 60) << 8 | 0x33u);
}

class ThumbnailCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = TempPath(std::string("cache-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".DAT");
    std::filesystem::remove(path_);
    cache_.SetPath(path_);
  }
  std::string path_;
  CThumbnailCache cache_;
};

TEST_F(ThumbnailCacheTest, AMissingEmptyOrOlderFileStartsWithTheHeader) {
  const std::string header = Bytes({0x65, 0, 0, 0});
  ASSERT_TRUE(cache_.Open());
  cache_.Close();
  EXPECT_EQ(ReadBytes(path_), header);
  for (const std::string& before : {std::string(), Bytes({100, 0, 0, 0, 5, 0, 'a'})}) {
    WriteTemp(std::filesystem::path(path_).filename().string(), before);
    ASSERT_TRUE(cache_.Open());
    EXPECT_EQ(cache_.GetCount(), 0u);
    EXPECT_EQ(cache_.GetVersion(), 101);
    cache_.Close();
    EXPECT_EQ(ReadBytes(path_), header);
  }
}

TEST_F(ThumbnailCacheTest, AnAddedEntryIsFoundAfterAReopenWithItsPicture) {
  const std::string source = WriteTemp("a.bmp", std::string(1234, 'x'));
  CLeadBitmap picture;
  ASSERT_NO_FATAL_FAILURE(Picture(picture));
  ASSERT_TRUE(cache_.Open());
  const std::uint64_t stamp = 0x0123456789ABCDEFull;
  EXPECT_TRUE(cache_.AddFromBitmap(source, picture, 6, 4, stamp));
  const std::size_t length = ReadBytes(path_).size();
  // The same name and time stamp again writes nothing.
  EXPECT_TRUE(cache_.AddFromBitmap(source, picture, 6, 4, stamp));
  EXPECT_EQ(ReadBytes(path_).size(), length);
  cache_.Close();

  const std::string file = ReadBytes(path_);
  const std::size_t n = file.size() - 4 - 2 - source.size() - 24;
  ASSERT_GT(file.size(), 4 + 2 + source.size() + 24);
  EXPECT_EQ(static_cast<unsigned char>(file[4]) | static_cast<unsigned char>(file[5]) << 8,
            static_cast<int>(source.size()));
  EXPECT_EQ(file.substr(6, source.size()), source);
  const std::size_t at = 6 + source.size();
  auto le32 = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(file[i]) |
                                      static_cast<unsigned char>(file[i + 1]) << 8 |
                                      static_cast<unsigned char>(file[i + 2]) << 16 |
                                      static_cast<unsigned char>(file[i + 3]) << 24);
  };
  EXPECT_EQ(le32(at), n);                // image length
  EXPECT_EQ(le32(at + 4), 0x89ABCDEFu);  // time stamp, low half first
  EXPECT_EQ(le32(at + 8), 0x01234567u);
  EXPECT_EQ(le32(at + 12), 1234u);  // source size
  EXPECT_EQ(le32(at + 16), 0u);     // reserved

  ASSERT_TRUE(cache_.Open());
  ASSERT_EQ(cache_.GetCount(), 1u);
  std::string upper = source;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(cache_.Find(upper, stamp), nullptr);
  EXPECT_EQ(cache_.Find(source, stamp + 1), nullptr);
  CLeadBitmap back;
  ASSERT_TRUE(cache_.GetFromCache(upper, stamp, back));
  ASSERT_EQ(back.GetWidth(), 6);
  ASSERT_EQ(back.GetHeight(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(back.GetPixel(x, y) & 0xFFFFFFu, picture.GetPixel(x, y) & 0xFFFFFFu)
          << x << "," << y;
  EXPECT_FALSE(cache_.GetFromCache(source, stamp + 1, back));
}

// An entry whose lengths do not fit the file ends the list there; the
// entries before it stay.
TEST_F(ThumbnailCacheTest, ADamagedEntryEndsTheList) {
  CLeadBitmap picture;
  ASSERT_NO_FATAL_FAILURE(Picture(picture));
  ASSERT_TRUE(cache_.Open());
  cache_.AddFromBitmap("C:\\Pics\\a.bmp", picture, 6, 4, 7);
  cache_.Close();
  const std::string good = ReadBytes(path_);
  const std::string name(300, 'n');
  for (const std::string& tail :
       {Bytes({0x2C, 0x01}) + name,                                       // name too long
        Bytes({1, 0, 'b', 0xFF, 0xFF, 0xFF, 0x7F}) + std::string(20, 0),  // image past the end
        Bytes({1, 0, 'b', 0xFE, 0xFF, 0xFF, 0xFF}) + std::string(24, 0),  // negative length
        Bytes({1, 0})}) {
    WriteTemp(std::filesystem::path(path_).filename().string(), good + tail);
    ASSERT_TRUE(cache_.Open());
    EXPECT_EQ(cache_.GetCount(), 1u);
    CLeadBitmap back;
    EXPECT_TRUE(cache_.GetFromCache("c:\\pics\\A.BMP", 7, back));
    EXPECT_EQ(back.GetWidth(), 6);
    cache_.Close();
  }
}

// Bytes that are no image leave the entry loaded with an empty picture.
TEST_F(ThumbnailCacheTest, AnImageThatCannotBeDecodedIsEmpty) {
  const std::string file = Bytes({0x65, 0, 0, 0, 1, 0, 'z', 4, 0, 0, 0, 9, 0, 0,   0,   0,   0,  0,
                                  0,    0, 0, 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 'j', 'u', 'n', 'k'});
  WriteTemp(std::filesystem::path(path_).filename().string(), file);
  ASSERT_TRUE(cache_.Open());
  ASSERT_EQ(cache_.GetCount(), 1u);
  CLeadBitmap back;
  EXPECT_TRUE(cache_.GetFromCache("Z", 9, back));
  EXPECT_TRUE(cache_.GetAt(0)->loaded);
  EXPECT_EQ(back.GetWidth(), 0);
}

}  // namespace
