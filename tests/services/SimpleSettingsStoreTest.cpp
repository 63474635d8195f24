/*
 * Checks the simple settings store through its text file, Options.dat: a test writes raw bytes and
 * loads them, or sets values and saves them, then compares the key map or the exact bytes on disk.
 * The getters also write what they return into the map, so the order of calls inside a test
 * matters. The last test works on the program-wide store and mode, the others on the fixture's own
 * store. Process-wide state such as the file size limit and the data folder variable is put back
 * before the results on disk are compared.
 */
#include "services/settings/SimpleSettingsStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/ScopedGlobal.h"

namespace {

std::string OptionsPath() { return GetDataFilePath("Options.dat"); }

std::string ReadOptions() { return ReadFileToString(OptionsPath().c_str()); }

void WriteOptions(const std::string& content) {
  // A failed ASSERT here leaves only this helper; the calling test records the failure and runs
  // on.
  ASSERT_TRUE(WriteStringToFile(OptionsPath().c_str(), content));
}

// The names of the files in the data folder, which other tests share.
std::set<std::string> DataFolderFiles() {
  // A sorted set, so two listings compare equal whatever order the directory iterator gives.
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(OptionsPath()).parent_path()))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

class SimpleSettingsStoreTest : public ::testing::Test {
 protected:
  // Removing a file that does not exist is no error, so this also works for the first test.
  void SetUp() override { std::filesystem::remove(OptionsPath()); }
  CSimpleSettingsStore store;
};

TEST_F(SimpleSettingsStoreTest, MissingFileGivesDefaultsThatAreSaved) {
  EXPECT_FALSE(store.Load());
  std::int32_t recents = 0;
  EXPECT_EQ(store.GetInt(&recents, "Globals.MaxRecents", "10"), 10);
  EXPECT_EQ(recents, 10);
  EXPECT_FLOAT_EQ(store.GetFloat(nullptr, "Globals.PFOAT", "30"), 30.0f);
  EXPECT_EQ(store.GetString("Globals.DefFont", "HELVM.FNT"), "HELVM.FNT");
  ASSERT_TRUE(store.Save());
  // The defaults were stored by the getters alone: the "Globals." prefix is gone, the float has
  // four decimals, and the keys come out sorted rather than in call order.
  EXPECT_EQ(ReadOptions(), "DefFont: HELVM.FNT\r\nMaxRecents: 10\r\nPFOAT: 30.0000\r\n");
}

TEST_F(SimpleSettingsStoreTest, ReadsTheLineGrammar) {
  WriteOptions(
      "ExtraGapPct:    0.25  \r\n"
      "Metric:1\r\n"
      "no separator here\n"
      "Globals.Metric: 2\n"
      "Profile - Entry: a: b\n"
      "Twice: 1\n"
      "Twice: 2\n"
      "Note: a\\nb\\rc\r\n"
      "LayoutsPath: C:\\new\\rates\r\n"
      "Last: no line end");
  ASSERT_TRUE(store.Load());
  const auto& v = store.Values();
  EXPECT_EQ(v.at("ExtraGapPct"), "0.25");
  // The separator is a colon and a space, so "Metric:1" is no entry. This must be checked before
  // the GetIntDefault call below, because a getter stores its default under the missing key.
  EXPECT_EQ(v.count("Metric"), 0u);
  EXPECT_EQ(v.at("Globals.Metric"), "2");  // stored as read: the getters look for "Metric"
  EXPECT_EQ(store.GetIntDefault("Globals.Metric", 7), 7);
  // The first separator splits the line, so the value may hold further ones.
  EXPECT_EQ(v.at("Profile - Entry"), "a: b");
  EXPECT_EQ(v.at("Twice"), "2");
  EXPECT_EQ(v.at("Note"), "a\nb\rc");
  // Under a path key backslashes stay as read; decoding would turn the "\n" of "\new" and the "\r"
  // of "\rates" into line breaks.
  EXPECT_EQ(v.at("LayoutsPath"), "C:\\new\\rates");
  EXPECT_EQ(v.at("Last"), "no line end");
}

