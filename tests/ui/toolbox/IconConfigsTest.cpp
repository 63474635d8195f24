// The icon-group file of a configuration (its byte layout, the older
// versions, short and lying files) and the configurations of the Icons
// folder: listing, selecting, adding, renaming with the sort files, and
// updating.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/ByteOrder.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "ui/toolbox/IconConfigs.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace fs = std::filesystem;

namespace {

// The four bytes of v in little-endian order, so U32(3) is 03 00 00 00. The length is passed to
// the string because a constructor without it would stop at the first zero byte.
std::string U32(std::uint32_t v) {
  std::uint8_t b[4];
  PutLE32(b, v);
  return std::string(reinterpret_cast<const char*>(b), 4);
}

// Resizing pads a short text with zero bytes and would cut a long one: "Old" at 50 becomes three
// letters and 47 zeros, the fixed-width text of a record.
std::string Field(const std::string& text, std::size_t size) {
  std::string field = text;
  field.resize(size, '\0');
  return field;
}

std::vector<MenuCommand> Parse(const std::string& bytes) {
  return ParseIconGroups(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(IconGroupsTest, TheFileIsVersion3WithTwoHundredByteTextsAndReadsBack) {
  MenuCommand a;
  a.id = 144;
  a.flags = 5;
  a.group = "Rectangle;Shapes";
  MenuCommand b;
  b.id = 161;
  b.group = std::string(250, 'x');  // kept to 199 characters
  const std::string bytes = FormatIconGroups({a, b});
  // An 8-byte header, then two records of 208 bytes each: 424 in all, however short the texts are.
  ASSERT_EQ(bytes.size(), 8u + 2u * (4u + 4u + 200u));
  // The header holds the version first, then the record count.
  EXPECT_EQ(bytes.substr(0, 8), U32(3) + U32(2));
  EXPECT_EQ(bytes.substr(8, 8), U32(144) + U32(5));
  // The 16 characters of the text and the zero that ends it.
  EXPECT_EQ(bytes.substr(16, 17), "Rectangle;Shapes" + std::string(1, '\0'));
  const std::vector<MenuCommand> back = Parse(bytes);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].id, 144u);
  EXPECT_EQ(back[0].flags, 5);
  EXPECT_EQ(back[0].group, "Rectangle;Shapes");
  // The group name is the part of the text before the semicolon.
  EXPECT_EQ(back[0].GetGroupName(), "Rectangle");
  // One of the 200 bytes is kept for the terminator, so 250 characters come back as 199.
  EXPECT_EQ(back[1].group, std::string(199, 'x'));
}

TEST(IconGroupsTest, OlderVersionsShortAndLyingFilesReadWhatTheyHold) {
  // Version 1 records take 54 bytes, an id and a text; versions 2 and 3 put the flags between
  // them, and version 3 widens the text to 200. The cases below cut and patch these strings:
  // substr(8) drops the whole header, substr(4) only the version.
  const std::string v1 = U32(1) + U32(2) + U32(10) + Field("Old", 50) + U32(11) + Field("Older", 50);
  const std::string v2 = U32(2) + U32(1) + U32(12) + U32(7) + Field("Two", 50);
  const std::string v3 = U32(3) + U32(1) + U32(13) + U32(0) + Field("Three", 200);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::pair<unsigned, std::string>> records;
  } cases[] = {
      {"version 1: no flags, 50-byte texts", v1, {{10, "Old"}, {11, "Older"}}},
      {"version 2: flags, 50-byte texts", v2, {{12, "Two"}}},
      {"shorter than its header", std::string("\x03\x00\x00", 3), {}},
      {"empty", "", {}},
      {"a count beyond the bytes", U32(3) + U32(1000000) + v3.substr(8), {{13, "Three"}}},
      {"a record cut short", v3.substr(0, v3.size() - 1), {}},
      {"an unknown version", U32(4) + v3.substr(4), {}},
      {"a text without its terminator", U32(2) + U32(1) + U32(1) + U32(0) + std::string(50, 'y'),
       {{1, std::string(49, 'y')}}},
  };
  for (const Case& c : cases) {
    const std::vector<MenuCommand> got = Parse(c.bytes);
    // Stops the test on a wrong count, since the loop below indexes the expected records by the
    // positions of the parsed ones.
    ASSERT_EQ(got.size(), c.records.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].id, c.records[i].first) << c.what;
      EXPECT_EQ(got[i].group, c.records[i].second) << c.what;
    }
  }
  // The table compares ids and texts only, so the flags of version 2 are checked here.
  EXPECT_EQ(Parse(v2)[0].flags, 7);
}

