// The LED Library Manager on a hosted layout view with the default spec
// sheet and font template in the test's data folder: the list's lines and
// marks, a pop source made from the template scaled to the spec's size,
// the stored window place (a text that is no pair keeps the window where
// it was made, a negative corner is taken), one manager at a time, and its
// library tab (the common cap height, set from the selection and scaled
// to the typed height).
#include "ui/dialogs/led/LEDLibraryManagerDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontManager.h"
#include "ui/dialogs/led/LEDLibraryTab.h"

namespace fs = std::filesystem;

namespace {

class LEDLibraryManagerDlgTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    savedData_ = std::getenv("LUMAFORM_DATA");
    setenv("LUMAFORM_DATA", root_.c_str(), 1);
    fs::create_directories(root_ / "LED");
    fs::copy(fs::path(DefaultDataFolder()) / "LED" / "Library", root_ / "LED" / "Library",
             fs::copy_options::recursive);
    // The program's fonts, so that the spec's font "Luma Sans" is installed.
    savedFonts_ = Globals.FontsPath;
    Globals.FontsPath = DefaultDataFolder() + "/Fonts";
    CFontManager::Instance().Reload(0);
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    // The managers refer to this test's editor.
    while (CLEDLibraryManagerDialog* manager = CLEDLibraryManagerDialog::GetCurrent())
      DestroyWindow(manager->GetWindow());
    CloseHost();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    Globals.FontsPath = savedFonts_;
    CFontManager::Instance().Reload(0);
  }
  CLEDLibraryManagerDialog* OpenManager() {
    CLEDLibraryManagerDialog::Open(Editor(), nullptr);
    Pump();
    return CLEDLibraryManagerDialog::GetCurrent();
  }
  static std::string Line(HWND dialog, int index) {
    char text[512] = {};
    SendDlgItemMessage(dialog, 2055, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string savedData_;
  std::string savedFonts_;
};

}  // namespace

TEST_F(LEDLibraryManagerDlgTest, ListsTheSpecsAndMakesAPopSourceFromTheScaledTemplate) {
  CLEDLibraryManagerDialog* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  HWND dialog = manager->GetWindow();
  ASSERT_EQ(manager->GetLineCount(), 3);
  EXPECT_EQ(Line(dialog, 0), "Luma Sans \t12\"\t3.0\t3.0\" - 5.0\"\tChannel");
  // A second open while it shows makes no other manager.
  CLEDLibraryManagerDialog::Open(Editor(), nullptr);
  EXPECT_EQ(CLEDLibraryManagerDialog::GetCurrent(), manager);

  // A line chosen by code (as the automatic runs choose them) brings its
  // spec's values into the fields.
  manager->SelectLine(1);
  char text[32] = {};
  GetDlgItemText(dialog, 2030, text, sizeof text);
  EXPECT_STREQ(text, "5");
  manager->SelectLine(0);
  ASSERT_TRUE(manager->CreatePopSource(nullptr));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  const fs::path pop =
      root_ / "LED/Library/FontLayoutTemplates/Pops/Luma Sans-12-3.0-3.0-5.0-Channel.lm";
  EXPECT_TRUE(fs::exists(pop));
  EXPECT_EQ(Line(dialog, 0).rfind("Luma Sans $\t", 0), 0u) << Line(dialog, 0);
  // The template's "X" is the spec's 12 inches; every letter has the
  // spec's size and can-depth range.
  void* position = nullptr;
  int letters = 0;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    ++letters;
    if (std::string(g->Name) == "X") EXPECT_NEAR(g->GetBoundsHeight(), 12, 1e-3);
    EXPECT_EQ(g->LEDParams.FontCapHeight, 12);
    EXPECT_EQ(g->LEDParams.CanDepthRangeStart, 3);
    EXPECT_EQ(g->LEDParams.CanDepthRangeStop, 5);
  }
  EXPECT_EQ(letters, 4);
  ShowWindow(dialog, SW_HIDE);
}

