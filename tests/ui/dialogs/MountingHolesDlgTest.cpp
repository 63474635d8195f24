// The mounting-hole presets dialog: presets added, changed and removed
// through its buttons, the fields following the list, Use without a
// selection only beeping, and Close writing "MOUNTING.DAT" (an emptied
// list leaves the file as it was, so its presets come back).
#include "ui/dialogs/neon/MountingHolesDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "led/holes/CustomMountingHoles.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestParentWindow.h"

namespace {

class MountingHolesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDisplayUnits(kUnitsInches);
    std::filesystem::remove(GetDataFilePath(kMountingHolesFile));
    WriteTemp(kMountingHolesTextFile, "V2\n2\n{Small} 0.125\n{Large} 0.5\n");
    GetCustomMountingHoles().ClearUnchanged();
    parent_ = MakeTestParentWindow();
    dlg_ = CMountingHolesDlg::Open(parent_);
    ASSERT_NE(dlg_, nullptr);
    dialog_ = dlg_->GetSafeHwnd();
  }
  void TearDown() override {
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DestroyWindow(parent_);
    GetCustomMountingHoles().ClearUnchanged();
    std::filesystem::remove(GetDataFilePath(kMountingHolesFile));
    std::filesystem::remove(GetDataFilePath(kMountingHolesTextFile));
    SetDisplayUnits(kUnitsMillimetres);
  }
  void Click(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Select(int index) {
    SendDlgItemMessage(dialog_, kMhList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kMhList, LBN_SELCHANGE), 0);
  }
  int Lines() { return static_cast<int>(SendDlgItemMessage(dialog_, kMhList, LB_GETCOUNT, 0, 0)); }
  int Selected() {
    return static_cast<int>(SendDlgItemMessage(dialog_, kMhList, LB_GETCURSEL, 0, 0));
  }
  std::string Field(int id) {
    char text[64] = {};
    GetDlgItemText(dialog_, id, text, sizeof text);
    return text;
  }
  void Type(int id, const char* text) { SetDlgItemText(dialog_, id, text); }

  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  CMountingHolesDlg* dlg_ = nullptr;
};

TEST_F(MountingHolesDlgTest, PresetsAreAddedChangedAndRemovedThroughTheButtons) {
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  // Opening filled the list from the text file; nothing is selected.
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Field(kMhName), "");

  // A preset without a name is not added; one with a name goes last.
  Type(kMhSize, "0.25");
  Click(kMhAdd);
  EXPECT_EQ(Lines(), 2);
  Type(kMhName, "ABCDEFGHIJKLMNOPQRST");
  Click(kMhAdd);
  ASSERT_EQ(holes.GetCount(), 3);
  EXPECT_EQ(holes[2].GetName(), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_FLOAT_EQ(holes[2].size, 0.25f);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Field(kMhName), "");

  // Picking a line puts its preset into the fields; Change replaces it.
  Select(1);
  EXPECT_EQ(Field(kMhName), "Large");
  Type(kMhName, "Larger");
  Type(kMhSize, "0.75");
  Click(kMhChange);
  EXPECT_EQ(holes[1].GetName(), "Larger");
  EXPECT_FLOAT_EQ(holes[1].size, 0.75f);
  EXPECT_EQ(Selected(), 1);

  // Remove keeps the same index selected.
  Click(kMhRemove);
  ASSERT_EQ(holes.GetCount(), 2);
  EXPECT_EQ(holes[1].GetName(), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(Selected(), 1);

  // Enter keeps the dialog open; Close saves and ends it.
  Click(IDOK);
  ASSERT_TRUE(IsWindow(dialog_));
  Click(IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog_));
  CCustomMountingHoles again;
  again.SetFileName(GetDataFilePath(kMountingHolesFile));
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again[0].GetName(), "Small");
  EXPECT_EQ(again[1].GetName(), "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(MountingHolesDlgTest, UseNeedsASelectionAndAnEmptiedListLeavesTheFile) {
  const std::string saved = ReadBytes(GetDataFilePath(kMountingHolesFile));
  ASSERT_FALSE(saved.empty());
  Click(kMhUse);
  EXPECT_EQ(dlg_->GetCurrentHole(), nullptr);
  Select(0);
  Click(kMhUse);
  ASSERT_NE(dlg_->GetCurrentHole(), nullptr);
  EXPECT_EQ(dlg_->GetCurrentHole()->GetName(), "Small");

  Select(0);
  Click(kMhRemove);
  Select(0);
  Click(kMhRemove);
  EXPECT_EQ(Lines(), 0);
  Click(IDCANCEL);
  EXPECT_EQ(ReadBytes(GetDataFilePath(kMountingHolesFile)), saved);
}

}  // namespace
