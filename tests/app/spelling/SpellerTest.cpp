#include "app/spelling/Speller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"
#include "app/spelling/UserDictionary.h"
#include "core/files/FileHelpers.h"
#include "platform/spell/SpellEngine.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A program folder whose "lex" holds the tiny fixture dictionary, and a
// fresh user dictionary.
class SpellerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = ApplicationFolders::ProgramFolder();
    program_ = fs::path(std::getenv("LUMAFORM_DATA")) / "speller-program";
    fs::remove_all(program_);
    fs::create_directories(program_ / "lex");
    fs::copy_file(fs::path(FixturesFolder()) / "spell/tiny.aff", program_ / "lex/tiny.aff");
    fs::copy_file(fs::path(FixturesFolder()) / "spell/tiny.dic", program_ / "lex/tiny.dic");
    ApplicationFolders::SetProgramFolderFromPath(program_.string() + "/");
    fs::remove(UserDictionaryPath());
  }
  void TearDown() override {
    delete g_Speller;
    g_Speller = nullptr;
    ApplicationFolders::SetProgramFolderFromPath(savedProgramFolder_ + "/");
    fs::remove(UserDictionaryPath());
  }
  static fs::path UserDictionaryPath() {
    return fs::path(ApplicationFolders::DataFolder()) / "userdict.tlx";
  }

  std::string savedProgramFolder_;
  fs::path program_;
};

TEST_F(SpellerTest, OpensTheLexiconOfTheProgramFolderAndCreatesTheUserDictionary) {
  CSpeller speller;
  EXPECT_TRUE(speller.HasMainLexicon());
  EXPECT_EQ(speller.GetLexiconFolder(), (program_ / "lex").string());
  EXPECT_TRUE(fs::exists(UserDictionaryPath()));
  EXPECT_EQ(speller.CheckWord("cat"), 0);
  EXPECT_EQ(speller.CheckWord("cax"), 1);
}

TEST_F(SpellerTest, ChecksSuggestionsAndDictionaryActions) {
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<CSpeller>&)> act;  // may make a new speller
    const char* word;
    int expected;
    const char* replacement;  // expected replacement, or null for "left alone"
  };
  const Case cases[] = {
      {"known word", [](auto&) {}, "hello", 0, nullptr},
      {"case-sensitive", [](auto&) {}, "paris", 1, nullptr},
      {"ignored for the session", [](auto& s) { s->AddIgnore("zork"); }, "zork", 0, nullptr},
      {"ignore ends with the speller",
       [](auto& s) {
         s->AddIgnore("zork");
         s = std::make_unique<CSpeller>();
       },
       "zork", 1, nullptr},
      {"personal word outlives the speller",
       [](auto& s) {
         s->AddToPersonal("zork");
         s = std::make_unique<CSpeller>();
       },
       "zork", 0, nullptr},
      {"personal word accepted with a capital", [](auto& s) { s->AddToPersonal("zork"); }, "Zork",
       0, nullptr},
      {"delete after an ignore",
       [](auto& s) {
         s->AddIgnore("zork");
         s->DeleteWord("zork");
       },
       "zork", 1, nullptr},
      {"deleted dictionary word", [](auto& s) { s->DeleteWord("cat"); }, "cat", 1, nullptr},
      {"replacement keeps the word accepted",
       [](auto& s) { s->AddReplacement("zork", "cork"); }, "zork", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(UserDictionaryPath());
    auto speller = std::make_unique<CSpeller>();
    c.act(speller);
    std::string replacement = "untouched";
    EXPECT_EQ(speller->CheckWord(c.word, &replacement), c.expected);
    EXPECT_EQ(replacement, c.replacement ? c.replacement : "untouched");
  }
}

