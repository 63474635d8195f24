// The profile helpers, the registry settings store and the XML settings
// store.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/Registry.h"
#include "services/settings/RegistrySettingsStore.h"
#include "services/settings/SimpleSettingsStore.h"
#include "app/XMLSettingsStore.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

// Where the registry settings store puts its entries. Tests read this key with CRegistry directly,
// so that they see what was stored and not what a settings store answers.
const char* const kBranchSettings = "Software\\Orvanta\\Lumaform 7\\Settings";

// Runs each test with the simple store as the current one. The folders member is constructed
// before SetUp and destroyed after TearDown, so both work on the redirected folders.
class ProfileHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file goes before the store is selected, so that the selection finds no Options.dat left
    // by an earlier test.
    std::filesystem::remove(GetDataFilePath("Options.dat"));
    UseSimpleSettings();
  }
  // The current store is a global pointer. A test that selected another store would otherwise hand
  // it on to the next one.
  void TearDown() override { UseSimpleSettings(); }
  const std::map<std::string, std::string>& Values() { return TheSimpleSettingsStore().Values(); }
  UserFoldersForTest folders_;
};

TEST_F(ProfileHelpersTest, SectionEntryKeysGoToTheSimpleStore) {
  // Reading a missing entry returns the default and also stores it, under the section and entry
  // joined by " - ".
  EXPECT_EQ(GetAppProfileIntDefault("S", "E", 2), 2);
  EXPECT_EQ(Values().at("S - E"), "2");
  WriteAppProfileInt("Recent Files", "nCount", 3);
  EXPECT_EQ(Values().at("Recent Files - nCount"), "3");
  std::string path;
  // This helper takes no section; its entries land under "Settings".
  RegistryGetString(path, "BrowserPath", "W:\\CLIPART");
  EXPECT_EQ(path, "W:\\CLIPART");
  EXPECT_EQ(Values().at("Settings - BrowserPath"), "W:\\CLIPART");
  WriteAppProfileFloat("S", "F", 0.25);
  EXPECT_EQ(Values().at("S - F"), "0.25");

  char buffer[10];
  // Of the twelve letters eight arrive in the ten-byte buffer: the text is cut to two less than
  // the size given, and then ended with a zero.
  GetAppProfileString(buffer, "S", "Long", "abcdefghijkl", sizeof buffer);
  EXPECT_STREQ(buffer, "abcdefgh");
  // Without a section the answer is an empty text, not the default.
  GetAppProfileString(buffer, nullptr, "Long", "abc", sizeof buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetAppProfileCString("S", nullptr, "abc"), "");

  float value = 0.0f;
  // With an output pointer the value goes there and the result is 0, so callers must not take the
  // number from the result.
  EXPECT_EQ(RegistryGetFloat(&value, "Scale", "2.5"), 0.0f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  std::int16_t small = 0;
  // The value is cut to 16 bits when there is an output: 70000 - 65536 = 4464. Without one, the
  // next call returns the full 70000.
  EXPECT_EQ(RegistryGetShortValue(&small, "Big", "70000"), 4464);
  EXPECT_EQ(RegistryGetShortValue(nullptr, "Big", "70000"), 70000);
}

TEST_F(ProfileHelpersTest, ProgramLocationGoesToTheRegistryOnly) {
  RegistryWriteString("globals.kestrovapath", "/opt/lumaform");
  // Other names given without a section would appear under this "Settings - " key, as BrowserPath
  // does in the test above.
  EXPECT_EQ(Values().count("Settings - globals.kestrovapath"), 0u);
  std::string text;
  ASSERT_TRUE(
      CRegistry(HKEY_CURRENT_USER).ReadString(kBranchSettings, "globals.kestrovapath", text));
  EXPECT_EQ(text, "/opt/lumaform");
}

TEST_F(ProfileHelpersTest, RegistryStoreKeepsSettingsInTheRegistry) {
  // Has to come before the selection: SelectSettingsStore(0) makes current whatever store the
  // alternate's place holds.
  InstallRegistrySettingsStore();
  ASSERT_TRUE(SelectSettingsStore(0));
  ASSERT_EQ(CurrentSettingsStore, &TheRegistrySettingsStore());
  CSettingsStore2& store = *CurrentSettingsStore;
  std::int32_t n = 0;
  EXPECT_EQ(store.GetInt(&n, "Globals.MaxRecents", "10"), 10);
  std::string text;
  CRegistry registry(HKEY_CURRENT_USER);
  EXPECT_FALSE(registry.ReadString(kBranchSettings, "Globals.MaxRecents", text));  // no write-back

  store.SetInt("Globals.MaxRecents", 4);
  store.SetFloat("Globals.PFOAT", 30);
  store.SetString("Globals.CurFont", "ARIAL.FNT");
  ASSERT_TRUE(registry.ReadString(kBranchSettings, "Globals.MaxRecents", text));
  EXPECT_EQ(text, "4");
  EXPECT_EQ(store.GetInt(nullptr, "Globals.MaxRecents", "10"), 4);
  EXPECT_EQ(store.GetIntDefault("Globals.MaxRecents", 10), 4);
  EXPECT_EQ(store.GetLong(&n, "Globals.MaxRecents", "10"), 4);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(store.GetString("Globals.CurFont", "HELVM.FNT"), "ARIAL.FNT");
  float f = 0.0f;
  // As with the profile helper, the float arrives through the pointer and the result stays 0.
  EXPECT_EQ(store.GetFloat(&f, "Globals.PFOAT", "1"), 0.0f);
  EXPECT_FLOAT_EQ(f, 30.0f);
  // The stored text is a valid number, but zero counts as unset for the non-zero read, so ".1" is
  // used with and without an output.
  store.SetInt("Globals.LEDInfoGapPct", 0);
  EXPECT_FLOAT_EQ(store.GetFloatNonZero(&f, "Globals.LEDInfoGapPct", ".1"), 0.1f);
  EXPECT_FLOAT_EQ(f, 0.1f);
  EXPECT_FLOAT_EQ(store.GetFloatNonZero(nullptr, "Globals.LEDInfoGapPct", ".1"), 0.1f);
  EXPECT_EQ(Values().count("MaxRecents"), 0u);
  EXPECT_EQ(UseSimpleSettings(), 1);
  EXPECT_EQ(CurrentSettingsStore, &TheSimpleSettingsStore());
}

// Each test starts without a "Settings.xml". The store is given no path, so Write has to put its
// text in the same data file that Load opens.
class XMLSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(path_); }
  void Write(const std::string& xml) { ASSERT_TRUE(WriteStringToFile(path_.c_str(), xml)); }
  std::string path_ = GetDataFilePath("Settings.xml");
  CXMLSettingsStore store_;
};

