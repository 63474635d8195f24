/*
 * Loads and saves the program's settings through real files in the data folder and checks both the
 * fields of Globals and the lines written to disk. A typical test writes Options.dat, calls
 * GetGlobals, looks at Globals, then calls SaveGlobals and reads the file back through
 * SavedOptions. The tests share process-wide state: Globals, SettingsCleared, the developer mode
 * and the selected store. The fixture therefore puts files and switches into a known state around
 * each test. The helper test at the end works on Globals alone and touches no file.
 */
#include "services/settings/GlobalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "services/settings/GlobalSettingsHelpers.h"
#include "services/settings/Registry.h"
#include "services/settings/RegistrySettingsStore.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "document/xmllayout/BitmapCompanionFile.h"
#include "services/NumberText.h"
#include "core/DeveloperMode.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

namespace fs = std::filesystem;

// The lines of "Options.dat" as a map.
std::map<std::string, std::string> SavedOptions() {
  std::map<std::string, std::string> lines;
  std::string text = ReadFileToString(GetDataFilePath("Options.dat"));
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    // A last line without a line break runs to the end of the text; pos then passes text.size()
    // and the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // Splits at the first ": " only, so a value may hold one itself: "A: b: c" gives key "A" and
    // value "b: c". Lines without it are left out, and a repeated key keeps its last value.
    std::size_t colon = line.find(": ");
    if (colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
    pos = end + 2;
  }
  return lines;
}

// Options.dat holds the keys in the store's normalized form, so a key from the settings table must
// pass through the same call before it is looked up in the saved lines.
std::string StoreKey(const char* key) { return CSimpleSettingsStore::NormalizeKey(key); }

// Neither SetUp nor TearDown assigns Globals, so a test that depends on a field's earlier value
// must set it itself before the load.
class GlobalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Options.dat can be a folder, since the failure test makes it one; remove_all takes it either
    // way.
    fs::remove_all(GetDataFilePath("Options.dat"));
    fs::remove(GetDataFilePath("DEFCLR.DAT"));
    unsetenv("NUMBER_OF_PROCESSORS");
    SetDeveloperModeForTest(false);
    SettingsCleared = 0;
    registry_ = RegistrySettingsStore;
  }
  // The settings files the loads and saves wrote go, and the registry
  // store a load installs is taken back, so the tests after these find the
  // data folder and the store selection as they were.
  void TearDown() override {
    unsetenv("NUMBER_OF_PROCESSORS");
    SetDeveloperModeForTest(false);
    SettingsCleared = 0;
    fs::remove_all(GetDataFilePath("Options.dat"));
    fs::remove(GetDataFilePath("DEFCLR.DAT"));
    RegistrySettingsStore = registry_;
    UseSimpleSettings();
  }
  // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed but still goes on
  // to its load.
  void WriteOptions(const std::string& text) {
    ASSERT_TRUE(WriteStringToFile(GetDataFilePath("Options.dat"), text));
  }
  UserFoldersForTest folders_;
  CSettingsStore2* registry_ = nullptr;
};

