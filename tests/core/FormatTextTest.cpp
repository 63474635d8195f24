/*
 * Checks how long a FormatTemp result stays valid and how long it can get, and then how a
 * translation file is parsed into the table that TranslateText searches.
 */
#include "core/FormatText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

TEST(FormatTemp, EleventhCallReusesTheFirstBuffer) {
  const char* results[11];
  for (int i = 0; i < 11; ++i) results[i] = FormatTemp("text %d", i);
  // The first ten results must all lie in different buffers.
  for (int i = 0; i < 10; ++i) {
    for (int j = i + 1; j < 10; ++j) EXPECT_NE(results[i], results[j]);
  }
  EXPECT_EQ(results[10], results[0]);
  // The eleventh call wrote into the first buffer, so the old pointer now reads the new text.
  EXPECT_STREQ(results[0], "text 10");
  EXPECT_STREQ(results[9], "text 9");
}

TEST(FormatTemp, LongExpansionIsCutTo4999Characters) {
  std::string big(6000, 'x');
  const char* text = FormatTemp("%s", big.c_str());
  // 4999 characters and the terminator make 5000 bytes.
  EXPECT_EQ(std::strlen(text), 4999u);
}

class TranslationTable : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& content) {
    std::filesystem::path path = std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(path) << content;
    return path;
  }
};

TEST_F(TranslationTable, ParsesKeysTranslationsCommentsAndBlanks) {
  auto path = Write("strings.fr-test",
                    "cx: context for the translator\n"
                    "en: Open file\n"
                    "de: Datei öffnen\n"
                    "  fr:   Ouvrir le fichier  \n"
                    "en:Untranslated\n"
                    "fr:   \n"
                    "en: Second\n"
                    "cx: fr: not a translation\n"
                    "xx: ignored line\n"
                    "fr: Deuxième\n");
  // A "fr" line belongs to the "en" line before it, whatever other lines lie between.
  ASSERT_TRUE(LoadTranslationTableFrom(path.string(), "fr"));
  EXPECT_STREQ(TranslateText("Open file"), "Ouvrir le fichier");
  EXPECT_STREQ(TranslateText("Second"), "Deuxième");
  // An empty translation is not stored: the English text comes back.
  const char* untranslated = "Untranslated";
  // This compares pointers: the argument itself comes back, not a copy.
  EXPECT_EQ(TranslateText(untranslated), untranslated);
  const char* unknown = "Not in the table";
  EXPECT_EQ(TranslateText(unknown), unknown);
}