// The current configuration, the icon groups and the settings pointer are global, so each test
// starts from reset ones, an empty Icons folder and a settings store of its own.
class IconConfigsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    folder_ = ToolboxConfig::IconsFolder();
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    CurrentToolboxConfig() = ToolboxConfig{};
    TheIconGroups().Reset();
  }
  void TearDown() override {
    CurrentToolboxConfig() = ToolboxConfig{};
    TheIconGroups().Reset();
    // The store is a member of the fixture and dies with it, so the global pointer must go back
    // before that.
    CurrentSettingsStore = saved_;
  }
  // A configuration's files: its .tbx with the icons, an .hci and a .grp.
  void WriteConfig(const std::string& name, std::vector<int> ids) {
    ToolboxConfig config;
    config.name = name;
    for (int id : ids) config.AppendIcon(ToolboxIcon(id, ""));
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(config.SaveToolboxDefinition());
    WriteFile(folder_ + name + ".hci", "icons");
    CIconGroups groups;
    MenuCommand record;
    // Needs at least one id. Only the first command gets a group text, and it carries the
    // configuration's name, so a test can tell whose .grp was loaded.
    record.id = static_cast<unsigned>(ids.front());
    record.group = name + " group";
    groups.Add(record);
    ASSERT_TRUE(groups.Save(folder_ + name + ".grp"));
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    ASSERT_TRUE(PlatformWriteAll(path, text));
  }
  // Returns a bool so that the caller can assert on it. Buffered bytes may reach the disk only at
  // the close, hence the check of its result.
  static bool PlatformWriteAll(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(text.data(), 1, text.size(), f);
    return std::fclose(f) == 0;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ToolboxConfig& config : CIconConfigs::Get().GetConfigurations())
      names.push_back(config.name);
    return names;
  }
  bool Exists(const std::string& file) const { return fs::exists(folder_ + file); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::string folder_;
};

TEST_F(IconConfigsTest, EveryConfigurationFileIsListedAndOneIsSelectedWithItsGroups) {
  WriteConfig("Alpha", {117, 144});
  WriteConfig("alpha", {161});  // another configuration: names keep their case
  WriteConfig("My.Set", {198});
  CIconConfigs& configs = CIconConfigs::Get();
  configs.LoadConfigurations();
  // Capitals sort before small letters, which puts "alpha" last. Both spellings must exist as
  // separate files, so the folder has to be case-sensitive.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "My.Set", "alpha"}));
  EXPECT_EQ(configs.GetFiles().size(), 3u);

  // The name is accepted with its extension as well as without it, as the next selection shows.
  configs.SelectConfiguration("Alpha.tbx", false);
  EXPECT_EQ(CurrentToolboxConfig().name, "Alpha");
  EXPECT_EQ(CurrentToolboxConfig().GetCount(), 2);
  EXPECT_EQ(store_.GetString("CurConfig.Name", ""), "Alpha");
  EXPECT_EQ(TheIconGroups().GetGroupText(117), "Alpha group");
  configs.SelectConfiguration("alpha", false);
  EXPECT_EQ(CurrentToolboxConfig().GetCount(), 1);
  EXPECT_EQ(TheIconGroups().GetGroupText(161), "alpha group");
  // A name with a dot is listed but looked up without its last dot.
  configs.SelectConfiguration("My.Set", false);
  // "My.Set" is looked up as "My", which matches nothing, so the earlier selection stays.
  EXPECT_EQ(CurrentToolboxConfig().name, "alpha");

  // No configuration file at all: one default configuration.
  for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
  configs.LoadConfigurations();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Complete"}));
}