TEST_F(XMLSettingsStoreTest, MissingFileKeepsDefaultsAndIgnoresWrites) {
  EXPECT_FALSE(store_.Load());
  // With no document loaded there is nothing to hold the entry, so the write is dropped and the
  // next read answers 7, not 1.
  store_.SetString("Globals.Metric", "1");
  EXPECT_EQ(store_.GetIntDefault("Globals.Metric", 7), 7);
  EXPECT_EQ(store_.GetString("Globals.CurFont", "HELVM.FNT"), "HELVM.FNT");
}

TEST_F(XMLSettingsStoreTest, ReadsWhatItWritesAndOlderAttributeFiles) {
  // The settings sit in the first child of the root, whatever its name. Three forms of entry are
  // covered: an attribute named like its element, plain element text, and an entry nested in a
  // section element.
  Write(
      "<doc><prefs><Globals.Old Globals.Old=\"5\"/><Globals.Text>abc</Globals.Text>"
      "<Filters><Last>dxf</Last></Filters></prefs><other/></doc>");
  ASSERT_TRUE(store_.Load());
  EXPECT_EQ(store_.GetIntDefault("Globals.Old", 0), 5);  // written the old way
  EXPECT_EQ(store_.GetString("Globals.Text", ""), "abc");
  EXPECT_EQ(store_.GetSectionString("Filters", "Last", "none"), "dxf");
  EXPECT_EQ(store_.GetSectionString("Filters", "First", "none"), "none");

  std::int32_t n = 99;
  EXPECT_EQ(store_.GetInt(&n, "Globals.Missing", "3"), 3);
  EXPECT_EQ(n, 99);  // a missing entry leaves the output alone
  // Setting an entry that was read from an attribute turns it into element text. The search for
  // <Globals.Old>6</Globals.Old> further down would fail if the old attribute were still in the
  // tag.
  store_.SetInt("Globals.Old", 6);
  EXPECT_TRUE(store_.Changed());
  store_.SetFloat("Globals.PFOAT", 30);
  store_.SetString("Recent Files - Recent1", "x");  // no XML name: not stored
  ASSERT_TRUE(store_.Save());

  CXMLSettingsStore again;
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt(&n, "Globals.Old", "0"), 6);
  EXPECT_EQ(n, 6);
  float f = 0.0f;
  // Unlike the registry store, the XML store returns the value as the result even when an output
  // is given.
  EXPECT_FLOAT_EQ(again.GetFloat(&f, "Globals.PFOAT", "1"), 30.0f);
  EXPECT_EQ(again.GetString("Recent Files - Recent1", "none"), "none");
  std::string xml = ReadFileToString(path_.c_str());
  EXPECT_NE(xml.find("<Globals.Old>6</Globals.Old>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Globals.PFOAT>30.000000</Globals.PFOAT>"), std::string::npos) << xml;
}

