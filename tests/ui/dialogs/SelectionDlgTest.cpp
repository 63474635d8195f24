// The Selection window: nothing written while it is closed, its place kept
// in the settings as it moves and resizes, "SelectionWindowOpened" on open
// and close, and the dumps of a plain square and of an LED letter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/Graphic.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/TestParentWindow.h"
#include "ui/dialogs/SelectionDlg.h"

namespace {

class SelectionDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    parent_ = MakeTestParentWindow();
    square_.Vecs = new VECLIST("VEC");
    AddSquare(*square_.Vecs, 0, 0, 2);
    std::snprintf(square_.Name, sizeof square_.Name, "%s", "Square");
  }
  void TearDown() override {
    if (CSelectionDlg* open = GetOpenSelectionWindow()) open->DestroyWindow();
    DestroyWindow(parent_);
    CurrentSettingsStore = saved_;
  }
  int Setting(const char* key) { return store_.GetIntDefault(key, -1); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  HWND parent_ = nullptr;
  CGraphic square_;
};

TEST_F(SelectionDlgTest, WhileClosedNothingIsWrittenAndNothingFails) {
  ASSERT_EQ(GetOpenSelectionWindow(), nullptr);
  DumpSelectionInfo(&square_);
  DumpSelectionInfo(nullptr);
  CSelectionDlg::Clear(true);
  EXPECT_EQ(GetOpenSelectionWindow(), nullptr);
  EXPECT_EQ(Setting("SelectionWindowOpened"), -1);
}

TEST_F(SelectionDlgTest, TheWindowKeepsItsPlaceAndWhetherItIsOpen) {
  CSelectionDlg* dlg = ShowSelectionWindow(parent_);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetOpenSelectionWindow(), dlg);
  EXPECT_EQ(ShowSelectionWindow(parent_), dlg);  // one window at a time
  EXPECT_EQ(Setting("SelectionWindowOpened"), 1);
  ::SendMessage(dlg->m_hWnd, WM_MOVE, 0, MAKELPARAM(100, 120));
  EXPECT_EQ(Setting("SelectionWindowRect.left"), 100);
  EXPECT_EQ(Setting("SelectionWindowRect.top"), 120);
  ::SendMessage(dlg->m_hWnd, WM_SIZE, 0, MAKELPARAM(300, 200));
  EXPECT_EQ(Setting("SelectionWindowRect.right"), 400);
  EXPECT_EQ(Setting("SelectionWindowRect.bottom"), 320);
  ::SendMessage(dlg->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(GetOpenSelectionWindow(), nullptr);
  EXPECT_EQ(Setting("SelectionWindowOpened"), 0);
}

TEST_F(SelectionDlgTest, ASquaresDumpShowsItsHeadAndVectors) {
  CSelectionDlg* dlg = ShowSelectionWindow(parent_);
  ASSERT_NE(dlg, nullptr);
  DumpSelectionInfo(&square_);
  const std::string text = dlg->GetText();
  EXPECT_NE(text.find("Name:           Square\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Vector Count:   5\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("IsLEDPowerSupply(): 0"), std::string::npos) << text;
  // The next dump starts afresh.
  DumpSelectionInfo(&square_);
  EXPECT_EQ(dlg->GetText(), text);
  char shown[4096] = {};
  ::GetWindowText(dlg->GetEditWindow(), shown, sizeof shown);
  EXPECT_EQ(std::string(shown), dlg->GetText());
}

TEST_F(SelectionDlgTest, AnLEDLettersDumpListsItsModuleTypeAndRuns) {
  CGraphic letter;
  MakeLEDLetter(letter, 0);
  ASSERT_TRUE(letter.IsLED());
  CSelectionDlg* dlg = ShowSelectionWindow(parent_);
  ASSERT_NE(dlg, nullptr);
  DumpSelectionInfo(&letter);
  const std::string text = dlg->GetText();
  EXPECT_NE(text.find("Brand:         Acme"), std::string::npos) << text;
  EXPECT_NE(text.find("PartNum:       P-1"), std::string::npos) << text;
  const std::string runs = std::to_string(letter.LEDParams.Runs->GetCount()) + " Runs:";
  EXPECT_NE(text.find(runs), std::string::npos) << text;
  EXPECT_NE(text.find("Run 0 with"), std::string::npos) << text;
}

}  // namespace
