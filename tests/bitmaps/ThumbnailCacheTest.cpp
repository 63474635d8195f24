// The browser's thumbnail cache file: its header and version rule, and the
// entries' headers read up to a damaged entry.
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

// One entry's bytes: name, image length, time stamp (low half first),
// source size, reserved, colour order and the image's bytes.
std::string Entry(const std::string& name, const std::string& image, std::uint64_t stamp,
                  std::uint32_t size) {
  auto le = [](std::uint64_t v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
  };
  return le(name.size(), 2) + name + le(image.size(), 4) + le(stamp, 8) + le(size, 4) + le(0, 4) +
         le(0, 4) + image;
}

// The headers are read in file order; an entry whose lengths do not fit
// the file ends the list there, and the entries before it stay.
TEST_F(ThumbnailCacheTest, TheHeadersAreReadUpToADamagedEntry) {
  const std::string good = Bytes({0x65, 0, 0, 0}) +
                           Entry("C:\\Pics\\a.bmp", "png-a", 0x0123456789ABCDEFull, 1234) +
                           Entry("b.jpg", "", 7, 9);
  const std::string name(300, 'n');
  for (const std::string& tail :
       {std::string(),
        Bytes({0x2C, 0x01}) + name,                                       // name too long
        Bytes({1, 0, 'b', 0xFF, 0xFF, 0xFF, 0x7F}) + std::string(20, 0),  // image past the end
        Bytes({1, 0, 'b', 0xFE, 0xFF, 0xFF, 0xFF}) + std::string(24, 0),  // negative length
        Bytes({1, 0})}) {
    WriteTemp(std::filesystem::path(path_).filename().string(), good + tail);
    ASSERT_TRUE(cache_.Open());
    ASSERT_EQ(cache_.GetCount(), 2u);
    EXPECT_EQ(cache_.GetAt(0)->name, "C:\\Pics\\a.bmp");
    EXPECT_EQ(cache_.GetAt(0)->imageLength, 5);
    EXPECT_EQ(cache_.GetAt(0)->timeStamp, 0x0123456789ABCDEFull);
    EXPECT_EQ(cache_.GetAt(0)->sourceSize, 1234u);
    EXPECT_EQ(cache_.GetAt(1)->name, "b.jpg");
    EXPECT_EQ(cache_.GetAt(1)->timeStamp, 7u);
    cache_.Close();
    // Reading leaves the file as it was.
    EXPECT_EQ(ReadBytes(path_), good + tail);
  }
}

}  // namespace
