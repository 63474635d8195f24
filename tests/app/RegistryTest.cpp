/*
 * Checks that CRegistry stores typed values by root, key and value name in a single file below the
 * user's configuration folder. Values are written through one object and read back through the
 * same or a second one, with RegistryFileKeyExists asking the file about keys directly. Tests on
 * the fixture begin with an empty configuration folder, because its member wipes and redirects the
 * user folders before the test body runs.
 */
#include "services/settings/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/RegistryFile.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  UserFoldersForTest folders_;
};

TEST_F(RegistryTest, WritesBelowMissingKeysAndReadsBack) {
  CRegistry registry(HKEY_CLASSES_ROOT);
  std::string text;
  EXPECT_FALSE(registry.ReadString(".lyt\\ShellEx\\{BB2E617C}", "", text));
  ASSERT_TRUE(registry.WriteString(".lyt\\ShellEx\\{BB2E617C}", "", "{7376D660}"));
  // The slash in the key is part of a key name, while the backslash and slash in the value name
  // separate nothing. Together with the equals sign, semicolon and quotes in the text, they would
  // break a plain ini line, so the store has to escape them and undo that on reading.
  ASSERT_TRUE(registry.WriteString("odd/name\\sub", "a\\b/c@%", "value with = and ; \"q\""));
  EXPECT_TRUE(std::filesystem::exists(RegistryFilePath()));
  EXPECT_EQ(RegistryFilePath(),
            (folders_.Root() / "config" / "Lumaform" / "registry.ini").string());

  CRegistry again(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(again.ReadString(".lyt\\ShellEx\\{BB2E617C}", "", text));
  EXPECT_EQ(text, "{7376D660}");
  ASSERT_TRUE(again.ReadString("odd/name\\sub", "a\\b/c@%", text));
  EXPECT_EQ(text, "value with = and ; \"q\"");
  // Roots are apart.
  EXPECT_FALSE(CRegistry(HKEY_CURRENT_USER).ReadString(".lyt\\ShellEx\\{BB2E617C}", "", text));
}

TEST_F(RegistryTest, ReadStringOfANumberFailsButTheValueKeepsItsType) {
  CRegistry registry(HKEY_CURRENT_USER);
  CRegistryValue number;
  number.type = REG_DWORD;
  // As a little-endian DWORD these bytes make 0x8000002A. The zero bytes and the set top bit show
  // any handling of the data as text or as a signed number.
  number.data = {0x2A, 0, 0, 0x80};
  ASSERT_TRUE(registry.Write("Software\\Test", "Count", number));
  CRegistryValue binary;
  binary.type = REG_BINARY;
  binary.data = {0, 1, 2, 0xFF};
  ASSERT_TRUE(registry.Write("Software\\Test", "Blob", binary));

  std::string text;
  // ReadString goes by the stored type and refuses a number, whereas Read hands back type and
  // bytes as they were written.
  EXPECT_FALSE(registry.ReadString("Software\\Test", "Count", text));
  CRegistryValue read;
  ASSERT_TRUE(registry.Read("Software\\Test", "Count", read));
  EXPECT_EQ(read.type, REG_DWORD);
  EXPECT_EQ(read.data, number.data);
  ASSERT_TRUE(registry.Read("Software\\Test", "Blob", read));
  EXPECT_EQ(read.type, REG_BINARY);
  EXPECT_EQ(read.data, binary.data);
}

TEST(RegistryValueTest, TextValuesKeepTheirEndingZero) {
  CRegistryValue value("abc");
  EXPECT_EQ(value.type, REG_SZ);
  // Three letters and the ending zero.
  EXPECT_EQ(value.Size(), 4u);
  std::string text;
  ASSERT_TRUE(value.GetString(text));
  EXPECT_EQ(text, "abc");
  // The bytes stay the same and only the type changes, so the refusal below comes from the type
  // alone.
  value.type = REG_MULTI_SZ;
  EXPECT_FALSE(value.GetString(text));
}

}  // namespace

TEST_F(RegistryTest, DeleteKeyTakesTheSubKeyWithItsSubKeysAndKeepsItsSiblings) {
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Lumaform 7", "Globals.A", "1"));
  // Recent gets no value of its own, so deleting the branch has to pass through a key that is only
  // a parent.
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Lumaform 7\\Recent\\Deep", "x", "2"));
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Lumaform 7\\Bars", "y", "3"));
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Kestrova 7", "Globals.A", "4"));
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta", "shared", "5"));

  // One value only.
  EXPECT_TRUE(CRegistry::DeleteKey("Software\\Orvanta\\Lumaform 7\\Bars", "y", HKEY_CURRENT_USER));
  std::string text;
  EXPECT_FALSE(registry.ReadString("Software\\Orvanta\\Lumaform 7\\Bars", "y", text));
  // A missing value name is reported as a failure and must not fall back to deleting the key,
  // which the whole-branch delete below still has to find.
  EXPECT_FALSE(CRegistry::DeleteKey("Software\\Orvanta\\Lumaform 7", "missing", HKEY_CURRENT_USER));

  // The whole branch, deepest keys first.
  ASSERT_TRUE(CRegistry::DeleteKey("Software\\Orvanta\\Lumaform 7", nullptr, HKEY_CURRENT_USER));
  EXPECT_FALSE(RegistryFileKeyExists("HKEY_CURRENT_USER", "Software\\Orvanta\\Lumaform 7"));
  EXPECT_FALSE(
      RegistryFileKeyExists("HKEY_CURRENT_USER", "Software\\Orvanta\\Lumaform 7\\Recent\\Deep"));
  ASSERT_TRUE(registry.ReadString("Software\\Orvanta\\Kestrova 7", "Globals.A", text));
  EXPECT_EQ(text, "4");
  ASSERT_TRUE(registry.ReadString("Software\\Orvanta", "shared", text));
  EXPECT_EQ(text, "5");

  // A key that is not there fails at opening.
  EXPECT_FALSE(CRegistry::DeleteKey("Software\\Orvanta\\Lumaform 7", nullptr, HKEY_CURRENT_USER));
}
