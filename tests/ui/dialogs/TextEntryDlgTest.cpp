// The text entry dialog driven as the user would, while it runs modally:
// a timer that fires inside the dialog's loop types into its boxes and
// presses its buttons, then the placer takes a click on the layout.
#include "ui/dialogs/TextEntryDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/help/ShowHelpTopic.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionHistory.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/TextPlacerMode.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WindowPosition.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

std::function<void(HWND)> g_script;

void RunScript(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  CTextEntryDlg* dialog = CTextEntryDlg::Current();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetHwnd(), nullptr);
  g_script(dialog->GetHwnd());
}

// Presses Enter, the dialog's default button.
void PressEnter(HWND dialog) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// Types a line into the text box and presses Enter.
void TypeLine(HWND dialog, const char* text) {
  SetDlgItemText(dialog, kTextEntryText, text);
  PressEnter(dialog);
}

std::string Text(HWND dialog, int id) {
  char buffer[400] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// The default fonts in a font folder of the test's own, an empty layout
// with an undo history on a 400 x 200 pixel surface that shows (0, 0) -
// (40, 20), ten pixels to the unit.
class TextEntryDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    // In the test program's own data folder: the cases run side by side.
    const fs::path fonts = TempPath("entry-fonts");
    fs::create_directories(fonts);
    for (const char* f : {"HELVM.FNT", "SERIFM.FNT"})
      fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / f, fonts / f,
                    fs::copy_options::overwrite_existing);
    Globals.FontsPath = fonts.string();
    // The program's font list read from this folder, as the program does
    // when its fonts folder changes: a list an earlier test loaded from
    // another folder lacks these fonts.
    CFontManager::Instance().Reload(0);
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    Globals.AutoSpacing = 1;
    Globals.DefLineSpacing = 40;
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(400, 200, 0, "entry"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 40, 20);
    setup.device = RECT{0, 0, 400, 200};
    editor_.parts.Setup(setup);
  }
  void TearDown() override {
    CPartEditor& parts = editor_.parts;
    if (parts.m_pMode) parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
    g_script = nullptr;
  }
  int Run(std::function<void(HWND)> script) {
    g_script = std::move(script);
    SetTimer(nullptr, 0, 0, &RunScript);
    return EditCopy(editor_.parts, 0);
  }
  std::vector<CGraphic*> Lines() const {
    std::vector<CGraphic*> lines;
    for (CGraphic* g : editor_.Graphics())
      if (g->Type & EO_TEXTLINE) lines.push_back(g);
    return lines;
  }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
};

TEST_F(TextEntryDlgTest, TwoTypedLinesArePlacedByOneClickAsOneUndoStep) {
  const int result = Run([](HWND dialog) {
    TypeLine(dialog, "LUMA");
    EXPECT_EQ(Text(dialog, kTextEntryText), "");
    TypeLine(dialog, "FORM");
    EXPECT_EQ(SendDlgItemMessage(dialog, kTextEntryLines, LB_GETCOUNT, 0, 0), 2);
    TypeLine(dialog, "");  // Enter on an empty box ends with OK
  });
  EXPECT_EQ(result, 1);
  std::vector<CGraphic*> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_STREQ(lines[0]->Name, "LUMA");
  EXPECT_STREQ(lines[1]->Name, "FORM");
  for (CGraphic* line : lines) {
    EXPECT_STREQ(line->FontFileName, "HELVM.FNT");
    EXPECT_TRUE(line->Type & EO_NODRAW);  // waiting for the placer
    EXPECT_EQ(line->Flags & (kTextFlagAdded | kTextFlagChanged), 0);
    EXPECT_NE(line->Vecs->GetFirst(), nullptr);
  }
  // Equal heights h with auto spacing 40: a spacing of 0.4 h, 1.4 h apart.
  const float h = CTextEngine::Instance().GetTextHeight(lines[1]);
  EXPECT_NEAR(lines[1]->LineSpacing, 0.4f * h, 1e-4);
  EXPECT_NEAR(lines[0]->Org.y - lines[1]->Org.y, 1.4f * h, 1e-4);

  CPartEditor& parts = editor_.parts;
  ASSERT_NE(parts.m_pMode, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(TextPlacerModeProc(nullptr, &parts, kModeName, 0, 0)),
               "Text Placer");
  const FPOINT click = parts.WindowToReal(100, 100);
  const float gap = lines[0]->Org.y - lines[1]->Org.y;
  parts.m_pMode->proc(parts.m_pMode, &parts, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
  parts.m_pMode->proc(parts.m_pMode, &parts, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 100));
  // The last line's origin lands on the click, the first keeps its offset.
  EXPECT_NEAR(lines[1]->Org.x, click.x, 1e-4);
  EXPECT_NEAR(lines[1]->Org.y, click.y, 1e-4);
  EXPECT_NEAR(lines[0]->Org.y - lines[1]->Org.y, gap, 1e-4);
  for (CGraphic* line : lines) EXPECT_FALSE(line->Type & EO_NODRAW);

  ASSERT_EQ(history_->GetSize(), 1);
  history_->Undo();
  EXPECT_TRUE(Lines().empty());
  history_->Redo();
  EXPECT_EQ(Lines().size(), 2u);
}

