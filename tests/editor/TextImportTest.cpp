// Import Text: a text file becomes a hidden group of stacked text lines
// that the text placer puts where the user clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/undo/ActionHistory.h"
#include "editor/modes/EditorMode.h"
#include "editor/PartEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"

namespace {

namespace fs = std::filesystem;

// Runs the import on an in-memory layout editor that draws to an off-screen surface. SetUp fixes
// the font, the text height and the view, File writes the input, and Lines finds what the import
// made. The font settings and the message box script are global, so they are set again for each
// test.
class TextImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals.FontsPath = (fs::path(DefaultDataFolder()) / "Fonts").string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    // Imported lines take this height: the pitch check below counts on 2 plus the line spacing.
    SetLastTextHeight(2);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(400, 200, 0, "import"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    // 400 by 200 pixels show 40 by 20 units, so ten pixels make one layout unit.
    setup.world.InitLBRT(0, 0, 40, 20);
    setup.device = RECT{0, 0, 400, 200};
    editor_.parts.Setup(setup);
  }
  void TearDown() override {
    CPartEditor& parts = editor_.parts;
    // An import leaves its placer mode active, and a test may finish without a click, so the mode
    // is ended here.
    if (parts.m_pMode) parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
    SetLastTextHeight(0);
    MessageBoxScript::Clear();
  }
  std::string File(const char* name, const std::string& bytes) {
    const fs::path path = fs::path(::testing::TempDir()) / name;
    // Binary mode keeps CR LF and the high bytes as given. The temporary stream closes at the end
    // of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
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

TEST_F(TextImportTest, LinesAreReadInTheirEncodingAndStackedWithABlankLineKeepingItsPlace) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts;  // Windows-1252
    // The blank line in the first case makes no graphic but still takes a pitch, hence 2 for two
    // lines; a lone line is both first and last, hence 0.
    int pitches;                     // between the first and the last line
  } cases[] = {
      {"utf8.txt", "Caf\xC3\xA9\n\nNEON\n", {"Caf\xE9", "NEON"}, 2},
      {"cp1252.txt", "Caf\xE9\r\nNEON", {"Caf\xE9", "NEON"}, 1},
      {"dropped.txt", "A\xE2\x82\xAC\xE4\xB8\x80Z\n", {"A\x80Z"}, 0},  // no form for U+4E00
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines() collects from the whole layout, so the lines of the case before must go first.
    editor_.parts.DeleteAllData();
    ASSERT_EQ(editor_.parts.ImportTextFile(File(c.name, c.bytes).c_str()), 1);
    const std::vector<CGraphic*> lines = Lines();
    ASSERT_EQ(lines.size(), c.texts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i]->Name, c.texts[i]);
      // Until the click places them, the lines exist in the layout but stay hidden.
      EXPECT_TRUE(lines[i]->Type & EO_NODRAW);
      EXPECT_NE(lines[i]->OwnerGroup, nullptr);
      EXPECT_EQ(lines[i]->OwnerGroup, lines[0]->OwnerGroup);
    }
    const float pitch = 2 + lines[0]->LineSpacing;
    EXPECT_NEAR(lines.front()->Org.y - lines.back()->Org.y, c.pitches * pitch, 1e-4);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
  }
}

TEST_F(TextImportTest, TheClickPutsTheGroupAndOneUndoTakesItAway) {
  ASSERT_EQ(editor_.parts.ImportTextFile(File("two.txt", "ONE\nTWO\n").c_str()), 1);
  std::vector<CGraphic*> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  CPartEditor& parts = editor_.parts;
  ASSERT_NE(parts.m_pMode, nullptr);
  // Taken before the click, because placing moves both origins.
  const float gap = lines[0]->Org.y - lines[1]->Org.y;
  parts.m_pMode->proc(parts.m_pMode, &parts, WM_LBUTTONDOWN, 0, MAKELPARAM(50, 150));
  parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
  const FPOINT click = parts.WindowToReal(50, 150);
  // The lower line's origin lands on the click, and the upper line keeps its distance above it.
  EXPECT_NEAR(lines[1]->Org.x, click.x, 1e-4);
  EXPECT_NEAR(lines[1]->Org.y, click.y, 1e-4);
  EXPECT_NEAR(lines[0]->Org.y - lines[1]->Org.y, gap, 1e-4);
  for (CGraphic* line : lines) EXPECT_FALSE(line->Type & EO_NODRAW);
  EXPECT_FALSE(lines[0]->OwnerGroup->Type & EO_NODRAW);
  // Import and placement together make one step, so a single undo removes both lines.
  ASSERT_EQ(history_->GetSize(), 1);
  history_->Undo();
  EXPECT_TRUE(Lines().empty());
}

TEST_F(TextImportTest, ALongLineIsCutWithOneNoticeAndAMissingFileGivesNothing) {
  const std::string longLine(600, 'W');
  ASSERT_EQ(editor_.parts.ImportTextFile(File("long.txt", longLine + "\n" + longLine).c_str()), 1);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(std::strlen(Lines()[0]->Name), static_cast<std::size_t>(kMaxTextChars));
  // Both lines are cut, yet only one message appears for the whole file.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Some lines were too long and were shortened.");

  editor_.parts.DeleteAllData();
  // The first import may have left history entries, so the size is compared with this count and
  // not with zero.
  const int before = history_->GetSize();
  EXPECT_EQ(editor_.parts.ImportTextFile("/nonexistent/lines.txt"), 0);
  EXPECT_EQ(history_->GetSize(), before);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
