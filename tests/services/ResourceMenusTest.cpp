// Menu resources: the text form, its faults, the built-in menus 51 and
// 213 as the frame uses them, the mnemonics of every built-in menu, and the
// menu paths the README's tour names.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "services/resources/ResourceMenus.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(ResourceMenusTest, TheTextFormBuildsPopupsItemsAndMarks) {
  std::string error;
  // The parser receives the two characters \t and \" as written and turns them into a tab and a
  // quote. The last line ends in "\r\n" while the others end in "\n", so both line endings have to
  // be accepted.
  HMENU menu = ParseMenuText(
      "# a comment\n"
      "popup \"&File\"\n"
      "  item 101 \"&New\\tCtrl+N\"\n"
      "  separator\n"
      "  popup \"Sub \\\"q\\\"\"\n"
      "    item 7 \"Seven\" grayed checked\n"
      "  end\n"
      "end\r\n",
      &error);
  ASSERT_NE(menu, nullptr) << error;
  HMENU file = GetSubMenu(menu, 0);
  EXPECT_EQ(GetMenuText(menu, 0, MF_BYPOSITION), "&File");
  EXPECT_EQ(GetMenuText(file, 101, MF_BYCOMMAND), "&New\tCtrl+N");
  // Looked up by position, as a separator has no command of its own.
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_EQ(GetMenuText(file, 2, MF_BYPOSITION), "Sub \"q\"");
  // A search by command goes down through nested pop-ups: item 7 lies two levels below the menu
  // asked.
  EXPECT_EQ(GetMenuState(menu, 7, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), MF_GRAYED | MF_CHECKED);
  // This destroys the attached pop-ups too, so file needs no call of its own and must not be used
  // afterwards.
  DestroyMenu(menu);
}

TEST(ResourceMenusTest, MalformedTextsAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c :
       {Case{"popup \"A\"\n", "line 1: popup without end"},
        Case{"end\n", "line 1: end without popup"},
        Case{"popup \"A\"\nitem x \"B\"\nend\n", "line 2: bad command"},
        Case{"popup \"A\"\nitem 70000 \"B\"\nend\n", "line 2: bad command"},
        Case{"popup \"A\"\nitem 5 B\nend\n", "line 2: no text"},
        Case{"popup \"A\"\nitem 5 \"B\" bold\nend\n", "line 2: unknown flag"},
        Case{"popup \"A\nend\n", "line 1: no text"}, Case{"menuitem 5\n", "line 1: unknown line"},
        Case{"separator\n", "line 1: separator outside a popup"}}) {
    std::string error;
    EXPECT_EQ(ParseMenuText(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ResourceMenusTest, TheBuiltInMenusOfTheFrame) {
  HMENU main = LoadResMenu(51);
  ASSERT_NE(main, nullptr);
  HMENU file = GetSubMenu(main, 0);
  ASSERT_NE(file, nullptr);
  // The third item of the first pop-up is the recent-files pop-up.
  EXPECT_NE(GetSubMenu(file, 2), nullptr);
  // A command found nowhere in the menu gives kMenuNoItem, so this asks only whether the item
  // exists, not what state it is in.
  EXPECT_NE(GetMenuState(main, 31147, MF_BYCOMMAND), kMenuNoItem);  // Exit
  EXPECT_NE(GetMenuState(main, 1117, MF_BYCOMMAND), kMenuNoItem);   // the layout tool
  DestroyMenu(main);

  HMENU context = LoadResMenu(213);
  ASSERT_NE(context, nullptr);
  HMENU toolbars = GetSubMenu(context, 0);
  EXPECT_EQ(GetMenuText(context, 0, MF_BYPOSITION), "Toolbars");
  std::vector<UINT> ids;
  // Each position adds one entry, so a separator or nested pop-up among the toolbars would also
  // show up in the comparison, which heeds the order as well.
  for (int i = 0; i < GetMenuItemCount(toolbars); ++i) ids.push_back(GetMenuItemID(toolbars, i));
  EXPECT_EQ(ids, (std::vector<UINT>{33000, 33002, 33003, 33026, 33013, 33010}));
  DestroyMenu(context);
  EXPECT_EQ(LoadResMenu(12345), nullptr);
}

}  // namespace

// The letters after "&" in the item texts of one pop-up, and the texts
// that share one, collected over every pop-up of the menu.
void CollectMnemonicClashes(HMENU popup, const std::string& where,
                            std::vector<std::string>& clashes) {
  // The map belongs to one call and so to one pop-up: a nested pop-up gets a fresh one and may use
  // the same letters again.
  std::map<char, std::string> taken;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    const std::string text = GetMenuText(popup, i, MF_BYPOSITION);
    // Moves on by two so that "&&", a plain ampersand, is passed as a pair. In "A && &B" the pair
    // at 2 is skipped, the search resumes at 4 and finds the mark at 5, giving 'b'. An "&" at the
    // very end marks nothing.
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
         at = text.find('&', at + 2)) {
      if (text[at + 1] == '&') continue;
      const char letter =
          static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
      // emplace keeps the first text that took the letter, so later ones are each reported against
      // that one.
      auto [it, fresh] = taken.emplace(letter, text);
      if (!fresh) clashes.push_back(where + ": \"" + it->second + "\" and \"" + text + "\"");
      break;
    }
    if (HMENU sub = GetSubMenu(popup, i)) CollectMnemonicClashes(sub, where + " > " + text, clashes);
  }
}