TEST_F(SimpleSettingsStoreTest, RoundTripEscapesLineBreaksExceptUnderPathKeys) {
  store.SetString("Text", "a\nb\r\nc");
  store.SetString("ExportPath", "a\nb");
  store.SetString("Padded", "  x  ");
  ASSERT_TRUE(store.Save());
  // Saving escapes line breaks under both kinds of key. Only loading treats them differently, so
  // ExportPath comes back with a literal backslash and "n", while the spaces around Padded are
  // written but trimmed on reading.
  EXPECT_EQ(ReadOptions(), "ExportPath: a\\nb\r\nPadded:   x  \r\nText: a\\nb\\r\\nc\r\n");
  CSimpleSettingsStore again;
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Values().at("Text"), "a\nb\r\nc");
  EXPECT_EQ(again.Values().at("ExportPath"), "a\\nb");
  EXPECT_EQ(again.Values().at("Padded"), "x");
}

TEST_F(SimpleSettingsStoreTest, KeysAreNormalisedAndSavedInByteOrder) {
  store.SetInt("AddNotches", 1);
  store.SetInt("Globals.AWEWindows", 2);
  store.SetRawString("Globals.Raw", "r");
  store.SetString("Globals.LastTitleBlockFile", "tb.ttl");
  // A null value removes the key, so the title block entry is missing from the saved file.
  store.SetString("Globals.LastTitleBlockFile", nullptr);
  store.SetFloat("Recent Files - Scale", 110);
  ASSERT_TRUE(store.Save());
  // Byte order puts "AWEWindows" before "AddNotches", since 'W' (0x57) is less than 'd' (0x64).
  // The raw setter keeps the "Globals." prefix that the other setters strip.
  EXPECT_EQ(ReadOptions(),
            "AWEWindows: 2\r\nAddNotches: 1\r\nGlobals.Raw: r\r\nRecent Files - Scale: "
            "110.0000\r\n");
  EXPECT_EQ(CSimpleSettingsStore::NormalizeKey("Globals.Globals.x"), "x");
}

TEST_F(SimpleSettingsStoreTest, GettersConvertAndWriteBack) {
  WriteOptions(
      "Big: 70000\nZero: 0\nText: t\nAngle: 2.6179938\nWord: abc\nFlag: 3\nLong: -12\nName: "
      "abcdefgh\n");
  ASSERT_TRUE(store.Load());
  // A reference to the live map: the checks below see what each getter has just written back.
  const auto& v = store.Values();

  std::int16_t s = 0;
  // 70000 does not fit 16 bits and wraps to 70000 - 65536 = 4464, which also replaces the stored
  // text.
  EXPECT_EQ(store.GetShort(&s, "Big", "1"), 4464);
  EXPECT_EQ(s, 4464);
  EXPECT_EQ(v.at("Big"), "4464");

  float f = 0;
  EXPECT_FLOAT_EQ(store.GetFloatNonZero(&f, "Globals.Zero", ".1"), 0.1f);
  EXPECT_FLOAT_EQ(f, 0.1f);
  EXPECT_EQ(v.at("Zero"), "0.1000");
  // "t" converts to 0, so it gets the default just as a stored zero does.
  EXPECT_FLOAT_EQ(store.GetFloatNonZero(nullptr, "Text", "2.5"), 2.5f);

  double d = 0;
  // The first read returns the full value but stores it with four decimals, so the second read
  // gets 2.618: reading a setting can cost precision.
  EXPECT_NEAR(store.GetDouble(&d, "Angle", "0"), 2.6179938, 1e-12);
  EXPECT_EQ(v.at("Angle"), "2.6180");
  EXPECT_NEAR(store.GetDouble(nullptr, "Angle", "0"), 2.618, 1e-12);

  std::int32_t i = 5;
  EXPECT_EQ(store.GetInt(&i, "Word", "9"), 0);  // not a number
  EXPECT_EQ(v.at("Word"), "0");
  EXPECT_EQ(store.GetLong(nullptr, "Long", "0"), -12);
  EXPECT_EQ(store.GetIntDefault("Missing", 17), 17);
  EXPECT_EQ(v.at("Missing"), "17");
  EXPECT_TRUE(store.GetBool("Flag"));
  EXPECT_FALSE(store.GetBool("NoFlag"));
  EXPECT_EQ(v.at("NoFlag"), "0");
  EXPECT_FLOAT_EQ(store.GetFloat(nullptr, "Dot", ".15"), 0.15f);
  EXPECT_EQ(v.at("Dot"), "0.1500");

  char buf[4];
  // Four bytes hold three characters and the terminator; the map keeps the whole text.
  store.GetStringBuf(buf, "Name", "", sizeof(buf));
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(v.at("Name"), "abcdefgh");
  // With no buffer to fill, the call still stores the default.
  store.GetStringBuf(nullptr, "Other", "dflt", 0);
  EXPECT_EQ(v.at("Other"), "dflt");

  std::size_t before = v.size();
  // The section getter does not find the plain "Name" entry and, unlike the other getters, does
  // not store its default.
  EXPECT_EQ(store.GetSectionString("Settings", "Name", "sect"), "sect");
  EXPECT_EQ(v.size(), before);
}

