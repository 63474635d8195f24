#include "platform/files/PrivateProfile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileBytes.h"

namespace {

// Sections and keys match in any letter case, values keep their bytes, and
// the other lines of the file stay as they were.
TEST(PrivateProfile, WritesMatchSectionsAndKeysInAnyCaseAndKeepOtherLines) {
  const std::string file = WriteTemp("profile.ini",
                                     "; fonts\r\n[General]\r\nFontCatagories=(All Fonts)|\r\n\r\n"
                                     "[FontCat-Script]\r\nBRUSH.FNT=1\r\n");
  EXPECT_TRUE(
      WritePrivateProfileString("general", "FONTCATAGORIES", "(All Fonts)|Script|", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("FONTCAT-script", "Caf\xe9.FNT", "0", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("FontCat-New", "A.FNT", "1", file.c_str()));
  EXPECT_EQ(ReadBytes(file),
            "; fonts\r\n[General]\r\nFONTCATAGORIES=(All Fonts)|Script|\r\n\r\n"
            "[FontCat-Script]\r\nBRUSH.FNT=1\r\nCaf\xe9.FNT=0\r\n[FontCat-New]\r\nA.FNT=1\r\n");
  EXPECT_EQ(GetPrivateProfileString("fontcat-SCRIPT", "caf\xe9.fnt", "x", file.c_str()), "0");
  EXPECT_EQ(GetPrivateProfileInt("FontCat-Script", "brush.fnt", 7, file.c_str()), 1);

  // A null value removes the key, a null key the section.
  EXPECT_TRUE(WritePrivateProfileString("FontCat-Script", "BRUSH.FNT", nullptr, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("FontCat-New", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadBytes(file),
            "; fonts\r\n[General]\r\nFONTCATAGORIES=(All Fonts)|Script|\r\n\r\n"
            "[FontCat-Script]\r\nCaf\xe9.FNT=0\r\n");
  // A line break would make a second entry: refused, the file unchanged.
  EXPECT_FALSE(WritePrivateProfileString("General", "K", "1\r\n[Other]", file.c_str()));
  EXPECT_EQ(GetPrivateProfileString("Other", "K", "none", file.c_str()), "none");

  const std::string fresh = TempPath("fresh.ini");
  EXPECT_TRUE(WritePrivateProfileString("General", "FontCatagories", "(All Fonts)", fresh.c_str()));
  EXPECT_EQ(ReadBytes(fresh), "[General]\r\nFontCatagories=(All Fonts)\r\n");
}

}  // namespace