TEST_F(LEDLibraryManagerDlgTest, TheStoredPlaceNeedsTwoNumbersAndMayBeNegative) {
  // Where a manager is made without a stored place, and with a text that
  // is no pair of numbers: the same place.
  RECT rects[2]{};
  const char* stored[] = {"", "left"};
  for (int i = 0; i < 2; ++i) {
    CurrentSettingsStore->SetString("LEDLibraryManager", stored[i]);
    CLEDLibraryManagerDialog* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    GetWindowRect(manager->GetWindow(), &rects[i]);
    ShowWindow(manager->GetWindow(), SW_HIDE);
  }
  EXPECT_NEAR(rects[1].left, rects[0].left, 4);
  EXPECT_NEAR(rects[1].top, rects[0].top, 4);

  // A stored corner is taken even with a negative left value.
  CurrentSettingsStore->SetString("LEDLibraryManager", "-120,15");
  CLEDLibraryManagerDialog* moved = OpenManager();
  RECT rect{};
  GetWindowRect(moved->GetWindow(), &rect);
  // Within the window frame's few pixels of the stored corner.
  EXPECT_NEAR(rect.left, -120, 4);
  EXPECT_NEAR(rect.top, 15, 4);
  ShowWindow(moved->GetWindow(), SW_HIDE);
}

TEST_F(LEDLibraryManagerDlgTest, TheLibraryTabShowsTheCommonCapHeightAndScalesToTheTypedHeight) {
  CGraphic* a = AddSquare(Editor(), "A", 0, 0, 1);
  CGraphic* x = AddSquare(Editor(), "X", 10, 0, 2);
  a->LEDParams.FontCapHeight = 1;
  x->LEDParams.FontCapHeight = 2;
  ASSERT_NE(OpenManager(), nullptr);
  CLEDLibraryTab* tab = CLEDLibraryTab::GetCurrent();
  ASSERT_NE(tab, nullptr);
  const auto box = [&] {
    char text[64] = {};
    GetDlgItemText(tab->GetWindow(), CLEDLibraryTab::kCapHeight, text, sizeof text);
    return std::string(text);
  };
  const auto click = [&](UINT id) {
    SendMessage(tab->GetWindow(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Pump();
  };
  // Letters of two cap heights have no common one.
  EXPECT_EQ(box(), "");

  // From Selection: the current part's height on every letter, and the box
  // shows it.
  Editor().SelectGraphic(x);
  MessageBoxScript::Clear();
  click(CLEDLibraryTab::kCmdCapHeightFromSelection);
  EXPECT_EQ(a->LEDParams.FontCapHeight, 2);
  EXPECT_EQ(box(), "2.00");
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "2 letters' X height set to 2.0");

  // A height that is no positive number scales nothing.
  SetLibraryCapHeight(7);
  for (const char* typed : {"", "abc", "3x", "0", "-2"}) {
    MessageBoxScript::Clear();
    SetDlgItemText(tab->GetWindow(), CLEDLibraryTab::kCapHeight, typed);
    click(CLEDLibraryTab::kCmdScaleToCapHeight);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << typed;
    EXPECT_NEAR(x->GetBoundsHeight(), 2, 1e-4) << typed;
  }
  EXPECT_EQ(GetLibraryCapHeight(), 7);

  // The typed height becomes the library's and every letter is scaled by
  // it over the X's height, closed up on their origin line.
  MessageBoxScript::Clear();
  SetDlgItemText(tab->GetWindow(), CLEDLibraryTab::kCapHeight, "3");
  click(CLEDLibraryTab::kCmdScaleToCapHeight);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(GetLibraryCapHeight(), 3);
  EXPECT_NEAR(x->GetBoundsHeight(), 3, 1e-4);
  EXPECT_NEAR(a->GetBoundsHeight(), 1.5, 1e-4);
  EXPECT_NEAR(x->GetRotatedBounds().left, a->GetRotatedBounds().right + 1, 1e-4);

  // A blank layout has no letters: the box is emptied.
  Editor().BlankLayout(1);
  Pump();
  EXPECT_EQ(box(), "");

  // The tab goes with its manager; 26285 then has no tab to show on.
  DestroyWindow(CLEDLibraryManagerDialog::GetCurrent()->GetWindow());
  Pump();
  EXPECT_EQ(CLEDLibraryTab::GetCurrent(), nullptr);
  SendMessage(Editor().GetWorkWindow(), WM_COMMAND, CLEDLibraryTab::kCmdCapHeightFromSelection, 0);
  Pump();
}