TEST(ResourceMenusTest, NoTwoItemsOfOnePopupShareAMnemonic) {
  // The table ends with an entry whose text is null.
  for (const MenuResource* r = kMenuResources; r->text; ++r) {
    HMENU menu = LoadResMenu(r->id);
    ASSERT_NE(menu, nullptr) << r->id;
    std::vector<std::string> clashes;
    CollectMnemonicClashes(menu, "menu " + std::to_string(r->id), clashes);
    for (const std::string& clash : clashes) ADD_FAILURE() << clash;
    DestroyMenu(menu);
  }
}

namespace {

// An item's text as the menu shows it: no mnemonic mark, no key after a tab.
std::string ShownText(std::string text) {
  // Without a tab, find gives npos and the whole text is kept. "&New\tCtrl+N" ends up as "New".
  text = text.substr(0, text.find('\t'));
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops the mark and keeps the character after it, so "&&" shows as one "&".
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Whether "A > B > C" leads through the pop-ups of the menu to an item.
bool MenuHasPath(HMENU menu, const std::string& path) {
  std::vector<std::string> steps;
  for (std::size_t from = 0;;) {
    const std::size_t at = path.find(" > ", from);
    steps.push_back(path.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    // Three is the length of " > ": "File > Open..." is split into "File" and "Open...".
    from = at + 3;
  }
  HMENU popup = menu;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    HMENU next = nullptr;
    bool found = false;
    // Stops at the first item with the wanted text; a second one of the same name is not tried.
    for (int i = 0; i < GetMenuItemCount(popup) && !found; ++i) {
      if (ShownText(GetMenuText(popup, i, MF_BYPOSITION)) != steps[s]) continue;
      found = true;
      next = GetSubMenu(popup, i);
    }
    // Each step but the last has to open a pop-up. At the last step next may be null, because the
    // loop ends before popup is used again.
    if (!found || (s + 1 < steps.size() && !next)) return false;
    popup = next;
  }
  return true;
}

TEST(ResourceMenusTest, EveryMenuPathOfTheReadmesTourIsInTheMainMenu) {
  // Goes two levels up from the fixtures folder. A trailing separator in that path would use up
  // one of the two parent_path calls.
  const std::filesystem::path readme =
      std::filesystem::path(FixturesFolder()).parent_path().parent_path() / "README.md";
  std::ifstream in(readme);
  ASSERT_TRUE(in) << readme;
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::size_t tour = all.find("## A short tour");
  ASSERT_NE(tour, std::string::npos);
  // Ends at the next heading of the same level. If there is none, npos - tour still reaches past
  // the end and substr takes the rest.
  const std::string section = all.substr(tour, all.find("\n## ", tour + 1) - tour);
  // A path may wrap inside its backticks in the README's text.
  const std::regex quoted("`([^`]+ >\\s[^`]+)`");
  HMENU menu = LoadResMenu(51);
  ASSERT_NE(menu, nullptr);
  int paths = 0;
  for (auto it = std::sregex_iterator(section.begin(), section.end(), quoted);
       it != std::sregex_iterator(); ++it, ++paths) {
    // A line break inside a path becomes one space, since MenuHasPath splits at exactly " > ".
    const std::string path = std::regex_replace((*it)[1].str(), std::regex("\\s+"), " ");
    EXPECT_TRUE(MenuHasPath(menu, path)) << path;
  }
  // Without this the test would pass with nothing checked if the pattern no longer matched the
  // README.
  EXPECT_GE(paths, 8) << "the tour names the main path's menus";
  EXPECT_FALSE(MenuHasPath(menu, "File > Opens...")) << "a wrong name is found missing";
  EXPECT_FALSE(MenuHasPath(menu, "File > Open... > New")) << "an item is no pop-up";
  DestroyMenu(menu);
}

}  // namespace