// The Help button opens the dialog's help page; while the page is not
// installed it is greyed and its tooltip says so.
TEST_F(TextEntryDlgTest, HelpOpensThePageOrIsGreyedWithAReason) {
  const fs::path page = HelpTopicTarget(kEnterTextTopic);
  ASSERT_FALSE(fs::exists(page)) << page;
  RecordingShell shell;
  SetShellRecorder(&shell);
  Run([](HWND dialog) {
    HWND help = GetDlgItem(dialog, kTextEntryHelp);
    EXPECT_FALSE(IsWindowEnabled(help));
    EXPECT_EQ(GetControlToolTip(help), kHelpNotInstalledTip);
    EndDialog(dialog, IDCANCEL);
  });
  std::error_code error;
  fs::create_directories(page.parent_path(), error);
  std::ofstream(page) << "<html></html>";
  ASSERT_TRUE(fs::exists(page)) << page;
  Run([](HWND dialog) {
    HWND help = GetDlgItem(dialog, kTextEntryHelp);
    EXPECT_TRUE(IsWindowEnabled(help));
    EXPECT_EQ(GetControlToolTip(help), "");
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kTextEntryHelp, BN_CLICKED), 0);
    EndDialog(dialog, IDCANCEL);
  });
  SetShellRecorder(nullptr);
  // The page and the folders made for it (only empty ones go).
  fs::remove(page);
  for (fs::path folder = page.parent_path(); fs::remove(folder, error);)
    folder = folder.parent_path();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(fs::path(shell.opened[0]), page);
}

TEST_F(TextEntryDlgTest, TheLineListFollowsTheTypedLines) {
  Run([](HWND dialog) {
    for (int i = 0; i < 12; ++i) TypeLine(dialog, "LINE");
    const LRESULT count = SendDlgItemMessage(dialog, kTextEntryLines, LB_GETCOUNT, 0, 0);
    ASSERT_EQ(count, 12);
    // The last four entries show: the list scrolled past its first rows.
    const LRESULT top = SendDlgItemMessage(dialog, kTextEntryLines, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 0);
    EXPECT_LE(top, count - 4);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  });
}

TEST_F(TextEntryDlgTest, CancelRemovesTheAddedLinesAndLeavesTheOthersAndTheHistory) {
  CGraphic* kept = nullptr;
  {
    TEXTDEF def;
    std::strcpy(def.Text, "KEEP");
    std::strcpy(def.FontName, "HELVM.FNT");
    def.Height = 2;
    def.Origin = FPOINT(5, 15);
    CGraphic made;
    ASSERT_EQ(CTextEngine::Instance().CreateText(&made, def, nullptr, 1), 1);
    kept = editor_.parts.AddPart(made, false, false, 0);
  }
  const int result = Run([](HWND dialog) {
    TypeLine(dialog, "ONE");
    TypeLine(dialog, "TWO");
    EXPECT_EQ(SendDlgItemMessage(dialog, kTextEntryLines, LB_GETCOUNT, 0, 0), 3);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  });
  EXPECT_EQ(result, 2);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], kept);
  EXPECT_FALSE(kept->Type & EO_NODRAW);
  EXPECT_STREQ(kept->Name, "KEEP");
  EXPECT_EQ(history_->GetSize(), 0);
  EXPECT_EQ(editor_.parts.m_pMode, nullptr);
}

// A word typed with the program's default height fits on the default page
// of either unit; every length box names the display unit, and a height
// typed in that unit is converted once.
TEST_F(TextEntryDlgTest, TheDefaultHeightFitsThePageAndLengthsNameTheirUnit) {
  const int metric = Globals.Metric;
  const float height = Globals.DefTextHeight;
  SetChosenTextHeight(0);
  struct Case {
    int metric;
    const char* unit;
    float pageWidth;  // the default page's width in inches
    const char* typed;
    float typedInches;
  };
  for (const Case& c :
       {Case{1, "mm.", 157.4803f, "100", 100 / 25.4f}, Case{0, "in.", 30.0f, "3", 3.0f}}) {
    SCOPED_TRACE(c.unit);
    Globals.Metric = c.metric;
    // The default a fresh settings record gives with this unit.
    Globals.DefTextHeight = GlobalSettingsRecord().DefTextHeight;
    const int result = Run([&c](HWND dialog) {
      for (int unit : {kTextEntryHeightUnit, kTextEntryLengthUnit, kTextEntryLineSpacingUnit,
                       kTextEntryXUnit, kTextEntryYUnit})
        EXPECT_EQ(Text(dialog, unit), c.unit) << unit;
      EXPECT_NEAR(std::atof(Text(dialog, kTextEntryHeight).c_str()),
                  InchesToDisplayUnits(Globals.DefTextHeight), 1e-3);
      SetDlgItemText(dialog, kTextEntryText, "OPEN");
      const double length = DisplayUnitsToInches(std::atof(Text(dialog, kTextEntryLength).c_str()));
      EXPECT_GT(length, 0);
      EXPECT_LT(length, c.pageWidth);
      SetDlgItemText(dialog, kTextEntryHeight, c.typed);
      PressEnter(dialog);
      TypeLine(dialog, "");
    });
    EXPECT_EQ(result, 1);
    const std::vector<CGraphic*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(lines[0]), c.typedInches, 1e-4);
    editor_.parts.DeletePart(lines[0], false, true, false, false);
    CPartEditor& parts = editor_.parts;
    if (parts.m_pMode) parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
  }
  Globals.Metric = metric;
  Globals.DefTextHeight = height;
}