TEST_F(GlobalSettingsTest, LoadAndSaveOfAnEmptyStoreWriteEveryKeyWithItsDefault) {
  // The load's trace goes to the trace channels, not to standard output.
  testing::internal::CaptureStdout();
  GetGlobals();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_TRUE(SaveGlobals());
  std::map<std::string, std::string> saved = SavedOptions();
  for (const GlobalSettingInfo& info : GlobalSettingKeys()) {
    SCOPED_TRACE(info.key);
    std::string key = StoreKey(info.key);
    // With developer mode off, as SetUp leaves it, keys under these three rules are neither loaded
    // into the store nor saved, so the file must not hold a line for them.
    bool skipped = info.rule == GlobalRule::DevOnly || info.rule == GlobalRule::AlwaysOne ||
                   info.rule == GlobalRule::DevElseOne;
    if (skipped) {
      EXPECT_EQ(saved.count(key), 0u);
      continue;
    }
    ASSERT_EQ(saved.count(key), 1u);
    // Keys without a default text, with a rule or of the kind "IntAgain" are checked only for
    // being there, because their saved value need not be the table's default.
    std::string kind = info.kind;
    // A second read finds what the first wrote back.
    if (!info.defaultText || info.rule != GlobalRule::None || kind == "IntAgain") continue;
    std::string expected = info.defaultText;
    // Brings the default into the form the store writes. An Int is reduced to its number; a float
    // is rounded to float precision and printed with four decimals, so "0.25" is expected as
    // "0.2500".
    if (kind == "Int")
      expected = std::to_string(NumberTextToInt64(info.defaultText));
    else if (kind == "Float" || kind == "FloatNonZero")
      expected = NumberToFixedText(static_cast<float>(NumberTextToDouble(info.defaultText)), 4);
    std::string value = saved[key];
    // The store keeps line breaks as "\n" and "\r".
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
      expected.replace(at, 2, "\\r\\n");
    EXPECT_EQ(value, expected);
  }
  EXPECT_EQ(saved["ExtraGapPct"], "0.0000");
  EXPECT_EQ(saved["BevelMiter"], "1");
  EXPECT_EQ(saved["DrawingMode"], "24564");
  // In inches, like the text height below: 4000 mm / 25.4 = 157.4803, and for the height 3000 mm /
  // 25.4 = 118.1102.
  EXPECT_EQ(saved["DefFileSize.w"], "157.4803");
  EXPECT_EQ(saved["DefFileSize.h"], "118.1102");
  EXPECT_EQ(saved["DefTextHeight"], "1.9685");  // 50 mm in inches
  EXPECT_EQ(saved["DimensioningFont"], "HELVM.FNT");
  EXPECT_EQ(saved["DynOLFlagDefaults"], "2");
  EXPECT_EQ(saved["EnableNetworkClient"], "0");
  EXPECT_EQ(saved["LastTitleBlockFile"], GetDataFilePath("TitleBlock.LYT"));
  EXPECT_EQ(saved["TitleBlockTemplatePath"], GetDataFilePath("TitleBlock-en.lm"));
  EXPECT_EQ(saved["KestrovaPath"], Globals.ProgramFolder);
  EXPECT_EQ(saved["FontsPath"], GetDataFilePath("Fonts"));
  EXPECT_TRUE(IsFolder(saved["FontsPath"].c_str()));
  // Layouts default to the data folder's "layouts", where the seeded
  // layouts are.
  EXPECT_TRUE(IsFolder(saved["LayoutsPath"].c_str()));
  EXPECT_EQ(saved["LayoutsPath"], GetDataFilePath("layouts"));

  std::string registered;
  // The program folder must also stand in the registry under the current user, besides its line in
  // Options.dat.
  ASSERT_TRUE(CRegistry(HKEY_CURRENT_USER)
                  .ReadString("Software\\Orvanta\\Lumaform 7\\Settings", "Globals.KestrovaPath",
                              registered));
  EXPECT_EQ(registered, Globals.ProgramFolder);
  EXPECT_EQ(Globals.NextGenerationEngine, 1);
  EXPECT_EQ(Globals.WirePixelWidth, 2);

  // From the first load on, the registry store can be selected.
  EXPECT_TRUE(SelectSettingsStore(0));
  EXPECT_EQ(CurrentSettingsStore, &TheRegistrySettingsStore());
  UseSimpleSettings();
}

