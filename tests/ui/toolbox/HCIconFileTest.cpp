// The high-colour icon file: written and read back, the header's size
// winning over the configuration's, the files that are no icon file or
// corrupt, duplicates, and the shipped icon sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/ByteOrder.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "tests/support/TestPaths.h"

namespace {

// Byte i is seed + 7 * i, wrapped to 8 bits, so seed 1 gives 1, 8, 15 and so on. Icons made with
// different seeds never compare equal, which shows a swapped or shifted picture.
std::vector<std::uint8_t> Pixels(int w, int h, std::uint8_t seed) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(seed + i * 7);
  return p;
}

HCIconFileResult Parse(const std::string& bytes, CHCIcons& table) {
  return ParseHighColorIcons(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                             table);
}

// Replaces the settings store, toolbox configuration, icon table and message boxes, all of them
// program-wide, so that each test starts from the same state. Messages are recorded and can be
// counted.
class HCIconFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    CurrentToolboxConfig() = ToolboxConfig{};
    CurrentToolboxConfig().name = "Probe";
    TheHCIcons().Clear();
  }
  void TearDown() override {
    // The paths come from the configuration, so the files must go before it is reset below.
    // Removing a file that a test never wrote is no error.
    std::filesystem::remove(CurrentToolboxConfig().GetHciPath());
    std::filesystem::remove(CurrentToolboxConfig().GetTbxPath());
    TheHCIcons().Clear();
    CurrentToolboxConfig() = ToolboxConfig{};
    // The store is a member of the fixture, so the global pointer must leave it before the fixture
    // is destroyed.
    CurrentSettingsStore = saved_;
  }
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

TEST_F(HCIconFileTest, IconsAreWrittenFieldByFieldAndReadBackWithTheirBackgrounds) {
  CHCIcons& table = TheHCIcons();
  // Icons 1 and 2 are ordinary records that also serve as the backgrounds after loading; they
  // still count among the four. Icon 161 has no pixels, to cover a record that ends after its 18
  // bytes.
  table.AddIcon(1, 3, 2, Pixels(3, 2, 1));
  table.AddIcon(2, 3, 2, Pixels(3, 2, 2));
  table.AddIcon(117, 3, 2, Pixels(3, 2, 3));
  table.AddIcon(161, 3, 2, {});
  // A 3 x 2 icon has 3 * 2 * 4 = 24 bytes of pixels, so the whole is 22 + 3 * 42 + 18 = 166 bytes.
  const std::string bytes = FormatHighColorIcons(table);
  // Header: magic, version 2, count 4, width 3, height 2; one record is
  // 18 bytes and its pixels.
  ASSERT_EQ(bytes.size(), 22u + 3 * (18 + 24) + 18);
  EXPECT_EQ(bytes.substr(0, 8), std::string("HCICONS\0", 8));
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  EXPECT_EQ(GetLE16(b + 8), 2);
  EXPECT_EQ(GetLE32(b + 10), 4u);
  EXPECT_EQ(GetLE32(b + 14), 3u);
  EXPECT_EQ(GetLE32(b + 18), 2u);
  // The first record starts at 22: a 16-bit 1, then the command at 24, width at 28, height at 32
  // and byte count at 36, with the pixels from 40. The damaged files of the next test are patched
  // at these offsets.
  EXPECT_EQ(GetLE16(b + 22), 1);
  EXPECT_EQ(GetLE32(b + 24), 1u);
  EXPECT_EQ(GetLE32(b + 36), 24u);

  ASSERT_TRUE(SaveHighColorIcons(CurrentToolboxConfig().GetHciPath(), table));
  EXPECT_EQ(PeekHighColorIconSize(CurrentToolboxConfig().GetHciPath()), 3);
  // Emptied so that the icons checked below can only have come from the file.
  table.Clear();
  ASSERT_TRUE(LoadHighColorIcons());
  ASSERT_EQ(table.GetCount(), 4);
  EXPECT_EQ(table[2].id, 117u);
  EXPECT_EQ(table[2].pixels, Pixels(3, 2, 3));
  EXPECT_FALSE(table[3].HasBitmap());
  ASSERT_NE(table.GetPressedBackground(), nullptr);
  ASSERT_NE(table.GetHoverBackground(), nullptr);
  EXPECT_EQ(table.GetHoverBackground()->pixels, Pixels(3, 2, 2));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // The icon file's size wins over the configuration's.
  ToolboxConfig& config = CurrentToolboxConfig();
  // The 30 is saved in the definition, but the icon file written above is still on disk under the
  // same name with width 3, so reading gives 3.
  config.iconSize = 30;
  config.AppendIcon(ToolboxIcon(117, ""));
  ASSERT_TRUE(config.SaveToolboxDefinition());
  ToolboxConfig read;
  ASSERT_TRUE(read.LoadToolboxDefinition("Probe"));
  EXPECT_EQ(read.iconSize, 3);
}

