/*
 * Runs acquisitions against SANE's test backend: directly on a ScannerSession, then through
 * AcquireWIA and its scan dialog, and last through the Twain functions, which hand out one session
 * of their own. The fixture prepares a temporary configuration and selects the test device before
 * each of its tests, or skips the test where the backend is missing. Pages arrive through a
 * callback as images or in a vector as BMP streams, and a progress callback can stop the run. The
 * case without scanners runs in a child process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/TwainConnection.h"
#include "devices/WiaAcquisition.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/ScannerSession.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ModalScript.h"
#include "tests/support/SaneTestConfig.h"

namespace {

// One page from the session's chosen source.
bool OnePage(ScannerSession& session, ImageBitmap& out) {
  // Emptied first, so that an image left from an earlier call cannot pass for a new page when the
  // acquisition delivers none.
  out.Free();
  session.AcquirePages(true, [&out](const ImageBitmap& page) { out = page; }, nullptr);
  return out.IsAllocated();
}

// The source name as the backend spells it; it is both expected in the list of sources and handed
// back to select the feeder.
constexpr const char* kFeeder = "Automatic Document Feeder";
// SANE's test backend empties its feeder after ten pages.
constexpr int kFeederPages = 10;

class ScannerAcquisitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> sources = session.ListSources();
    // A skip or a failed assertion here keeps the test body from running, but TearDown still runs
    // and removes the folder.
    if (std::find(sources.begin(), sources.end(), "test:0") == sources.end())
      GTEST_SKIP() << "SANE's test backend is not installed";
    ASSERT_TRUE(session.SelectSource("test:0"));
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Members are built in the order declared: config needs the path, and the session comes after
  // the configuration is in place. The process id keeps test processes running at the same time
  // out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumaform-acquire-" + std::to_string(::getpid()));
  SaneTestConfig config{folder, 1};
  ScannerSession session{ScannerIdentity{"Lumaform", "Lumaform", "Lumaform 7"}};
};

TEST_F(ScannerAcquisitionTest, ReadsTheDeviceChoicesAndScansWithTheChosenSettings) {
  ScanChoices choices;
  ASSERT_TRUE(session.ReadChoices(choices)) << session.GetErrorText();
  EXPECT_EQ(choices.modes, (std::vector<std::string>{"Gray", "Color"}));
  EXPECT_EQ(choices.sources, (std::vector<std::string>{"Flatbed", kFeeder}));
  EXPECT_NE(std::find(choices.resolutions.begin(), choices.resolutions.end(), 300),
            choices.resolutions.end());
  EXPECT_EQ(choices.current.mode, "Gray");
  EXPECT_EQ(choices.current.resolution, 50);
  EXPECT_NEAR(choices.current.right, 80, 0.01);
  EXPECT_GT(choices.maxWidth, 100);

  // Starts from the device's current values, so that only the fields set below differ from what it
  // reported.
  ScanSettings colour = choices.current;
  colour.mode = "Color";
  colour.resolution = 100;
  colour.right = 40;
  colour.bottom = 20;
  session.SetSettings(colour);
  ImageBitmap page;
  ASSERT_TRUE(OnePage(session, page)) << session.GetErrorText();
  EXPECT_EQ(page.BitsPerPixel(), 24);
  // 40 / 25.4 * 100 is about 157.5 and 20 mm give about 78.7; the tolerance of 2 leaves room for
  // the device's rounding.
  EXPECT_NEAR(page.Width(), 157, 2);  // 40 mm at 100 dpi
  EXPECT_NEAR(page.Height(), 79, 2);
}

TEST_F(ScannerAcquisitionTest, FeederPagesUntilTheDeviceHasNoMoreAndCancelKeepsThoseDone) {
  ScanSettings feeder;
  feeder.source = kFeeder;
  struct Case {
    const char* what;
    bool singlePage;
    int cancelOnPage;  // 0: never
    int pages;
  };
  const Case cases[] = {
      {"every page of the feeder", false, 0, kFeederPages},
      {"one page when asked", true, 0, 1},
      {"cancel while the third page is read", false, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.SetSettings(feeder);
    int done = 0;
    // The progress callback returns false to cancel. With cancelOnPage 3 it lets pages one and two
    // through (1 < 3, 2 < 3) and stops once two are done (3 < 3 fails), so the page being read is
    // dropped and two remain.
    const int pages = session.AcquirePages(
        c.singlePage, [&done](const ImageBitmap&) { ++done; },
        [&](int) { return c.cancelOnPage == 0 || done + 1 < c.cancelOnPage; });
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(done, c.pages);
    EXPECT_EQ(session.WasCancelled(), c.cancelOnPage != 0);
    // Cancelling is not an error: the text must stay empty in that case too.
    EXPECT_TRUE(session.GetErrorText().empty()) << session.GetErrorText();
  }
  // A flatbed gives one page however many are asked for.
  ScanSettings flatbed;
  flatbed.source = "Flatbed";
  session.SetSettings(flatbed);
  // Also shows that the session still works after the cancelled run above, and that both callbacks
  // may be null.
  EXPECT_EQ(session.AcquirePages(false, nullptr, nullptr), 1);
}

// Presses the scan dialog's OK once it is up.
struct PressScan : ModalScript {
  PressScan() : ModalScript([](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); }) {}
};

// The data pointer must be the very vector that receives the streams, as its size tells how many
// pages are finished.
long CancelOnThirdPage(int, int, void* data) {
  const auto* streams = static_cast<const std::vector<std::vector<unsigned char>>*>(data);
  return streams->size() >= 2 ? kAcquireCancelled : kAcquireOk;
}

long GoOn(int, int, void*) { return kAcquireOk; }

TEST_F(ScannerAcquisitionTest, AcquiresBmpStreamsThatReadBackTopDown) {
  ScanSettings feeder;
  feeder.source = kFeeder;
  feeder.mode = "Color";
  session.SetSettings(feeder);
  std::vector<std::vector<unsigned char>> streams;
  // A start value no acquisition gives, so a count that was never written shows up.
  int count = -1;
  std::string error;
  {
    // Lives only for this block; each call that brings up the dialog gets a fresh script to answer
    // it. The last call, which lacks the count pointer, has none.
    PressScan scan;
    EXPECT_EQ(AcquireWIA(nullptr, 0, 0, 0, &session, "test:0", &GoOn, nullptr, nullptr, &count,
                         &streams, &error),
              kAcquireOk)
        << error;
  }
  EXPECT_EQ(count, kFeederPages);
  ASSERT_EQ(streams.size(), static_cast<std::size_t>(kFeederPages));
  ImageBitmap scanned;
  // A second scan with the same settings serves as the reference, which relies on the device
  // giving the same picture each time.
  ASSERT_TRUE(OnePage(session, scanned));
  // Refers into streams, so it must not be used once the next acquisition has refilled the vector.
  const std::vector<unsigned char>& first = streams.front();
  HBITMAP bitmap = LoadImageBitmapFromMemory(first.data(), first.size());
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_TRUE(GetObject(bitmap, sizeof info, &info));
  EXPECT_EQ(info.bmWidth, scanned.Width());
  EXPECT_EQ(info.bmHeight, scanned.Height());
  // Four bytes a pixel and no row padding: in a bitmap 100 wide, pixel (50, 1) starts at byte (100
  // + 50) * 4 = 600.
  std::vector<unsigned char> bits(static_cast<std::size_t>(info.bmWidth) * info.bmHeight * 4);
  GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  DeleteObject(bitmap);
  // The top row and the bottom row where the scan has them.
  for (int y : {0, info.bmHeight - 1})
    for (int x : {0, info.bmWidth / 2, info.bmWidth - 1}) {
      const unsigned char* p = bits.data() + (static_cast<std::size_t>(y) * info.bmWidth + x) * 4;
      // The mask drops the top byte, leaving red, green and blue to compare with the bytes stored
      // blue first.
      const unsigned want = scanned.GetPixel(x, y) & 0xFFFFFFu;
      EXPECT_EQ((p[2] << 16) | (p[1] << 8) | p[0], static_cast<int>(want)) << x << "," << y;
    }

  // Cancel after the second page keeps two; one image only gives one.
  {
    PressScan scan;
    // The vector still holds ten streams from the first run. The expected two need it emptied
    // before the first callback, which would otherwise see a size of 2 or more and cancel at once.
    EXPECT_EQ(AcquireWIA(nullptr, 0, 0, 0, &session, "test:0", &CancelOnThirdPage, &streams,
                         nullptr, &count, &streams, &error),
              kAcquireCancelled);
  }
  EXPECT_EQ(count, 2);
  {
    PressScan scan;
    // The feeder is still the chosen source, so it is the flag alone that limits the run to one
    // page.
    EXPECT_EQ(AcquireWIA(nullptr, 0, kAcquireSingleImage, 0, &session, "test:0", &GoOn, nullptr,
                         nullptr, &count, &streams, &error),
              kAcquireOk);
  }
  EXPECT_EQ(count, 1);
  // The out pointers are required.
  EXPECT_EQ(AcquireWIA(nullptr, 0, 0, 0, &session, "test:0", &GoOn, nullptr, nullptr, nullptr,
                       &streams, &error),
            kAcquireNoPointer);
}

// The program's connection keeps its own session for the run.
TEST(ScannerConnectionTest, SetsTheLibraryUpOnceAndNamesAMissingSource) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumaform-acquire-" + std::to_string(::getpid()));
  SaneTestConfig config{folder, 1};
  TwainSetIdentity({"Lumaform", "Lumaform", "Lumaform 7"}, nullptr);
  ASSERT_EQ(TwainOpenDSM(), 1);
  // Kept across TwainCloseAll only to compare addresses later; between closing and reopening it is
  // not used.
  ScannerSession* first = TwainSession();
  ASSERT_NE(first, nullptr);
  // Opening again while open succeeds as well.
  EXPECT_EQ(TwainOpenDSM(), 1);
  EXPECT_EQ(TwainOpenDS("test:0"), 1);
  EXPECT_EQ(TwainIsDSOpen(), 1);
  EXPECT_EQ(TwainCloseAll(), 0);
  EXPECT_EQ(TwainIsDSOpen(), 0);
  EXPECT_EQ(TwainSession(), nullptr);
  // A second acquisition reuses the session set up by the first.
  ASSERT_EQ(TwainOpenDSM(), 1);
  EXPECT_EQ(TwainSession(), first);
  EXPECT_EQ(TwainOpenDS("no such scanner"), 0);
  EXPECT_EQ(TwainErrorText(), "The scanner \"no such scanner\" was not found.");
  TwainCloseAll();
  std::filesystem::remove_all(folder);
}

// The scanner library keeps the configuration it first reads for the whole
// process, so a machine without scanners is a process of its own: its
// configuration names no backend at all.
TEST(ScannerConnectionTest, NoScannerSourceGivesTheScannerErrorMessage) {
  // In this style the child runs the test program anew instead of continuing a copy of this
  // process, so the scanner library has not yet read the configuration of the tests before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("lumaform-noscanner-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "dll.conf") << "";
        setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
        MessageBoxScript::Enable();
        MessageBoxScript::Clear();
        TwainSetIdentity({"Lumaform", "Lumaform", "Lumaform 7"}, nullptr);
        int code = 10;
        if (TwainOpenDSM() == 1) {
          const bool none = TwainSession()->ListSources().empty() && TwainOpenDS("") == 0;
          // Read after the attempt to open a source, so that a message shown by it is included.
          const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
          // Failed expectations in the child would not reach the parent, so the exit code tells
          // which check failed; 10 means TwainOpenDSM did not return 1. The count is tested before
          // shown[0] is touched, as the list may be empty. The folder is removed before _Exit,
          // which runs no destructors.
          code = !none ? 11
                 : shown.size() != 1 ? 12
                 : shown[0].caption != "Scanner Error" ? 13
                 : shown[0].text != "Sorry, no scanner source found.  Refer to your scanner "
                                    "source installation instructions."
                     ? 14
                     : 0;
        }
        TwainCloseAll();
        std::filesystem::remove_all(folder);
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
