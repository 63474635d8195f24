/*
 * Follows the choice of interface language from language.dat to the texts the program shows. The
 * file gives a language code and a locale, the code picks a bundle folder beside the program, and
 * the bundle's strings replace the built-in English ones. Two further tables, rcstrings.tr by
 * string id and strings.<code> by English text, are loaded separately and depend on the language
 * already in force. All of this is global state, so the fixture builds a small program folder with
 * its own strings and resets everything afterwards.
 */
#include "services/resources/UserInterfaceLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/ApplicationFolders.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/LocaleHelpers.h"
#include "services/resources/ResStringTable.h"
#include "services/resources/ResourceStrings.h"
#include "services/resources/StringTableData.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/FormatText.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // caller reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// The argument types matter to the format tests: 103 takes an int, 104 takes two texts.
const BuiltInString kEnglish[] = {
    {101, "Open"},
    {102, "Close"},
    {103, "%d files"},
    {104, "Saved %s in %s"},
};

// A program folder with German and French bundles; "language.dat",
// "rcstrings.tr" and the translation file go to the data folder.
class UserInterfaceLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programFolder_ = fs::path(std::getenv("LUMAFORM_DATA")) / "program";
    fs::remove_all(programFolder_);
    // The German bundle differs from the built-in strings on purpose: it has no 102, and its 104
    // wants an int first.
    WriteFile(programFolder_ / "lmres7-de" / "strings.txt",
              "# German bundle\n101\tÖffnen\n103\t%d Dateien\n104\t%d kaputt %s\n");
    // "\q" is not a known escape, which makes the whole French bundle fail to load.
    WriteFile(programFolder_ / "lmres7-fr" / "strings.txt", "101\tbad escape \\q\n");
    savedProgramFolder_ = ApplicationFolders::ProgramFolder();
    // The call takes the path of a program file and keeps its folder, hence the added file name
    // here and in TearDown.
    ApplicationFolders::SetProgramFolderFromPath((programFolder_ / "lumaform").string());
    SetResStringTableForTest(kEnglish, 4);
    ClearResStringTableForTest();
    fs::remove(GetDataFilePath("language.dat"));
    fs::remove(GetDataFilePath("rcstrings.tr"));
  }
  void TearDown() override {
    // The language, both string tables, the program folder and the locale outlive the fixture, so
    // each is reset for the tests that follow.
    CLanguageResources& language = TheLanguageResources();
    language.SetLanguageCode("");
    language.LoadModule("", false);
    ClearResStringTableForTest();
    SetResStringTableForTest(nullptr, 0);
    ApplicationFolders::SetProgramFolderFromPath(savedProgramFolder_ + "/lumaform");
    ApplyLocale(kDefaultLocale);
  }
  void WriteLanguage(const std::string& text) { WriteFile(GetDataFilePath("language.dat"), text); }

  fs::path programFolder_;
  std::string savedProgramFolder_;
};

TEST_F(UserInterfaceLanguageTest, ChoosesTheLibraryFromLanguageDat) {
  // The code is trimmed, and a missing, zero or non-numeric locale gives 1033. The "ru" case
  // expects a path although SetUp makes no such folder: choosing does not check that the bundle
  // exists. "pt" selects no library, yet its locale 1046 still applies.
  struct Case {
    const char* file;  // null: no "language.dat"
    std::string library;
    const char* code;
    std::uint32_t locale;
  } cases[] = {
      {"de", "lmres7-de", "de", 1033},
      {" de \n1031", "lmres7-de", "de", 1031},
      {"ru\nnot a number", "lmres7-ru", "ru", 1033},
      {"pt\n1046", "", "", 1046},
      {"en\n0", "", "", 1033},
      {nullptr, "", "", 1033},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    // Needed for the null case, which would otherwise read the file of the case before it.
    fs::remove(GetDataFilePath("language.dat"));
    if (c.file) WriteLanguage(c.file);
    // Zero is none of the expected locales, so a value left by the previous case cannot pass the
    // check.
    SetCurrentLocale(0);
    std::string path = ChooseLanguageLibrary(programFolder_.string());
    EXPECT_EQ(path, c.library.empty() ? "" : (programFolder_ / c.library).string());
    EXPECT_EQ(TheLanguageResources().LanguageCodeText(), c.code);
    EXPECT_EQ(GetCurrentLocale(), c.locale);
  }
}

TEST_F(UserInterfaceLanguageTest, SavedChoiceIsReadBackFromTheDataFolder) {
  ASSERT_TRUE(SaveLanguageFile("de", 1031));
  // The code and the locale stand on two lines, with no line end after the second.
  EXPECT_EQ(ReadFileToString(GetDataFilePath("language.dat")), "de\n1031");
  EXPECT_TRUE(LoadUserInterfaceLanguage(true));
  EXPECT_TRUE(TheLanguageResources().IsLoaded());
  EXPECT_EQ(TheLanguageResources().GetLanguageCode(), "de");
  EXPECT_FALSE(TheLanguageResources().IsHelpAvailable());
  EXPECT_EQ(GetCurrentLocale(), 1031u);
}