TEST_F(HCIconFileTest, BadFilesAreRefusedAndAMissingOneLeavesTheTable) {
  CHCIcons& table = TheHCIcons();
  table.AddIcon(117, 2, 2, Pixels(2, 2, 9));
  // No file: false, the table as it was, nothing said.
  EXPECT_FALSE(LoadHighColorIcons());
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  CHCIcons two;
  two.AddIcon(117, 2, 2, Pixels(2, 2, 1));
  two.AddIcon(118, 2, 2, Pixels(2, 2, 2));
  const std::string good = FormatHighColorIcons(two);
  std::string otherSize = good;
  // The second record starts at 22 + 18 + 16 = 56 and its width is 6 bytes in. It becomes 3 while
  // the header still says 2.
  PutLE32(reinterpret_cast<std::uint8_t*>(otherSize.data()) + 22 + 18 + 16 + 6, 3);
  std::string wrongBytes = good;
  // The first record now claims 15 bytes where 2 * 2 * 4 = 16 are due.
  PutLE32(reinterpret_cast<std::uint8_t*>(wrongBytes.data()) + 22 + 14, 15);
  std::string huge = good;
  // The header and the first record are changed together, so they agree on 100000 x 100000. Four
  // bytes for each of those pixels would be 40,000,000,000, more than 32 bits can hold.
  for (int at : {14, 18, 22 + 6, 22 + 10})
    PutLE32(reinterpret_cast<std::uint8_t*>(huge.data()) + at, 100000);
  PutLE32(reinterpret_cast<std::uint8_t*>(huge.data()) + 22 + 14, 0);
  std::string manyClaimed = good;
  // The count claims 4294967295 icons with two stored, so reading must stop at the end of the data
  // and not rely on the count.
  PutLE32(reinterpret_cast<std::uint8_t*>(manyClaimed.data()) + 10, 0xFFFFFFFF);
  struct Case {
    const char* what;
    std::string bytes;
    HCIconFileResult result;
    const char* message;
  } cases[] = {
      {"empty file (an empty table writes one)", FormatHighColorIcons(CHCIcons{}),
       HCIconFileResult::kNotIconFile, "is not an HCIcon file!"},
      {"other magic", "HCICONX" + good.substr(7), HCIconFileResult::kNotIconFile,
       "is not an HCIcon file!"},
      {"a record of another size", otherSize, HCIconFileResult::kCorrupt, "is corrupt"},
      {"a byte count that is not the pixels'", wrongBytes, HCIconFileResult::kCorrupt,
       "is corrupt"},
      {"a size past any icon", huge, HCIconFileResult::kCorrupt, "is corrupt"},
      {"cut inside the pixels", good.substr(0, good.size() - 3), HCIconFileResult::kCorrupt,
       "is corrupt"},
      {"more icons claimed than stored", manyClaimed, HCIconFileResult::kCorrupt, "is corrupt"},
  };
  for (const Case& c : cases) {
    CHCIcons probe;
    EXPECT_EQ(Parse(c.bytes, probe), c.result) << c.what;
    MessageBoxScript::Clear();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the load below.
    std::ofstream(CurrentToolboxConfig().GetHciPath(), std::ios::binary) << c.bytes;
    // Gives the table something to lose: a bad file empties it, whereas a missing file left it
    // alone.
    table.AddIcon(500, 2, 2, {});
    EXPECT_FALSE(LoadHighColorIcons()) << c.what;
    EXPECT_EQ(table.GetCount(), 0) << c.what;
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << c.what;
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find(c.message), std::string::npos) << c.what;
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Probe.hci"), std::string::npos);
  }

  // A command met twice: the second icon is kept as command 0.
  CHCIcons dup;
  dup.AddIcon(117, 2, 2, Pixels(2, 2, 1));
  dup.AddIcon(117, 2, 2, Pixels(2, 2, 2));
  CHCIcons back;
  ASSERT_EQ(Parse(FormatHighColorIcons(dup), back), HCIconFileResult::kRead);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back[1].id, 0u);
  EXPECT_TRUE(back[1].name.empty());
  EXPECT_EQ(back[1].pixels, Pixels(2, 2, 2));
  // A version 1 file has no header size: icons of any size, no peek.
  std::string v1 = std::string("HCICONS\0", 8);
  // The lengths are passed explicitly because the literals contain zero bytes, where a plain C
  // string would end. The header is 14 bytes here, and the one record is command 0x75 = 117, 1 x
  // 1, with 4 bytes of pixels.
  v1 += std::string("\x01\x00\x01\x00\x00\x00", 6);
  v1 += std::string("\x01\x00", 2) + std::string("\x75\0\0\0\x01\0\0\0\x01\0\0\0\x04\0\0\0", 16);
  v1 += "abcd";
  ASSERT_EQ(Parse(v1, back), HCIconFileResult::kRead);
  // The table held two icons from the parse before, so a count of 1 shows that parsing replaces
  // the contents instead of adding to them.
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_EQ(back[0].id, 117u);
  std::ofstream(CurrentToolboxConfig().GetHciPath(), std::ios::binary) << v1;
  EXPECT_EQ(PeekHighColorIconSize(CurrentToolboxConfig().GetHciPath()), 0);
}

