// The font categories made from PANOSE classifications (checked against the
// OS/2 table read straight from the font file) and the check of the menu
// commands' tooltips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "debug/MenuTooltips.h"
#include "debug/PanoseCategories.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/Menus.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

// Tests the categories derived from a font's PANOSE classification, and the check that finds menu
// commands without a tooltip. The expected classification is read from the raw bytes of the font
// file, through Big16, Big32 and PanoseOfFile, so the category file is compared with a source
// other than the font manager. The naming rules are tested apart from any font, with
// classifications filled in by hand. The tooltip test builds a small menu and reads the message
// from the message box script.
unsigned Big16(const std::string& b, std::size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8 |
         static_cast<unsigned char>(b[at + 1]);
}
// The high half comes first and is widened before the shift: the bytes 00 01 00 20 give
// 0x00010020.
unsigned long Big32(const std::string& b, std::size_t at) {
  return static_cast<unsigned long>(Big16(b, at)) << 16 | Big16(b, at + 2);
}

// The ten PANOSE bytes of a TrueType file's OS/2 table (at offset 32 of it).
PANOSE PanoseOfFile(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  // Starts as all zeros, so a file without an OS/2 table answers family 0, which the caller
  // asserts against.
  PANOSE p{};
  const unsigned tables = Big16(bytes, 4);
  for (unsigned i = 0; i < tables; ++i) {
    // The table directory follows a 12-byte header in entries of 16 bytes, with the table's offset
    // 8 bytes into each. Entry 2 thus starts at 44 and its offset is read at 52.
    const std::size_t entry = 12 + 16 * i;
    if (bytes.compare(entry, 4, "OS/2") != 0) continue;
    const std::size_t at = Big32(bytes, entry + 8) + 32;
    // The classification's members are single bytes in the same order as in the file, so filling
    // ten from the first sets them all.
    BYTE* out = &p.bFamilyType;
    for (int k = 0; k < 10; ++k) out[k] = static_cast<BYTE>(bytes[at + k]);
  }
  return p;
}

TEST(PanoseCategoriesTest, NamesFollowTheClassification) {
  // Each row expects five names in a fixed order: family, serif, weight, serif with weight,
  // contrast. In the second row weight 10 has no name, so the weight entry is the bare prefix and
  // the combined name equals the serif name.
  const struct {
    BYTE family, serif, weight, contrast;
    std::vector<std::string> names;
  } cases[] = {
      {2, 11, 6, 2,
       {"PANOSE", "PANOSE  Sans Serif", "PANOSE  Medium", "PANOSE  Sans Serif Medium",
        "PANOSE No Stroke Contrast"}},
      {3, 4, 10, 9,
       {"PANOSE Script", "PANOSE  Cove Serif", "PANOSE ", "PANOSE  Cove Serif",
        "PANOSE High Stroke Contrast"}},
      {5, 15, 11, 6,
       {"PANOSE Pictorial", "PANOSE  Rounded Serif", "PANOSE  Nord", "PANOSE  Rounded Serif Nord",
        "PANOSE Medium Stroke Contrast"}},
  };
  for (const auto& c : cases) {
    PANOSE p{};
    p.bFamilyType = c.family;
    p.bSerifStyle = c.serif;
    p.bWeight = c.weight;
    p.bContrast = c.contrast;
    EXPECT_EQ(PanoseCategoryNames(p), c.names);
  }
}

TEST(PanoseCategoriesTest, EveryTrueTypeFontJoinsTheCategoriesOfItsFile) {
  ASSERT_TRUE(UseTestFontConfiguration());
  const fs::path root = fs::path(TempPath("panose-categories"));
  // Leftovers of an earlier run would mix old categories into the new file.
  fs::remove_all(root);
  fs::create_directories(root / "data");
  fs::create_directories(root / "Fonts");
  CFontManager fonts((root / "data").string(), (root / "Fonts").string());
  ASSERT_GT(fonts.Reload(0), 0);
  const FONTDESC* sans = fonts.FindEntry("Liberation Sans", nullptr);
  ASSERT_NE(sans, nullptr);

  EXPECT_GT(CreatePanoseFontCategories(fonts), 1);
  const std::string file = fonts.GetDataPath("FONTCAT.INI");
  std::vector<std::string> categories;
  LoadFontCategories(categories, file);
  const PANOSE expected = PanoseOfFile(LiberationFont("LiberationSans-Regular.ttf"));
  // Without this stop, a classification of zeros would be looked up below as if the font had one.
  ASSERT_NE(expected.bFamilyType, 0) << "the file has an OS/2 table";
  for (const std::string& name : PanoseCategoryNames(expected)) {
    SCOPED_TRACE(name);
    // The answer is an index, so 0 is a valid find and only a negative number means absent.
    EXPECT_EQ(FindFontCategory(categories, name) >= 0, true);
    EXPECT_EQ(GetFontCategory(name.c_str(), sans->FileName, "0", file), 1);
  }
  // Each name is listed once, however many fonts share it.
  for (std::size_t i = 0; i < categories.size(); ++i)
    for (std::size_t j = i + 1; j < categories.size(); ++j) EXPECT_NE(categories[i], categories[j]);
  fs::remove_all(root);
}

TEST(MenuTooltipsTest, CommandsWithoutATipAfterTheLineBreakAreListed) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  HMENU menu = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 23277, "Save Image As...");  // "Save Image\nSave Image As"
  AppendMenu(file, MF_STRING, 7180, "Not available");       // no line break
  AppendMenu(file, MF_STRING, 31999, "No string at all");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
  // The popup entry "File" is not counted as a command, which is why the message speaks of 3 and
  // not 4.
  EXPECT_EQ(CheckMenuTooltips(menu), (std::vector<unsigned>{7180, 31999}));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "2 of 3 menu commands have no tooltip.");
  // Destroying the menu bar destroys the popup attached to it, so the popup needs no call of its
  // own.
  DestroyMenu(menu);
  MessageBoxScript::Clear();
}

}  // namespace
