// The spell tool over the program's speller and the tiny fixture lexicon
// (cat car cart care bat hello the Paris): the words of a line as the blank,
// the comma and the full stop part them, the walk over lines and an empty
// layout, a replacement as one undo step with the walk going on after it,
// the ignore list living as long as the speller, and typed keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/spelling/Speller.h"
#include "editor/tools/SpellerTool.h"
#include "graphics/Graphic.h"
#include "layers/LayerList.h"
#include "platform/windows/WinMessages.h"
#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "text/SpellingLink.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const CColor6 kBlack("Black", "", 0);

class SpellerToolTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    Globals.FontsPath = (fs::path(DefaultDataFolder()) / "Fonts").string();
    savedProgramFolder_ = ApplicationFolders::ProgramFolder();
    program_ = fs::path(std::getenv("LUMAFORM_DATA")) / "speller-tool-program";
    fs::remove_all(program_);
    fs::create_directories(program_ / "lex");
    fs::copy_file(fs::path(FixturesFolder()) / "spell/tiny.aff", program_ / "lex/tiny.aff");
    fs::copy_file(fs::path(FixturesFolder()) / "spell/tiny.dic", program_ / "lex/tiny.dic");
    ApplicationFolders::SetProgramFolderFromPath(program_.string() + "/");
    fs::remove(fs::path(ApplicationFolders::DataFolder()) / "userdict.tlx");
    InstallLiveSpelling();
  }
  void TearDown() override {
    if (tool) {
      tool->OnDestroy();
      delete tool;
    }
    SetWordCheckerSource(nullptr);
    delete g_Speller;
    g_Speller = nullptr;
    ApplicationFolders::SetProgramFolderFromPath(savedProgramFolder_ + "/");
    fs::remove(fs::path(ApplicationFolders::DataFolder()) / "userdict.tlx");
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  CGraphic* Text(const char* text) {
    CGraphic made(text, "HELVM.FNT", 1.0f, kBlack);
    made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return editor.AddPart(made, false, false, 0);
  }
  CSpellerTool& Start() {
    tool = new CSpellerTool();
    tool->Init(&editor);
    tool->Setup(&editor);
    tool->StartCheck();
    return *tool;
  }
  // Every word the walk stops at, from the start to the end of the layout.
  std::vector<std::string> Walk() {
    std::vector<std::string> words;
    CSpellerTool& t = Start();
    while (!t.GetWord().empty()) {
      words.push_back(t.GetWord());
      t.Next();
    }
    return words;
  }

  CSpellerTool* tool = nullptr;
  std::string savedProgramFolder_;
  fs::path program_;
};

TEST_F(SpellerToolTest, OnlyTheBlankTheCommaAndTheFullStopPartWords) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"cax,bax.dax eax", {"cax", "bax", "dax", "eax"}},
      {"don't sign-maker", {"don't", "sign-maker"}},
      {" ,. cat.. hellx ,", {"hellx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    editor.DeleteAllData();
    Text(c.line);
    EXPECT_EQ(Walk(), c.words);
    EXPECT_EQ(tool->GetFound(), static_cast<int>(c.words.size()));
    tool->OnDestroy();
    delete tool;
    tool = nullptr;
  }
}

TEST_F(SpellerToolTest, TheWalkCrossesLinesAndSkipsOtherGraphics) {
  Text("the cax");
  Square("square", 0, 0, 2);
  Text("hello");
  Text("bax cat");
  EXPECT_EQ(Walk(), (std::vector<std::string>{"cax", "bax"}));
}

TEST_F(SpellerToolTest, ALayoutWithoutTextLinesEndsTheFirstNextAtOnce) {
  Square("square", 0, 0, 2);
  CSpellerTool& t = Start();
  EXPECT_TRUE(t.GetWord().empty());
  EXPECT_EQ(t.GetFound(), 0);
  EXPECT_FALSE(t.Next());
  EXPECT_EQ(t.GetLine(), nullptr);
}

TEST_F(SpellerToolTest, AWordLongerThanTheFieldIsCutAndTheWalkGoesOnAfterAllOfIt) {
  Text((std::string(80, 'x') + " cax").c_str());
  CSpellerTool& t = Start();
  EXPECT_EQ(t.GetWord(), std::string(kSpellWordMax, 'x'));
  EXPECT_EQ(t.GetWordLength(), 80);
  t.Next();
  EXPECT_EQ(t.GetWord(), "cax");
}

TEST_F(SpellerToolTest, AReplacementIsOneUndoStepAndTheWalkGoesOnAfterIt) {
  CGraphic* line = Text("cax bax");
  CSpellerTool& t = Start();
  ASSERT_EQ(t.GetWord(), "cax");
  EXPECT_FALSE(t.GetSuggestions().empty());
  // A replacement that is itself misspelled is not looked at again.
  ASSERT_TRUE(t.Replace("caxxx"));
  EXPECT_STREQ(line->Name, "caxxx bax");
  t.Next();
  EXPECT_EQ(t.GetWord(), "bax");
  EXPECT_EQ(t.GetWordStart(), 6);
  history.Undo();
  EXPECT_STREQ(line->Name, "cax bax");
}

TEST_F(SpellerToolTest, WithoutItsFontALineIsNotChangedAndTheUserIsTold) {
  CGraphic* line = Text("cax bax");
  std::snprintf(line->FontFileName, sizeof line->FontFileName, "%s", "NOSUCH.FNT");
  CSpellerTool& t = Start();
  ASSERT_EQ(t.GetWord(), "cax");
  EXPECT_FALSE(t.Replace("cat"));
  EXPECT_STREQ(line->Name, "cax bax");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"The font is not available - cannot replace."}));
  // The word stays, and Next goes on from it.
  EXPECT_EQ(t.GetWord(), "cax");
  t.Next();
  EXPECT_EQ(t.GetWord(), "bax");
}

TEST_F(SpellerToolTest, IgnoredWordsLastAsLongAsTheSpeller) {
  Text("cax cax");
  CSpellerTool& t = Start();
  ASSERT_EQ(t.GetWord(), "cax");
  t.OnCommand(kSpellIgnoreAll, 0);
  EXPECT_TRUE(t.GetWord().empty());  // the second "cax" is ignored too
  // The tool ends and takes the speller with it; a new tool's speller
  // reports the word again.
  tool->OnDestroy();
  delete tool;
  tool = nullptr;
  EXPECT_EQ(g_Speller, nullptr);
  EXPECT_EQ(Start().GetWord(), "cax");
}

TEST_F(SpellerToolTest, AddedWordsAreAcceptedAndForgottenWordsReported) {
  Text("cax cat");
  CSpellerTool& t = Start();
  t.OnCommand(kSpellAdd, 0);
  t.StartCheck();
  EXPECT_TRUE(t.GetWord().empty());
  // "cat" no longer passes once it is forgotten.
  g_Speller->DeleteWord("cat");
  t.StartCheck();
  EXPECT_EQ(t.GetWord(), "cat");
}

TEST_F(SpellerToolTest, TypedKeysChangeNothing) {
  CGraphic* line = Text("cax");
  CSpellerTool& t = Start();
  for (WPARAM key : {WPARAM('a'), WPARAM(8), WPARAM(' ')})
    EXPECT_EQ(t.WindowProc(WM_CHAR, key, 0), 0);
  EXPECT_STREQ(line->Name, "cax");
  EXPECT_EQ(t.GetWord(), "cax");
  EXPECT_FALSE(history.CanUndo());
}

}  // namespace
