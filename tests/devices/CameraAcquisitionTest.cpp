#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "devices/WiaAcquisition.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/CameraSession.h"
#include "platform/system/ScannerSession.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/ModalScript.h"

namespace {

std::vector<unsigned char> FileBytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of three JPEGs read as a camera by libgphoto2's "Directory
// Browse" driver. Each is of noise, a few hundred kilobytes, so that the
// driver reads it in several pieces and reports its progress.
class CameraAcquisitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder);
    std::uint32_t noise = 12345;
    for (int i = 0; i < 3; ++i) {
      ImageBitmap picture;
      ASSERT_TRUE(picture.Allocate(640 + 40 * i, 480, 24));
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
          noise = noise * 1664525u + 1013904223u;
          picture.SetPixel(x, y, 0xFF000000u | (noise >> 8));
        }
      ASSERT_TRUE(SaveImageBitmapFile(picture, (folder / names[i]).string(), IMAGE_FORMAT_JPEG, 95));
      ASSERT_GT(std::filesystem::file_size(folder / names[i]), 3u * 65536u);
    }
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumaform-camera-" + std::to_string(::getpid()));
  const std::string names[3] = {"first.jpg", "second.jpg", "third.jpg"};
  const CameraEntry entry{"Directory Browse", "disk:" + folder.string()};
};

TEST_F(CameraAcquisitionTest, ListsAndTransfersTheFolderCamerasPictures) {
  CameraSession camera;
  if (!camera.Open(entry)) GTEST_SKIP() << "no directory camera: " << camera.GetErrorText();
  std::vector<std::string> files = camera.ListFiles();
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::filesystem::path(files[i]).filename(), names[i]);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(camera.GetFile(files[i], bytes)) << camera.GetErrorText();
    EXPECT_EQ(bytes, FileBytesOf(folder / names[i]));
  }
  std::vector<unsigned char> none;
  EXPECT_FALSE(camera.GetFile("/no/such.jpg", none));
  EXPECT_FALSE(camera.GetErrorText().empty());

  // The transfer's progress, as the driver reports it; a false answer
  // stops it.
  std::vector<int> heard;
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(camera.GetFile(files[0], bytes, [&heard](int percent) {
    heard.push_back(percent);
    return true;
  })) << camera.GetErrorText();
  EXPECT_FALSE(camera.WasCancelled());
  ASSERT_GE(heard.size(), 3u);
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  EXPECT_EQ(heard.back(), 100);
  EXPECT_FALSE(camera.GetFile(files[0], bytes, [](int) { return false; }));
  EXPECT_TRUE(camera.WasCancelled());
  EXPECT_TRUE(bytes.empty());

  CameraSession missing;
  EXPECT_FALSE(missing.Open({"No Such Camera Model", "usb:"}));
  EXPECT_NE(missing.GetErrorText().find("\"plugdev\""), std::string::npos) << missing.GetErrorText();
}

long GoOn(int, int, void*) { return kAcquireOk; }

// Cancels in the middle of reading the second of three pictures (the
// percent is of the whole: the second covers 33 to 66).
long CancelOnSecondPicture(int, int percent, void* streams) {
  return static_cast<std::vector<std::vector<unsigned char>>*>(streams)->size() == 1 &&
                 percent > 33
             ? kAcquireCancelled
             : kAcquireOk;
}

// The picture list's row, as shown.
std::string RowText(HWND list, int row) {
  char text[300] = {};
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

class CameraPicturesTest : public CameraAcquisitionTest {
 protected:
  void SetUp() override {
    CameraAcquisitionTest::SetUp();
    CameraSession probe;
    if (!probe.Open(entry)) GTEST_SKIP() << "no directory camera: " << probe.GetErrorText();
  }
  // Acquires from the folder camera; choose picks rows in the picture list
  // and presses Select. shown gets the list's rows.
  long Acquire(const std::function<void(HWND list)>& choose, AcquireProgressProc progress,
               void* data) {
    ModalScript pick([&](HWND dialog) {
      HWND list = GetDlgItem(dialog, 1010);
      for (int row = 0; row < SendMessage(list, LB_GETCOUNT, 0, 0); ++row)
        shown.push_back(RowText(list, row));
      choose(list);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string device = CameraDeviceName(entry.model, entry.port);
    return AcquireWIA(nullptr, 0, 0, 0, &scanners, device.c_str(), progress, data, nullptr, &count,
                      &streams, &error);
  }
  std::vector<unsigned char> BytesOfRow(int row) {
    return FileBytesOf(folder / std::filesystem::path(shown.at(static_cast<std::size_t>(row))).filename());
  }

  ScannerSession scanners{ScannerIdentity{"Lumaform", "Lumaform", "Lumaform 7"}};
  std::vector<std::vector<unsigned char>> streams;
  int count = 0;
  std::string error;
  std::vector<std::string> shown;
};

TEST_F(CameraPicturesTest, TwoChosenPicturesComeInTheListsOrder) {
  // Select with every row cleared keeps the list open (an acquisition of
  // nothing otherwise); then the third and the first row, in that order,
  // are chosen.
  const long result = Acquire(
      [](HWND list) {
        SendMessage(list, LB_SETSEL, FALSE, -1);
        SendMessage(GetParent(list), WM_COMMAND, IDOK, 0);
        SendMessage(list, LB_SETSEL, TRUE, 2);
        SendMessage(list, LB_SETSEL, TRUE, 0);
      },
      &GoOn, nullptr);
  EXPECT_EQ(result, kAcquireOk) << error;
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0], BytesOfRow(0));
  EXPECT_EQ(streams[1], BytesOfRow(2));
}

TEST_F(CameraPicturesTest, ACancelWhileTheSecondIsReadKeepsTheFirst) {
  const long result = Acquire([](HWND list) { SendMessage(list, LB_SETSEL, TRUE, -1); },
                              &CancelOnSecondPicture, &streams);
  EXPECT_EQ(result, kAcquireCancelled);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0], BytesOfRow(0));
}

}  // namespace