TEST_F(SimpleSettingsStoreTest, OverLongLinesSplitIntoPieces) {
  // Pieces of 4998 characters: the first holds the key and the start of the
  // value, the rest of the line is a line of its own.
  std::string value(4995, 'x');
  // "Long: " and 4992 characters make exactly 4998, so "Next: 7" starts a new piece and is read as
  // an entry although no line break precedes it.
  WriteOptions("Long: " + std::string(4992, 'x') + "Next: 7\nTail: " + std::string(6000, 'y') +
               "\nAfter: 1\n");
  ASSERT_TRUE(store.Load());
  const auto& v = store.Values();
  EXPECT_EQ(v.at("Long"), std::string(4992, 'x'));
  EXPECT_EQ(v.at("Next"), "7");
  EXPECT_EQ(v.at("Tail"), std::string(4998 - 6, 'y'));
  EXPECT_EQ(v.at("After"), "1");
  // The 1008 characters left over from Tail form a piece without a separator, which adds no entry.
  EXPECT_EQ(v.size(), 4u);
}

TEST_F(SimpleSettingsStoreTest, SaveReportsFailureAndKeepsTheOldFile) {
  WriteOptions("Kept: 1\r\n");
  // Taken after Options.dat is written, so the file is in both listings.
  const std::set<std::string> before = DataFolderFiles();
  store.SetString("Huge", std::string(100000, 'h').c_str());
  // Let the process write no file larger than 64 KiB: the new file cannot be
  // written in full.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard limit
  // again. The ignored signal would by default end the process; now the write fails with an error
  // instead.
  small.rlim_cur = 65536;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved = store.Save();
  // Restored before the first check, so that nothing after the save runs under the small limit.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadOptions(), "Kept: 1\r\n");
  // No temporary file is left beside it.
  EXPECT_EQ(DataFolderFiles(), before);
}

TEST_F(SimpleSettingsStoreTest, SaveFailsWhenTheFolderCannotBeMade) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  std::string data = std::getenv("LUMAFORM_DATA");
  WriteOptions("Kept: 1\r\n");
  // Options.dat is a regular file, so no folder can be created below it.
  setenv("LUMAFORM_DATA", (OptionsPath() + "/below-a-file").c_str(), 1);
  store.SetInt("X", 1);
  EXPECT_FALSE(store.Save());
  // Must come before ReadOptions, which works out the path from the data folder anew.
  setenv("LUMAFORM_DATA", data.c_str(), 1);
  EXPECT_EQ(ReadOptions(), "Kept: 1\r\n");
}

TEST_F(SimpleSettingsStoreTest, SelectingStoresReloadsTheFile) {
  // Before the registry store is installed (the first settings load does
  // it) the simple store stays current whatever the mode.
  ScopedGlobalOf<CSettingsStore2*> noRegistry(RegistrySettingsStore, nullptr);
  WriteOptions("Metric: 1\n");
  EXPECT_EQ(UseSimpleSettings(), 1);
  EXPECT_EQ(SimpleSettingsMode, 1);
  ASSERT_EQ(CurrentSettingsStore, &TheSimpleSettingsStore());
  CurrentSettingsStore->SetInt("Metric", 2);  // not saved: the next load drops it
  EXPECT_TRUE(SelectSettingsStore(0));
  EXPECT_EQ(SimpleSettingsMode, 0);
  // Mode 0 is recorded, but with no registry store the simple one stays current. The value 1 read
  // next, not the unsaved 2, shows that selecting it loaded the file again.
  EXPECT_EQ(CurrentSettingsStore, &TheSimpleSettingsStore());
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.Metric", 0), 1);
  UseSimpleSettings();
  EXPECT_EQ(SimpleSettingsMode, 1);
}

}  // namespace