TEST_F(GlobalSettingsTest, RulesRepairAndDeriveValues) {
  // The thread count's default is the system's processor count, whatever
  // the environment says.
  setenv("NUMBER_OF_PROCESSORS", "16", 1);
  const unsigned processors = std::thread::hardware_concurrency();
  WriteOptions(
      "Metric: -3\r\nSaveBitmapsUsingJPEG: 0\r\nElevationChangeThreshold: 0\r\n"
      "NeonArcChordAngle: 0\r\nDimLineWidth: 0.001\r\nLastTitleBlockFile: \r\nF_ES: 0\r\n"
      "PowerSupplyBoxStrokeWidth: 0\r\nSimplyLEDMode: 0\r\nFilterLEDSpurs: 0\r\n"
      "DimensioningFont: \r\nLEDInfoGapPct: 0\r\nAlwaysShowVecHandles: 1\r\n");
  // The file says 1, so finding this 7 after the load proves that the key was not read.
  Globals.AlwaysShowVecHandles = 7;
  GetGlobals();
  // The stored -3 is replaced by 1, and the layout size comes out as it does for an empty store.
  EXPECT_EQ(Globals.Metric, 1);
  EXPECT_FLOAT_EQ(Globals.DefFileSize.w, 157.4803f);
  EXPECT_FLOAT_EQ(Globals.DefFileSize.h, 118.1102f);
  EXPECT_EQ(Globals.EmbeddedBitmapFormat, 1);
  // hardware_concurrency may return 0 when the count is not known; one thread is expected then.
  EXPECT_EQ(Globals.ThreadsToUse, processors == 0 ? 1 : static_cast<int>(processors));
  // A stored 0 is replaced: 150 * pi / 180 = 2.6179938 here and 4 * pi / 180 = 0.06981317 in the
  // next check, which are 150 and 4 degrees in radians.
  EXPECT_FLOAT_EQ(Globals.ElevationChangeThreshold, 2.6179938f);
  EXPECT_FLOAT_EQ(Globals.NeonArcChordAngle, 0.06981317f);
  // Not only zero is replaced: 0.001 is below the smallest width and is raised to 0.01.
  EXPECT_FLOAT_EQ(Globals.DimLineWidth, 0.01f);
  EXPECT_EQ(Globals.LastTitleBlockFile, GetDataFilePath("TitleBlock.LYT"));
  EXPECT_EQ(Globals.F_ES, 1);
  EXPECT_FLOAT_EQ(Globals.PowerSupplyBoxStrokeWidth, 0.1f);
  EXPECT_EQ(Globals.SimplyLEDMode, 1);
  EXPECT_EQ(Globals.FilterLEDSpurs, 1);
  // A stored but empty name gives this spelling, while a key missing from the file gives
  // "HELVM.FNT" in the test above. Both comparisons heed case.
  EXPECT_EQ(Globals.DimensioningFont, "HELVM.fnt");
  EXPECT_FLOAT_EQ(Globals.LEDInfoGapPct, 0.1f);
  EXPECT_EQ(Globals.InterruptableDisplay, 0);  // the first read's 0 is found by the second
  EXPECT_EQ(Globals.AlwaysShowVecHandles, 7);  // developer-mode key: not read

  Globals.EnableNetworkClient = 1;  // read only: never written
  ASSERT_TRUE(SaveGlobals());
  std::map<std::string, std::string> saved = SavedOptions();
  EXPECT_EQ(saved["ThreadsToUse"], "8");
  EXPECT_EQ(saved["ElevationChangeThreshold"], "2.6180");
  EXPECT_EQ(saved["EmbeddedBitmapFormat"], "1");
  EXPECT_EQ(saved["Metric"], "1");
  // The file had no such line and the save skips the key, so this 0 is the default that the load
  // wrote back.
  EXPECT_EQ(saved["EnableNetworkClient"], "0");
  EXPECT_EQ(saved["AlwaysShowVecHandles"], "1");  // the file's line, untouched
}

TEST_F(GlobalSettingsTest, MetricZeroGivesInchSizedLayoutsAndLetters) {
  // Unlike the -3 above, a stored 0 is a valid choice and selects the other set of default sizes.
  WriteOptions("Metric: 0\r\n");
  GetGlobals();
  EXPECT_FLOAT_EQ(Globals.DefFileSize.w, 30.0f);
  EXPECT_FLOAT_EQ(Globals.DefFileSize.h, 20.0f);
  EXPECT_FLOAT_EQ(Globals.DefTextHeight, 2.0f);
}