TEST_F(XMLSettingsStoreTest, ChildlessRootGetsASettingsElement) {
  // The root has no child to take as the settings element, so the store makes one called
  // "settings". Without it the write below would have no place to go.
  Write("<root/>");
  ASSERT_TRUE(store_.Load());
  store_.SetString("Globals.Metric", "1");
  EXPECT_EQ(store_.GetIntDefault("Globals.Metric", 0), 1);
  ASSERT_TRUE(store_.Save());
  EXPECT_NE(ReadFileToString(path_.c_str()).find("<settings>"), std::string::npos);
  // Here the text fills the buffer up to its ending zero: three letters in four bytes, one more
  // than GetAppProfileString would keep.
  char buffer[4];
  store_.GetStringBuf(buffer, "Globals.Long", "abcdef", sizeof buffer);
  EXPECT_STREQ(buffer, "abc");
}

// The three stores answer the non-zero float read alike: a stored 0 gives
// the default's value, in the result and in the output. Only the simple
// store writes the answer back.
TEST_F(ProfileHelpersTest, StoresAgreeOnTheNonZeroFloatRead) {
  const std::string xmlPath = GetDataFilePath("Settings.xml");
  // The file must exist and load, since an XML store without a document ignores writes and would
  // answer every read with the default.
  ASSERT_TRUE(WriteStringToFile(xmlPath.c_str(), "<doc><settings/></doc>"));
  CXMLSettingsStore xml;
  ASSERT_TRUE(xml.Load());
  InstallRegistrySettingsStore();
  // The order counts: the trace names and the write-back check at the end of the loop take the
  // first entry for the simple store.
  CSettingsStore2* stores[] = {&TheSimpleSettingsStore(), &xml, &TheRegistrySettingsStore()};
  for (CSettingsStore2* store : stores) {
    SCOPED_TRACE(store == stores[0] ? "simple" : store == stores[1] ? "XML" : "registry");
    store->SetInt("Globals.LEDInfoGapPct", 0);
    // Neither 0 nor the default, so an output left untouched is noticed.
    float out = -1.0f;
    EXPECT_FLOAT_EQ(store->GetFloatNonZero(&out, "Globals.LEDInfoGapPct", ".1"), 0.1f);
    EXPECT_FLOAT_EQ(out, 0.1f);
    EXPECT_FLOAT_EQ(store->GetFloatNonZero(nullptr, "Globals.LEDInfoGapPct", ".1"), 0.1f);
    store->SetFloat("Globals.LEDInfoGapPct", 0.25);
    EXPECT_FLOAT_EQ(store->GetFloatNonZero(&out, "Globals.LEDInfoGapPct", ".1"), 0.25f);
    EXPECT_FLOAT_EQ(out, 0.25f);
    // Puts the zero back after the 0.25 above, so that the next read has a reason to use the
    // default and, in the simple store, to write it.
    store->SetInt("Globals.LEDInfoGapPct", 0);
    store->GetFloatNonZero(nullptr, "Globals.LEDInfoGapPct", ".1");
    // The default ".1" is written back with four decimals, a text that differs from both the
    // stored zero and the default as it was passed.
    const bool wroteBack = store->GetString("Globals.LEDInfoGapPct", "") == "0.1000";
    EXPECT_EQ(wroteBack, store == stores[0]);
  }
}

// The XML store is the alternate of the simple store: a later load of the
// global settings keeps it in that place, and selecting the alternate makes
// it current with every global setting saved into "Settings.xml".
TEST_F(ProfileHelpersTest, TheXMLStoreStaysTheAlternateAcrossLoads) {
  const std::string xmlPath = GetDataFilePath("Settings.xml");
  ASSERT_TRUE(WriteStringToFile(xmlPath.c_str(), "<doc><settings/></doc>"));
  InstallXMLSettingsStore();
  GetGlobals();
  // The pointer holds the alternate store, which need not be the registry one.
  EXPECT_EQ(RegistrySettingsStore, &TheXMLSettingsStore());
  EXPECT_EQ(CurrentSettingsStore, &TheSimpleSettingsStore());

  const std::int32_t weld = Globals.MTWeld;
  // Flips the setting, so that the value found in the file cannot be one that was there before: 0
  // becomes 1, anything else becomes 0.
  Globals.MTWeld = weld ? 0 : 1;
  EXPECT_TRUE(SelectSettingsStore(0));
  EXPECT_EQ(CurrentSettingsStore, &TheXMLSettingsStore());
  SaveGlobals();
  // A second store object reads the file from disk, so the check does not rest on what the first
  // one holds in memory. The default 7 stands for neither outcome.
  CXMLSettingsStore written;
  ASSERT_TRUE(written.Load());
  EXPECT_EQ(written.GetIntDefault("Globals.MTWeld", 7), weld ? 0 : 1);
  // Both globals outlive the test, and TearDown resets only the current store, so the setting and
  // the alternate's place are put back here.
  Globals.MTWeld = weld;
  RegistrySettingsStore = &TheRegistrySettingsStore();
}

}  // namespace
