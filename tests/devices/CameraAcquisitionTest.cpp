#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// A folder of two JPEGs read as a camera by libgphoto2's "Directory Browse"
// driver.
class CameraAcquisitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 2; ++i) {
      ImageBitmap picture;
      ASSERT_TRUE(picture.Allocate(16 + 8 * i, 12, 24));
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, i ? 0xFF2040E0u : 0xFFE04020u);
      ASSERT_TRUE(SaveImageBitmapFile(picture, (folder / names[i]).string(), IMAGE_FORMAT_JPEG, 90));
    }
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumaform-camera-" + std::to_string(::getpid()));
  const std::string names[2] = {"first.jpg", "second.jpg"};
  const CameraEntry entry{"Directory Browse", "disk:" + folder.string()};
};

TEST_F(CameraAcquisitionTest, ListsAndTransfersTheFolderCamerasPictures) {
  CameraSession camera;
  if (!camera.Open(entry)) GTEST_SKIP() << "no directory camera: " << camera.GetErrorText();
  std::vector<std::string> files = camera.ListFiles();
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(std::filesystem::path(files[i]).filename(), names[i]);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(camera.GetFile(files[i], bytes)) << camera.GetErrorText();
    EXPECT_EQ(bytes, FileBytesOf(folder / names[i]));
  }
  std::vector<unsigned char> none;
  EXPECT_FALSE(camera.GetFile("/no/such.jpg", none));
  EXPECT_FALSE(camera.GetErrorText().empty());

  CameraSession missing;
  EXPECT_FALSE(missing.Open({"No Such Camera Model", "usb:"}));
  EXPECT_NE(missing.GetErrorText().find("\"plugdev\""), std::string::npos) << missing.GetErrorText();
}

long GoOn(int, int, void*) { return kAcquireOk; }

TEST_F(CameraAcquisitionTest, AcquiresTheChosenPictureAsStored) {
  {
    CameraSession probe;
    if (!probe.Open(entry)) GTEST_SKIP() << "no directory camera: " << probe.GetErrorText();
  }
  ScannerSession scanners{ScannerIdentity{"Lumaform", "Lumaform", "Lumaform 7"}};
  std::vector<std::vector<unsigned char>> streams;
  int count = 0;
  std::string error;
  std::string chosen;
  {
    // The picture list: the second row chosen, then Select.
    ModalScript pick([&chosen](HWND dialog) {
      HWND list = GetDlgItem(dialog, 1010);
      SendMessage(list, LB_SETCURSEL, 1, 0);
      char row[300] = {};
      SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
      chosen = row;
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string device = CameraDeviceName(entry.model, entry.port);
    EXPECT_EQ(AcquireWIA(nullptr, 0, 0, 0, &scanners, device.c_str(), &GoOn, nullptr, nullptr,
                         &count, &streams, &error),
              kAcquireOk)
        << error;
  }
  ASSERT_EQ(count, 1);
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(streams.front(), FileBytesOf(folder / std::filesystem::path(chosen).filename()));
}

}  // namespace