TEST_F(GlobalSettingsTest, LoadingTheSettingsEndsTheBitmapCompanionMode) {
  // Switched on first, so that the false afterwards can only come from GetGlobals.
  SetBitmapCompanionMode(true);
  GetGlobals();
  EXPECT_FALSE(GetBitmapCompanionMode());
}

TEST_F(GlobalSettingsTest, TheSoftwareUpdateIsOfferedWhileItsDataFileWasThereAtTheLoad) {
  const std::string file = GetDataFilePath("DLU.DAT");
  // The order matters: the second load has to bring the flag back from 1 to 0, which fails if a
  // load sets it only when the file is there.
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (present)
      ASSERT_TRUE(WriteStringToFile(file.c_str(), ""));
    else
      fs::remove(file);
    GetGlobals();
    EXPECT_EQ(Globals.DownloadUpdateEnabled, present ? 1 : 0);
    // A save keeps what the load found.
    if (present) fs::remove(file);
    // In the first round the file is gone by now, so a save that looked at the disk again would
    // turn the 1 into 0.
    SaveGlobals();
    EXPECT_EQ(Globals.DownloadUpdateEnabled, present ? 1 : 0);
  }
}

TEST_F(GlobalSettingsTest, DeveloperModeHandlesItsKeys) {
  // With the mode on, AlwaysShowVecHandles is read from the file and the stored 0 of
  // FilterLEDSpurs stands, where the rules test expects 1. GPMode and JITRendering come out as 0
  // whatever the file says.
  SetDeveloperModeForTest(true);
  WriteOptions("AlwaysShowVecHandles: 1\r\nGPMode: 3\r\nJITRendering: 1\r\nFilterLEDSpurs: 0\r\n");
  GetGlobals();
  EXPECT_EQ(Globals.AlwaysShowVecHandles, 1);
  EXPECT_EQ(Globals.GPMode, 0);
  EXPECT_EQ(Globals.JITRendering, 0);
  EXPECT_EQ(Globals.FilterLEDSpurs, 0);
}

TEST_F(GlobalSettingsTest, ClearedSettingsAreNotSavedAndFailuresAreReported) {
  GetGlobals();
  // A save with this flag set reports success, since nothing failed, and leaves neither file
  // behind.
  SettingsCleared = 1;
  EXPECT_TRUE(SaveGlobals());
  EXPECT_FALSE(fs::exists(GetDataFilePath("Options.dat")));
  EXPECT_FALSE(fs::exists(GetDataFilePath("DEFCLR.DAT")));

  SettingsCleared = 0;
  fs::create_directory(GetDataFilePath("Options.dat"));  // the file cannot be made
  EXPECT_FALSE(SaveGlobals());
}

TEST(GlobalSettingsHelpersTest, PDFEncodingAndJPEGLevels) {
  // The values 0, 1, 2 and 4 pair with the indices 0 to 3. Other inputs fall to the last pair, so
  // a stored 3 gives index 3, which turns back into 4 and not 3.
  const int encodings[][2] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {3, 3}, {9, 3}};
  for (const auto& e : encodings) EXPECT_EQ(GetPDFEncodingIndex(e[0]), e[1]) << e[0];
  const int indices[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {-1, 4}};
  for (const auto& i : indices) EXPECT_EQ(GetPDFEncodingFromIndex(i[0]), i[1]) << i[0];
  int saved = Globals.PDF_JPEGComp100;
  // The scale runs backwards and its input is held to 0..100: 0 gives 255, 50 gives 127 and 100
  // gives 2, so 150 counts as 100 and -10 as 0.
  const int levels[][2] = {{100, 2}, {0, 255}, {50, 127}, {150, 2}, {-10, 255}};
  for (const auto& l : levels) {
    Globals.PDF_JPEGComp100 = l[0];
    EXPECT_EQ(GetPDFJPEGQualityLevel(), l[1]) << l[0];
  }
  // There is no fixture here to restore the field. The loop uses EXPECT_EQ, which goes on after a
  // failure, so this line is still reached.
  Globals.PDF_JPEGComp100 = saved;
}

}  // namespace
