#include "platform/system/ScannerSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/gdi/images/ImageBitmap.h"
#include "tests/support/SaneTestConfig.h"

namespace {

// One page from the session's chosen source.
bool OnePage(ScannerSession& session, ImageBitmap& out) {
  out.Free();
  session.AcquirePages(true, [&out](const ImageBitmap& page) { out = page; }, nullptr);
  return out.IsAllocated();
}

class ScannerSessionTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder); }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumaform-sane-" + std::to_string(::getpid()));
  SaneTestConfig config{folder, 2};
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
  ASSERT_TRUE(OnePage(session, page)) << session.GetErrorText();
  EXPECT_NEAR(page.Width(), 157, 2);
  EXPECT_NEAR(page.Height(), 197, 2);
  EXPECT_EQ(page.BitsPerPixel(), 8) << "the test backend scans grey by default";
  // A second page from the same session.
  ImageBitmap again;
  EXPECT_TRUE(OnePage(session, again)) << session.GetErrorText();
  EXPECT_EQ(again.Width(), page.Width());
}

// Whether a thread of its own can take the C library's locale lock within
// a while: the lock the process's exit code (p11-kit's among others) needs.
bool LocaleLockIsFree() {
  std::promise<void> taken;
  std::future<void> done = taken.get_future();
  std::thread([&taken] {
    freelocale(duplocale(LC_GLOBAL_LOCALE));
    taken.set_value();
  }).detach();
  return done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

TEST_F(ScannerSessionTest, CancellingScansOverAndOverLeavesTheProcessFreeToEnd) {
  ScannerSession session(identity);
  const std::vector<std::string> sources = session.ListSources();
  if (std::find(sources.begin(), sources.end(), "test:0") == sources.end())
    GTEST_SKIP() << "SANE's test backend is not installed";
  ASSERT_TRUE(session.SelectSource("test:0"));
  // At 150 dpi a page is 279 KB, more than the pipe the backend's reader
  // writes into, so the reader is still at work when the scan is cancelled.
  ScanSettings settings;
  settings.resolution = 150;
  session.SetSettings(settings);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    int pages = 0;
    ASSERT_EQ(session.AcquirePages(
                  true, [&pages](const ImageBitmap&) { ++pages; }, [](int) { return false; }),
              0);
    ASSERT_TRUE(session.WasCancelled());
    ASSERT_EQ(pages, 0);
    ASSERT_TRUE(session.GetErrorText().empty()) << session.GetErrorText();
  }
  ImageBitmap page;
  ASSERT_TRUE(OnePage(session, page)) << session.GetErrorText();
  EXPECT_NEAR(page.Height(), 591, 2);
  EXPECT_TRUE(LocaleLockIsFree()) << "a cancelled scan left the locale lock held";
}

}  // namespace
