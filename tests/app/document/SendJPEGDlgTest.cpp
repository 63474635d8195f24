#include "app/document/SendJPEGDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "services/settings/SettingsStore2.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

std::string ItemText(HWND dialog, int id) {
  char text[32] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

class SendJPEGDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearSettings(); }
  void TearDown() override { ClearSettings(); }
  static void ClearSettings() {
    for (const char* key : {"m_bSJWidthPref", "m_nSJQuality", "m_nDefSJWidth", "m_nDefSJHeight"})
      CurrentSettingsStore->SetString(key, nullptr);
  }
};

TEST_F(SendJPEGDlgTest, WidthAndHeightFollowTheAspectRatio) {
  CSendJPEGDlg dialog(20, 10);  // a 20 by 10 inch page
  HWND window = dialog.Create(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, kSJWidthEdit), "500");
  EXPECT_EQ(ItemText(window, kSJHeightEdit), "250");
  EXPECT_EQ(ItemText(window, kSJQualityEdit), "95");
  EXPECT_EQ(IsDlgButtonChecked(window, kSJWidthRadio), BST_CHECKED);

  SetDlgItemText(window, kSJWidthEdit, "3000");
  EXPECT_EQ(ItemText(window, kSJWidthEdit), "2000");
  EXPECT_EQ(ItemText(window, kSJHeightEdit), "1000");

  SetDlgItemText(window, kSJHeightEdit, "300");
  EXPECT_EQ(ItemText(window, kSJWidthEdit), "600");
  EXPECT_EQ(IsDlgButtonChecked(window, kSJHeightRadio), BST_CHECKED);

  SetDlgItemText(window, kSJWidthEdit, "0");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDOK)));
  SetDlgItemText(window, kSJWidthEdit, "400");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDOK)));

  SetDlgItemText(window, kSJQualityEdit, "80");
  SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(dialog.GetWidth(), 400);
  EXPECT_EQ(dialog.GetHeight(), 200);
  EXPECT_EQ(dialog.GetQuality(), 80);
  DestroyWindow(window);

  // OK kept the size, the preferred dimension and the quality.
  CSendJPEGDlg again(20, 10);
  HWND second = again.Create(nullptr);
  EXPECT_EQ(ItemText(second, kSJWidthEdit), "400");
  EXPECT_EQ(ItemText(second, kSJQualityEdit), "80");
  DestroyWindow(second);
}

TEST(JpegCompressionTest, QualityToCompression) {
  EXPECT_EQ(JpegCompressionOfQuality(95), 12);
  EXPECT_EQ(JpegCompressionOfQuality(100), 0);
  EXPECT_EQ(JpegCompressionOfQuality(0), 255);
}

}  // namespace