TEST_F(IconConfigsTest, AddingCopiesTheCurrentOneAndUpdatingWritesItsValues) {
  WriteConfig("Alpha", {117, 144});
  CIconConfigs& configs = CIconConfigs::Get();
  configs.LoadConfigurations();
  configs.SelectConfiguration("Alpha", false);
  configs.AddConfiguration("Beta");
  EXPECT_EQ(CurrentToolboxConfig().name, "Beta");
  // The two icons come from Alpha, which was current when Beta was added.
  EXPECT_EQ(CurrentToolboxConfig().GetCount(), 2);
  ASSERT_NE(configs.Find("Beta"), nullptr);

  // False means that the name was already listed and its values were replaced; a new name gives
  // true, as with "Gamma" below.
  EXPECT_FALSE(configs.UpdateConfiguration("Beta", "Other.lyt", "117 144 ", 24, 0.25f, 1, "Bar"));
  // Read into a separate object, so the values checked are those in the file and not those in
  // memory.
  ToolboxConfig read;
  ASSERT_TRUE(read.LoadToolboxDefinition("Beta"));
  EXPECT_EQ(read.sourceFile, "Other.lyt");
  EXPECT_EQ(read.iconSize, 24);
  EXPECT_EQ(read.grayscale, 1);
  EXPECT_EQ(read.defaultToolbars, "Bar");
  EXPECT_EQ(configs.GetSourcePath(), folder_ + "Other.lyt");
  // A name not in the list is a new configuration, made current.
  EXPECT_TRUE(configs.UpdateConfiguration("Gamma", "HCIcons.lyt", "", 30, 0.3f, 0, ""));
  EXPECT_EQ(CurrentToolboxConfig().name, "Gamma");
  EXPECT_TRUE(Exists("Gamma.tbx"));

  configs.SetSourceFile("Alpha", "Alpha.lyt");
  // Setting the source file also makes the named configuration current, while an unknown name
  // leaves the current one in place.
  EXPECT_EQ(CurrentToolboxConfig().name, "Alpha");
  EXPECT_EQ(CurrentToolboxConfig().sourceFile, "Alpha.lyt");
  configs.SetSourceFile("Nothing", "X.lyt");
  EXPECT_EQ(CurrentToolboxConfig().name, "Alpha");
}

TEST_F(IconConfigsTest, RenamingMovesTheFilesAndOnlyTheConfigurationsOwnSortFiles) {
  WriteConfig("Alpha", {117});
  WriteFile(folder_ + "Alpha - Rectangle.srt", "sort");
  // Another configuration whose name ends with the old one keeps its own.
  WriteFile(folder_ + "Big Alpha - Rectangle.srt", "other");
  CIconConfigs& configs = CIconConfigs::Get();
  configs.LoadConfigurations();
  configs.SelectConfiguration("Alpha", false);
  EXPECT_TRUE(configs.RenameConfiguration("Omega"));
  for (const char* gone : {"Alpha.tbx", "Alpha.hci", "Alpha.grp", "Alpha - Rectangle.srt"})
    EXPECT_FALSE(Exists(gone)) << gone;
  for (const char* there : {"Omega.tbx", "Omega.hci", "Omega.grp", "Omega - Rectangle.srt",
                            "Big Alpha - Rectangle.srt"})
    EXPECT_TRUE(Exists(there)) << there;
  EXPECT_EQ(ReadBytes(folder_ + "Big Alpha - Rectangle.srt"), "other");
  // No file stood under the new name, so no question was asked.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // Onto the files of an existing configuration: asked first; No keeps
  // every file, Yes replaces them.
  WriteConfig("Delta", {161});
  // The answer is queued before the call, because the question comes up while the renaming runs.
  MessageBoxScript::Push(IDNO);
  EXPECT_FALSE(configs.RenameConfiguration("Delta"));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Do you want to replace the existing configuration with this name?");
  EXPECT_TRUE(Exists("Omega.tbx"));
  EXPECT_EQ(ReadBytes(folder_ + "Delta.hci"), "icons");
  // Puts the old name back, so that the second attempt starts from Omega again.
  CurrentToolboxConfig().name = "Omega";
  MessageBoxScript::Push(IDYES);
  EXPECT_TRUE(configs.RenameConfiguration("Delta"));
  EXPECT_FALSE(Exists("Omega.tbx"));
  ToolboxConfig read;
  ASSERT_TRUE(read.LoadToolboxDefinition("Delta"));
  // 117 is the icon that Alpha began with; Delta's own was 161, so its definition was replaced.
  EXPECT_EQ(read.icons.front().id, 117);
}

}  // namespace
