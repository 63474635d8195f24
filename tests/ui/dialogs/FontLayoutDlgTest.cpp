// The Font Layout form: OK only while a font is picked, the characters shown
// from and stored into their setting with the line breaks escaped.
#include "ui/dialogs/FontLayoutDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/LayoutEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/FontLayout.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

// The form runs on a font folder, a font manager and a settings store of its own, so neither the
// fonts nor the settings of the machine decide what it shows.
class FontLayoutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    root_ = fs::path(TempPath("font-layout-dlg"));
    // An interrupted run may have left the folder behind, and copy_file fails when its target
    // exists.
    fs::remove_all(root_);
    for (const char* f : {"data", "Fonts"}) fs::create_directories(root_ / f);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    // The fonts are loaded after the file has been copied, so that the list includes it.
    fonts_->Reload(0);
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    DestroyWindow(parent_);
    CurrentSettingsStore = saved_;
    fs::remove_all(root_);
  }
  HWND Open(const char* font) {
    // The dialog object is a member because it has to live as long as its window. A second Open
    // replaces the object, so the first window must be destroyed before that.
    dlg_ = std::make_unique<CFontLayoutDlg>(parent_, editor_, font,
                                            FontListSources{fonts_.get(), nullptr});
    dialog_ = dlg_->Create();
    return dialog_;
  }
  bool OkEnabled() const { return IsWindowEnabled(GetDlgItem(dialog_, IDOK)) != FALSE; }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  CLayoutEditor editor_;
  std::unique_ptr<CFontLayoutDlg> dlg_;
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(FontLayoutDlgTest, OKWaitsForAPickedFont) {
  ASSERT_NE(Open(""), nullptr);
  // No font name was given, so no row is picked and OK starts disabled.
  EXPECT_FALSE(OkEnabled());
  // The characters shown are the default six lines.
  char shown[400] = {};
  GetDlgItemText(dialog_, kFontLayoutLetters, shown, sizeof shown);
  EXPECT_EQ(std::string(shown), kFontLayoutDefaultChars);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification that makes the form look at OK again
  // has to follow by hand.
  SendDlgItemMessage(dialog_, kFontLayoutFonts, LB_SETCURSEL, 0, 0);
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kFontLayoutFonts, LBN_SELCHANGE), 0);
  EXPECT_TRUE(OkEnabled());
  DestroyWindow(dialog_);
  // Cleared so that TearDown does not destroy the same window again if the next Open is not
  // reached.
  dialog_ = nullptr;

  // The current object's font is picked when the form opens.
  const char* file = fonts_->GetFileName("DejaVu Sans");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(Open(file), nullptr);
  // LB_GETCURSEL gives -1 when nothing is picked; any row from 0 up means the font was found.
  EXPECT_GE(SendDlgItemMessage(dialog_, kFontLayoutFonts, LB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(OkEnabled());
}

TEST_F(FontLayoutDlgTest, TheCharactersAreStoredEscapedAndCut) {
  // Each control character becomes a backslash and a letter, so the 6 characters shown are stored
  // as 8.
  EXPECT_EQ(CFontLayoutDlg::StoredCharacters("AB\r\nCD"), "AB\\r\\nCD");
  EXPECT_EQ(CFontLayoutDlg::ShownCharacters("AB\\r\\nCD"), "AB\r\nCD");
  // Stored text is cut at 222 characters, counted after the escaping.
  EXPECT_EQ(CFontLayoutDlg::StoredCharacters(std::string(300, 'x')).size(), 222u);
  const std::string stored = CFontLayoutDlg::StoredCharacters(kFontLayoutDefaultChars);
  EXPECT_EQ(stored.find('\n'), std::string::npos);
  // The default text comes back whole, so even in its longer, escaped form it has to stay within
  // the 222 characters.
  EXPECT_EQ(CFontLayoutDlg::ShownCharacters(stored), kFontLayoutDefaultChars);
}

}  // namespace