// A new spacing for a line typed in the dialog puts it at that distance
// under the line above, and the line after it follows as a "Reposition
// Text" step inside the dialog's one undo step.
TEST_F(TextEntryDlgTest, ANewSpacingMovesTheNextLineAsARepositionStep) {
  const int result = Run([](HWND dialog) {
    for (const char* text : {"ONE", "TWO", "THREE"}) TypeLine(dialog, text);
    HWND list = GetDlgItem(dialog, kTextEntryLines);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kTextEntryLines, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(list));
    ASSERT_EQ(Text(dialog, kTextEntryText), "TWO");
    const double spacing = std::atof(Text(dialog, kTextEntryLineSpacing).c_str());
    ASSERT_GT(spacing, 0);
    SetDlgItemText(dialog, kTextEntryLineSpacing, std::to_string(spacing * 3).c_str());
    PressEnter(dialog);
    TypeLine(dialog, "");
  });
  EXPECT_EQ(result, 1);
  const std::vector<CGraphic*> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const float h = CTextEngine::Instance().GetTextHeight(lines[1]);
  EXPECT_NEAR(lines[1]->LineSpacing, 3 * lines[2]->LineSpacing, 1e-3);
  EXPECT_NEAR(lines[0]->Org.y - lines[1]->Org.y, h + lines[1]->LineSpacing, 1e-3);
  EXPECT_NEAR(lines[1]->Org.y - lines[2]->Org.y, h + lines[2]->LineSpacing, 1e-3);

  ASSERT_EQ(history_->GetSize(), 1);
  auto* group = dynamic_cast<CActionGroup*>(history_->GetAt(0));
  ASSERT_NE(group, nullptr);
  int repositions = 0;
  for (CAction* member : group->GetMembers())
    if (std::strcmp(member->GetName(), "Reposition Text") == 0) {
      ++repositions;
      EXPECT_EQ(member->GetGraphic(), lines[2]);
    }
  EXPECT_EQ(repositions, 1);
  const float moved = lines[2]->Org.y;
  history_->Undo();
  EXPECT_TRUE(Lines().empty());
  history_->Redo();
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_NEAR(Lines()[2]->Org.y, moved, 1e-4);
}

// A character the font lacks is taken out of the box again; the fixture
// TrueType font picked in the combo makes the next line.
TEST_F(TextEntryDlgTest, AMissingCharacterIsRefusedAndAPickedFontMakesTheLine) {
  // The first character of HELVM.FNT's range that it cannot show.
  char missing = 0;
  for (int c = 0x21; c < 0x100 && !missing; ++c) {
    CGraphic probe;
    CTextEngine::Instance().InitDefaults(&probe);
    probe.Name[0] = static_cast<char>(c);
    probe.Name[1] = 0;
    char marks[4] = {};
    CTextEngine::Instance().GetTextLength(&probe, marks);
    if (marks[0] == 'd') missing = static_cast<char>(c);
  }
  ASSERT_NE(missing, 0);
  const std::string typed = std::string("A") + missing + "B";
  int picked = -1;
  const int result = Run([&](HWND dialog) {
    SetDlgItemText(dialog, kTextEntryText, typed.c_str());
    EXPECT_EQ(Text(dialog, kTextEntryText), "AB");
    const LRESULT count = SendDlgItemMessage(dialog, kTextEntryFont, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char name[300] = {};
      SendDlgItemMessage(dialog, kTextEntryFont, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(name));
      if (std::string(name).rfind("Lumaform", 0) == 0) picked = static_cast<int>(i);
    }
    ASSERT_GE(picked, 0);
    SendDlgItemMessage(dialog, kTextEntryFont, CB_SETCURSEL, static_cast<WPARAM>(picked), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kTextEntryFont, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, kTextEntryFont)));
    EXPECT_EQ(Text(dialog, kTextEntryText), "AB");
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kTextEntryDone, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, kTextEntryDone)));
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_STREQ(Lines()[0]->Name, "AB");
  EXPECT_STRNE(Lines()[0]->FontFileName, "HELVM.FNT");
  EXPECT_NE(Lines()[0]->Vecs->GetFirst(), nullptr);
}

}  // namespace