TEST_F(SpellerTest, SuggestionListKeepsTheLastMisspelledWord) {
  CSpeller speller;
  ASSERT_EQ(speller.CheckWord("cax"), 1);
  std::vector<std::string> all;
  int count = speller.GetSuggestions(all, 0);
  ASSERT_GE(count, 2);
  EXPECT_NE(std::find(all.begin(), all.end(), "cat"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "car"), all.end());

  std::vector<std::string> capped;
  EXPECT_EQ(speller.GetSuggestions(capped, 20), std::min(count, 20));
  EXPECT_EQ(speller.GetSuggestions(capped, 1), 1);
  EXPECT_EQ(capped.front(), all.front());

  // A correct word leaves the list alone.
  EXPECT_EQ(speller.CheckWord("cat"), 0);
  std::vector<std::string> after;
  speller.GetSuggestions(after, 0);
  EXPECT_EQ(after, all);

  speller.ClearSuggestions();
  EXPECT_EQ(speller.GetSuggestions(after, 0), 0);
}

TEST_F(SpellerTest, SavedSwitchesChangeTheNextCheck) {
  struct Case {
    std::int32_t GlobalSettingsRecord::*field;
    const char* word;
  };
  const Case cases[] = {
      {&GlobalSettingsRecord::SpellIgnoreCapitalized, "Zork"},
      {&GlobalSettingsRecord::SpellIgnoreAllCaps, "ZORK"},
      {&GlobalSettingsRecord::SpellIgnoreMixedCaps, "zOrk"},
  };
  g_Speller = new CSpeller;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ScopedGlobal off(Globals.*c.field, 0);
    SaveGlobals();
    EXPECT_EQ(g_Speller->CheckWord(c.word), 1);
    {
      ScopedGlobal on(Globals.*c.field, 1);
      EXPECT_EQ(g_Speller->CheckWord(c.word), 1) << "not applied before the save";
      SaveGlobals();
      EXPECT_EQ(g_Speller->CheckWord(c.word), 0);
    }
    SaveGlobals();
  }
}

TEST_F(SpellerTest, LongWordsAndReplacementsAreBounded) {
  CSpeller speller;
  std::string longWord(200, 'x');
  speller.AddToPersonal(longWord.c_str());
  EXPECT_EQ(speller.CheckWord(longWord.c_str()), 1) << "a word beyond the limit is not kept";
  EXPECT_EQ(speller.CheckWord(std::string(5000, 'q').c_str()), 1);
}

TEST(UserDictionaryTest, ReadsItsLinesAndKeepsWhatItDoesNotUnderstand) {
  UserDictionary dictionary;
  dictionary.Parse("zork\r\nteh\tA\tthe\ncat\tE\nodd\tQ\n\tA\tx\nzork\tE\n");
  ASSERT_EQ(dictionary.entries.size(), 3u);
  EXPECT_EQ(dictionary.Find("zork")->action, 'e') << "the later line wins";
  EXPECT_EQ(dictionary.Find("teh")->replacement, "the");
  EXPECT_EQ(dictionary.Find("cat")->action, 'e');
  EXPECT_EQ(dictionary.keptLines, (std::vector<std::string>{"odd\tQ", "\tA\tx"}));
  EXPECT_EQ(dictionary.Text(), "cat\tE\nteh\tA\tthe\nzork\tE\nodd\tQ\n\tA\tx\n");
}

}  // namespace

namespace {

TEST_F(SpellerTest, WithoutLexiconsInTheProgramFolderTheSystemDictionaryIsUsed) {
  fs::remove_all(program_ / "lex");
  if (SpellEngine::FindSystemPair("en_US").first.empty()) GTEST_SKIP() << "no en_US dictionary";
  CSpeller speller;
  EXPECT_TRUE(speller.HasMainLexicon());
  EXPECT_EQ(speller.CheckWord("illuminated"), 0);
  EXPECT_EQ(speller.CheckWord("illuminatted"), 1);
  std::vector<std::string> suggestions;
  speller.GetSuggestions(suggestions, 20);
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "illuminated"), suggestions.end());
}

}  // namespace
