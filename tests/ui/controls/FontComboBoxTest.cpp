#include "ui/controls/FontComboBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/GlobalSettings.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFonts.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

std::vector<FPOINT> Points(CGraphic& g) {
  std::vector<FPOINT> points;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) points.push_back(v->end);
  return points;
}

// The program's font list over a font folder with the default fonts, a
// text line "LUMA" in HELVM.FNT as the editor's current part, and the combo
// on a window of its own.
class FontComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const fs::path fonts = TempPath("combo-fonts");
    fs::create_directories(fonts);
    for (const char* f : {"HELVM.FNT", "SERIFM.FNT", "DJVSANS.FNT"})
      fs::copy_file(fs::path(LUMAFORM_DEFAULT_DATA) / "Fonts" / f, fonts / f,
                    fs::copy_options::overwrite_existing);
    Globals.FontsPath = fonts.string();
    TEXTDEF def;
    std::strcpy(def.Text, "LUMA");
    def.Height = 10;
    ASSERT_EQ(CTextEngine::Instance().CreateText(&line_, def, nullptr, 1), 1);
    editor_.parts.SimpleSelectGraphic(&line_);
    before_ = Points(line_);
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(combo_.CreateCombo(0, RECT{10, 10, 210, 32}, host_.m_hWnd, 100));
  }
  void TearDown() override {
    editor_.parts.SimpleSelectGraphic(nullptr);
    combo_.DestroyWindow();
    host_.DestroyWindow();
  }
  void Select(const char* name) {
    const LRESULT i = combo_.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(name));
    ASSERT_GE(i, 0) << name;
    combo_.SetCurSel(static_cast<int>(i));
  }
  void DropDown(bool show) {
    combo_.SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE);
    Pump();
  }
  void Key(UINT msg, WPARAM key) { combo_.SendMessage(msg, key); }

  CActionHistory history_;
  CMemoryLayoutEditor editor_;
  CGraphic line_;
  std::vector<FPOINT> before_;
  CWnd host_;
  CFontComboBox combo_;
};

TEST_F(FontComboBoxTest, TypedLettersSelectTheFirstFontThatBeginsWithThemInAnyCase) {
  EXPECT_EQ(combo_.GetPictureItemHeight(), 23);  // divisor 1: 60 / 3 + 3
  combo_.SetCurSel(0);
  for (char c : std::string("lUMAf")) Key(WM_CHAR, static_cast<WPARAM>(c));
  EXPECT_EQ(combo_.GetTypeAhead(), "lUMAf");
  EXPECT_EQ(combo_.GetLBText(combo_.GetCurSel()).rfind("Lumaform", 0), 0u);
  Key(WM_CHAR, VK_BACK);
  EXPECT_EQ(combo_.GetTypeAhead(), "lUMA");
  EXPECT_EQ(combo_.GetLBText(combo_.GetCurSel()), "Luma Sans");
  Key(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(combo_.GetTypeAhead(), "");
  EXPECT_EQ(ParseFontListLine("12 @Arial Black"), "Arial Black");
  EXPECT_EQ(ParseFontListLine("@Symbol"), "Symbol");
}

// A preview changes the line at once and records nothing; closing the list
// without a pick gives the line its own font back.
TEST_F(FontComboBoxTest, APreviewThenClosingWithoutAPickLeavesTheLineAndTheHistory) {
  DropDown(true);
  Select("Luma Serif");
  Key(WM_KEYDOWN, VK_SPACE);
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  EXPECT_NE(Points(line_), before_);
  Select("DejaVu Sans");
  combo_.SendMessage(WM_RBUTTONDOWN);
  EXPECT_STREQ(line_.FontFileName, "DJVSANS.FNT");
  EXPECT_EQ(history_.GetSize(), 0);
  DropDown(false);
  EXPECT_STREQ(line_.FontFileName, "HELVM.FNT");
  EXPECT_EQ(Points(line_), before_);
  EXPECT_EQ(history_.GetSize(), 0);
}

// Previews and a pick: the line keeps the picked font as one undo step back
// to the font it had.
TEST_F(FontComboBoxTest, APickAfterPreviewsIsOneUndoStep) {
  DropDown(true);
  Select("DejaVu Sans");
  Key(WM_KEYDOWN, VK_SHIFT);
  Select("Luma Serif");
  Key(WM_KEYDOWN, VK_SPACE);
  // The user's pick, reported as the list closes.
  host_.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo_.m_hWnd));
  DropDown(false);
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  const std::vector<FPOINT> serif = Points(line_);
  ASSERT_EQ(history_.GetSize(), 1);
  history_.Undo();
  EXPECT_STREQ(line_.FontFileName, "HELVM.FNT");
  EXPECT_EQ(Points(line_), before_);
  history_.Redo();
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  EXPECT_EQ(Points(line_), serif);
}

}  // namespace
