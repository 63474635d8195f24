// "Load Title Block Template" on a hosted layout view: the supplier list,
// OK with no row selected leaves the dialog open, a double click chooses
// the supplier, whose template is made from the factory file and opened in
// the editor; a second choice opens that copy as it is.
#include "ui/dialogs/led/LoadTitleBlockDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "led/database/LEDModules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/DialogActor.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

class LoadTitleBlockDlgTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    savedData_ = std::getenv("LUMAFORM_DATA");
    setenv("LUMAFORM_DATA", root_.c_str(), 1);
    fs::copy_file(fs::path(DefaultDataFolder()) / "TitleBlock.lyt", root_ / "TitleBlock.lyt");
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    CloseHost();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
  }
  // The dialog run by its command's entry with the user's acts in it.
  void Run(const std::function<void(HWND)>& acts) {
    DialogActor actor;
    actor.OnNext("Load Title Block Template", acts);
    RunLoadTitleBlockDlg(frame_->GetSafeHwnd());
    ASSERT_TRUE(actor.Acted());
  }
  static void DoubleClickFirstRow(HWND dialog) {
    SendDlgItemMessage(dialog, CLoadTitleBlockDlg::kSupplierList, LB_SETCURSEL, 0, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CLoadTitleBlockDlg::kSupplierList, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, CLoadTitleBlockDlg::kSupplierList)));
  }

  std::string savedData_;
};

}  // namespace

TEST_F(LoadTitleBlockDlgTest, TheFirstChoiceCopiesTheFactoryTemplateAndASecondOpensTheCopy) {
  std::vector<std::string> codes;
  GetLEDModules().GetTitleBlockSuppliers(codes);
  ASSERT_EQ(codes.size(), 1u);
  const std::string name = CLEDModules::GetSupplierDisplayName(codes[0]);
  ASSERT_FALSE(name.empty());
  const fs::path copy = root_ / "LED" / "TitleBlock" / (name + ".lyt");

  std::string shown;
  bool openAfterOk = false;
  Run([&](HWND dialog) {
    char row[256] = {};
    SendDlgItemMessage(dialog, CLoadTitleBlockDlg::kSupplierList, LB_GETTEXT, 0,
                       reinterpret_cast<LPARAM>(row));
    shown = row;
    // OK with nothing selected does nothing.
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    openAfterOk = IsWindowVisible(dialog);
    DoubleClickFirstRow(dialog);
  });
  EXPECT_EQ(shown, name);
  EXPECT_TRUE(openAfterOk);
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(fs::file_size(copy), fs::file_size(root_ / "TitleBlock.lyt"));
  EXPECT_EQ(fs::path(Editor().GetWindowPath()).lexically_normal(), copy.lexically_normal());

  // The copy as the user left it is what the second choice opens.
  const auto kept = fs::last_write_time(copy) - std::chrono::hours(1);
  fs::last_write_time(copy, kept);
  Run(&DoubleClickFirstRow);
  EXPECT_EQ(fs::last_write_time(copy), kept);
  EXPECT_EQ(fs::path(Editor().GetWindowPath()).lexically_normal(), copy.lexically_normal());
}