TEST_F(UserInterfaceLanguageTest, StringTableAndBundleChangeResourceStrings) {
  WriteLanguage("de\n1031");
  ASSERT_TRUE(LoadUserInterfaceLanguage(true));
  EXPECT_STREQ(GetResString(101), "Öffnen");
  EXPECT_STREQ(GetResString(102), "");  // neither the table nor the bundle has it

  // An "idn" line opens an entry and a blank line ends it; the line of the current language
  // supplies the text, trimmed and with "\n" decoded. So "de:no id here" belongs to no string, and
  // "DE:" does not count as "de:".
  WriteFile(GetDataFilePath("rcstrings.tr"),
            "cx: the open command\nidn:101\nen:Open\nde:  Datei\\nöffnen  \nfr:Ouvrir\n\n"
            "idn:102\nde:\n\nde:no id here\nidn:103\nDE:ignored\n");
  ASSERT_TRUE(LoadResStringTable());
  EXPECT_STREQ(GetResString(101), "Datei\nöffnen");
  // The part after the line break that the translation of 101 contains.
  EXPECT_EQ(GetResStringAfterNewline(101), "öffnen");
  EXPECT_STREQ(GetResString(102), "");  // an empty translation leaves the module's text
  // The table gives nothing usable for 103, so the bundle's text stands.
  EXPECT_STREQ(GetResString(103), "%d Dateien");
  char buffer[64];
  EXPECT_TRUE(LoadTranslatedString(CResourceModule::BuiltIn(), 101, buffer, sizeof buffer));
  // False means only that no translation was found: the buffer is still filled, with the module's
  // own "Close".
  EXPECT_FALSE(LoadTranslatedString(CResourceModule::BuiltIn(), 102, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "Close");
}

TEST_F(UserInterfaceLanguageTest, TranslationFileChangesTranslateText) {
  WriteFile(
      GetDataFilePath("strings.de"),
      "cx: a message\nen: Unable to open the layout\nde: Layout kann nicht geöffnet werden\n");
  EXPECT_FALSE(LoadTranslations());  // built-in English reads no table
  EXPECT_STREQ(TranslateText("Unable to open the layout"), "Unable to open the layout");
  WriteLanguage("de");
  // The language must be in force before LoadTranslations, because the name of the translation
  // file is built from its code.
  LoadUserInterfaceLanguage(true);
  EXPECT_EQ(GetTranslationFileName(), "strings.de");
  ASSERT_TRUE(LoadTranslations());
  // The English text itself is the key; without a table, as above, it comes back unchanged.
  EXPECT_STREQ(TranslateText("Unable to open the layout"), "Layout kann nicht geöffnet werden");
}

TEST_F(UserInterfaceLanguageTest, UnloadableBundleFallsBackToEnglish) {
  WriteLanguage("fr");  // its bundle holds a malformed line
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  EXPECT_FALSE(LoadUserInterfaceLanguage(true));
  // A copy, so the records survive the Clear that follows.
  std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
  MessageBoxScript::Clear();
  EXPECT_FALSE(TheLanguageResources().IsLoaded());
  // The failed load leaves the built-in module in use, so 101 reads "Open" again and not an empty
  // text.
  EXPECT_TRUE(GetResModule()->IsBuiltIn());
  EXPECT_STREQ(GetResString(101), "Open");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Unable to load external language module: " + (programFolder_ / "lmres7-fr").string() +
                ".\r\n\r\nDefaulting to built-in English.");
  // The style also carries other flags such as the buttons; the mask leaves only the icon.
  EXPECT_EQ(shown[0].style & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(UserInterfaceLanguageTest, FormatsOnlyWithFormatsThatFitTheArguments) {
  // With no bundle loaded, the built-in formats are used.
  EXPECT_STREQ(FormatResStringInt(103, 3), "3 files");
  EXPECT_STREQ(FormatResString2Args(104, "a.lm", "/tmp"), "Saved a.lm in /tmp");
  WriteLanguage("de");
  ASSERT_TRUE(LoadUserInterfaceLanguage(true));
  // The bundle's 103 takes one int like the built-in one, so the translated format is accepted.
  EXPECT_STREQ(FormatResStringInt(103, 3), "3 Dateien");
  // The bundle's 104 takes an int where a text is given: the program's own
  // format is used instead.
  EXPECT_STREQ(FormatResString2Args(104, "a.lm", "/tmp"), "Saved a.lm in /tmp");
  // A format that fits neither is given back as it is.
  EXPECT_STREQ(FormatResString(101, "x"), "Öffnen");
  // One int fits neither "%d kaputt %s" nor the built-in "Saved %s in %s", so the bundle's text is
  // returned with its placeholders unfilled.
  EXPECT_STREQ(FormatResStringInt(104, 1), "%d kaputt %s");
}

}  // namespace