TEST_F(HCIconFileTest, TheShippedSetsReadWithTheirBackgroundsAndTools) {
  const std::filesystem::path shipped = std::filesystem::path(FixturesFolder()) / ".." / ".." /
                                        "data" / "Icons";
  for (const auto& [name, size] : {std::pair{"Lumaform", 30}, std::pair{"Lumaform Large", 40}}) {
    std::ifstream in(shipped / (std::string(name) + ".hci"), std::ios::binary);
    // A set that cannot be opened gives an empty string, which parses as kNotIconFile, so the
    // assertion below fails with the set's name.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    CHCIcons table;
    ASSERT_EQ(Parse(bytes, table), HCIconFileResult::kRead) << name;
    EXPECT_GT(table.GetCount(), 20) << name;
    EXPECT_EQ(table.GetIconWidth(), size) << name;
    EXPECT_NE(table.GetPressedBackground(), nullptr) << name;
    ASSERT_NE(table.FindById(117), nullptr) << name;
    EXPECT_TRUE(table.FindById(117)->HasBitmap()) << name;
    std::ifstream tbx(shipped / (std::string(name) + ".tbx"));
    const std::string text((std::istreambuf_iterator<char>(tbx)), {});
    ToolboxConfig config;
    ASSERT_TRUE(config.ParseDefinition(text)) << name;
    EXPECT_EQ(config.iconSize, size) << name;
    EXPECT_TRUE(config.HasCommand(117)) << name;
  }
}

}  // namespace
