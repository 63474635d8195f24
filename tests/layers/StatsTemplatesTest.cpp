/*
 * Checks the letter and totals templates, which are stored under keys made from the language code
 * and the unit system. Reading a template whose key is missing yields the default and stores it,
 * so a read also writes. Texts pass through the getters and setters as UTF-8 but lie in the
 * settings store as Windows-1252. The globals hold working copies that change when they are loaded
 * or stored, not when the units switch. The fixture swaps the settings store, language and units
 * for each test and puts them back afterwards.
 */
#include "layers/StatsTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"

namespace {

class StatsTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file goes before Load runs, so that values saved by an earlier test are not read back
    // in.
    std::filesystem::remove(GetDataFilePath("Options.dat"));
    TheSimpleSettingsStore().Load();
    savedStore_ = CurrentSettingsStore;
    // The tests look into the values of this store directly, so the template code has to write to
    // the same one.
    CurrentSettingsStore = &TheSimpleSettingsStore();
    savedMetric_ = Globals.Metric;
    savedCode_ = TheLanguageResources().LanguageCodeText();
  }
  void TearDown() override {
    CurrentSettingsStore = savedStore_;
    Globals.Metric = savedMetric_;
    TheLanguageResources().SetLanguageCode(savedCode_);
    std::filesystem::remove(GetDataFilePath("Options.dat"));
  }
  std::string Stored(const std::string& key) {
    auto& values = TheSimpleSettingsStore().Values();
    auto it = values.find(key);
    // A missing key gives a visible text, which keeps it apart from a key stored with an empty
    // value.
    return it == values.end() ? std::string("<missing>") : it->second;
  }

 private:
  CSettingsStore2* savedStore_ = nullptr;
  int savedMetric_ = 0;
  std::string savedCode_;
};

TEST_F(StatsTemplatesTest, MissingKeysGiveTheDefaultOfLanguageAndUnitsAndAreWrittenBack) {
  struct Case {
    const char* code;
    int metric;
    const char* letterKey;
    const char* totalsKey;
    const char* letterLine;  // the fourth line of the letter default, as UTF-8
    const char* totalsLine;  // the fourth line of the totals default
  };
  const Case cases[] = {
      {"", 0, "LetterStatsTemplate-en-I", "TotalsStatsTemplate-en-I", "$MODS_SQ_FT mod/ft²",
       "$TOTAL_AREA_SQ_FEET sq ft"},
      {"en", 1, "LetterStatsTemplate-en-M", "TotalsStatsTemplate-en-M", "$MODS_SQ_METER mod/m²",
       "$TOTAL_AREA_SQ_METERS m²"},
      {"de", 0, "LetterStatsTemplate-de-I", "TotalsStatsTemplate-de-I", "$MODS_SQ_FT mod/ft²",
       "$TOTAL_AREA_SQ_FEET sq ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letterKey);
    TheLanguageResources().SetLanguageCode(c.code);
    Globals.Metric = c.metric;
    EXPECT_EQ(LetterStatsTemplateKey(), c.letterKey);
    EXPECT_EQ(TotalsStatsTemplateKey(), c.totalsKey);
    // This read is what stores the default; the checks of the stored values further down depend on
    // it.
    std::string letter = GetLetterStatsTemplate();
    std::string totals = GetTotalsStatsTemplate();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(letter.rfind("$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w\r\n", 0), 0u);
    // The line breaks on both sides make sure that a whole line matches and not a part of a longer
    // one.
    EXPECT_NE(letter.find(std::string("\r\n") + c.letterLine + "\r\n"), std::string::npos);
    EXPECT_NE(totals.find(std::string("\r\n") + c.totalsLine + "\r\n"), std::string::npos);
    EXPECT_NE(letter.back(), '\n');
    // Written back in Windows-1252.
    EXPECT_EQ(Stored(c.letterKey), DefaultLetterStatsTemplate(c.metric != 0));
    EXPECT_EQ(Stored(c.totalsKey), DefaultTotalsStatsTemplate(c.metric != 0));
  }
  // The default itself is Windows-1252, where the superscript two is the single byte B2; the
  // getter's text above has it as UTF-8.
  EXPECT_EQ(std::string(DefaultLetterStatsTemplate(false)),
            "$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w\r\n$MODS_SQ_FT mod/ft\xB2\r\n$AREA_SQ_FEET "
            "sq ft\r\n$PERIMETER_FEET perim ft");
  EXPECT_EQ(std::string(DefaultTotalsStatsTemplate(false)),
            "$TOTAL_MODULES_NAME\r\n$TOTAL_MODULES\r\n$TOTAL_WATTS\r\n$TOTAL_AREA_SQ_FEET sq "
            "ft\r\n$TOTAL_PERIMETER_FEET perim ft");
}

TEST_F(StatsTemplatesTest, SwitchingUnitsKeepsTheOtherTextsAndWorkingCopiesFollowTheDialog) {
  TheLanguageResources().SetLanguageCode("en");
  Globals.Metric = 0;
  LoadStatsTemplatesIntoGlobals();
  // Stores both texts under the inch keys and updates the working copies in the same step.
  StoreStatsTemplates("$LETTER in inches", "inch totals");
  EXPECT_EQ(Globals.LetterStatsTemplate, "$LETTER in inches");
  EXPECT_EQ(Globals.TotalsStatsTemplate, "inch totals");

  Globals.Metric = 1;
  // Nothing is stored under the metric key yet, so the metric default comes back, not the inch
  // text.
  EXPECT_EQ(GetLetterStatsTemplate(),
            "$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w\r\n$MODS_SQ_METER "
            "mod/m²\r\n$AREA_SQ_METER m²\r\n$PERIMETER_METERS perim m");
  // The labels change only once the dialog opens again.
  EXPECT_EQ(Globals.LetterStatsTemplate, "$LETTER in inches");
  LoadStatsTemplatesIntoGlobals();
  EXPECT_NE(Globals.LetterStatsTemplate.find("mod/m²"), std::string::npos);
  // The inch text is still under its own key, ready for a switch back.
  EXPECT_EQ(Stored("LetterStatsTemplate-en-I"), "$LETTER in inches");
  EXPECT_EQ(Stored("TotalsStatsTemplate-en-I"), "inch totals");
}

TEST_F(StatsTemplatesTest, RoundTripThroughTheSettingsFileKeepsTheSuperscriptByte) {
  TheLanguageResources().SetLanguageCode("en");
  Globals.Metric = 1;
  SetLetterStatsTemplate("$AREA_SQ_METER m²\r\n$LETTER & co");
  ASSERT_TRUE(TheSimpleSettingsStore().Save());
  std::string file = ReadFileToString(GetDataFilePath("Options.dat"));
  // An entry takes one line: breaks inside the text are written as the characters \r\n spelled
  // out, and the real line break ends the entry. The ampersand stays as it is.
  EXPECT_NE(file.find("LetterStatsTemplate-en-M: $AREA_SQ_METER m\xB2\\r\\n$LETTER & co\r\n"),
            std::string::npos);
  // Loading again makes the next check depend on the file and not just on the value set above.
  ASSERT_TRUE(TheSimpleSettingsStore().Load());
  EXPECT_EQ(GetLetterStatsTemplate(), "$AREA_SQ_METER m²\r\n$LETTER & co");
}

}  // namespace
