#include "platform/system/ScannerSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/images/ImageBitmap.h"

namespace {

// The scanner library reads its list of backends from a folder of our own
// that names only SANE's "test" backend, so the tests never reach a real
// device.
class ScannerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("lumaform-sane-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "dll.conf") << "test\n";
    // A grey grid of 80 by 100 mm at 50 dots per inch.
    std::ofstream(folder / "test.conf")
        << "number_of_devices 2\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Grid\"\n"
           "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\n"
           "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";
    setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SANE_CONFIG_DIR");
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  const ScannerIdentity identity{"Lumaform", "Lumaform", "Lumaform 7"};
};

TEST_F(ScannerSessionTest, ListsSelectsAndScansAPageFromTheTestBackend) {
  ScannerSession session(identity);
  ASSERT_TRUE(session.IsOpen()) << session.GetErrorText();
  EXPECT_EQ(session.GetIdentity().productName, "Lumaform");
  const std::vector<std::string> sources = session.ListSources();
  if (std::find(sources.begin(), sources.end(), "test:0") == sources.end())
    GTEST_SKIP() << "SANE's test backend is not installed";

  EXPECT_FALSE(session.SelectSource("no such scanner"));
  EXPECT_EQ(session.GetErrorText(), "The scanner \"no such scanner\" was not found.");
  ASSERT_TRUE(session.SelectSource("test:0"));
  EXPECT_EQ(session.GetSelectedSource(), "test:0");
  EXPECT_TRUE(session.GetErrorText().empty());

  ImageBitmap page;
  ASSERT_TRUE(session.AcquirePage(page)) << session.GetErrorText();
  EXPECT_NEAR(page.Width(), 157, 2);
  EXPECT_NEAR(page.Height(), 197, 2);
  EXPECT_EQ(page.BitsPerPixel(), 8) << "the test backend scans grey by default";
  // A second page from the same session.
  ImageBitmap again;
  EXPECT_TRUE(session.AcquirePage(again)) << session.GetErrorText();
  EXPECT_EQ(again.Width(), page.Width());
}

}  // namespace
