/*
 * Reads and writes font categories, the current category and the per-font exclusion values. The
 * list of names is edited in memory and reaches the category file through SaveFontCategories,
 * while membership values go straight to the file with each call. The current category lives in
 * Globals and, when there is a settings store, in that store too; exclusion values sit in the
 * application profile.
 */
#include "text/fonts/FontCategories.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "platform/files/PrivateProfile.h"

namespace {

constexpr std::size_t kCategoriesLimit = 2000;
constexpr std::size_t kCategoryNameLimit = 199;
constexpr std::size_t kValueLimit = 99;

std::string FileOrDefault(const std::string& file) {
  return file.empty() ? FontCategoryFile() : file;
}

}  // namespace

std::string FontCategoryFile(const std::string& dataFolder) {
  return dataFolder.empty() ? std::string(GetDataFilePath("FONTCAT.INI"))
                            : std::string(JoinPath(dataFolder.c_str(), "FONTCAT.INI"));
}

void LoadFontCategories(std::vector<std::string>& categories, const std::string& file) {
  const std::string path = FileOrDefault(file);
  // The key's spelling is part of the file format: SaveFontCategories uses the same one, and
  // changing either would lose the user's list.
  const std::string value = GetPrivateProfileString("General", "FontCatagories", kAllFontsCategory,
                                                    path.c_str(), kCategoriesLimit + 1);
  WritePrivateProfileString("General", "FontCatagories", value.c_str(), path.c_str());
  // Replaces whatever the caller's list held. A value of "(All Fonts)|Script|" gives "(All
  // Fonts)", "(TrueType)", "Script".
  categories = {kAllFontsCategory, kTrueTypeCategory};
  std::vector<std::string> tokens;
  SplitString(tokens, value.c_str(), "|", false);
  for (const std::string& token : tokens) {
    // Files hold the fixed entries too: they are in the list already.
    if (token == kAllFontsCategory || token == kTrueTypeCategory) continue;
    categories.push_back(token);
  }
}

bool SaveFontCategories(const std::vector<std::string>& categories, const std::string& file) {
  std::string value;
  for (const std::string& name : categories) {
    // The "|" counts towards the limit, and a name is written whole or not at all: after 1990
    // characters a name of 9 still fits (2000), one of 10 ends the list.
    if (value.size() + name.size() + 1 > kCategoriesLimit) break;
    value += name + "|";
  }
  const std::string path = FileOrDefault(file);
  return WritePrivateProfileString("General", "FontCatagories", value.c_str(), path.c_str());
}

int FindFontCategory(const std::vector<std::string>& categories, const std::string& name) {
  for (std::size_t i = 0; i < categories.size(); ++i)
    if (categories[i] == name) return static_cast<int>(i);
  return -1;
}

bool DeleteFontCategory(std::vector<std::string>& categories, const std::string& name) {
  if (name == kAllFontsCategory || name == kTrueTypeCategory) return false;
  const int at = FindFontCategory(categories, name);
  if (at < 0) return false;
  // Changes the list in memory alone; the file's name list follows with the next save, and the
  // category's own section is not touched.
  categories.erase(categories.begin() + at);
  return true;
}

int GetFontCategory(const char* category, const char* fontFileName, const char* defaultText,
                    const std::string& file) {
  // Without a category or a font the default text decides and no file is read.
  if (!category || !fontFileName) return std::atoi(defaultText ? defaultText : "0");
  const std::string section = std::string("FontCat-") + category;
  const std::string value =
      GetPrivateProfileString(section.c_str(), fontFileName, defaultText ? defaultText : "0",
                              FileOrDefault(file).c_str(), kValueLimit + 1);
  // Text that does not start with a number counts as 0.
  return std::atoi(value.c_str());
}

bool SetFontCategory(const char* category, const char* fontFileName, int value,
                     const std::string& file) {
  if (!category || !fontFileName) return false;
  TraceMsg("[@FontCats] SetFontCategory(%s, %s, %d)", category, fontFileName, value);
  const std::string section = std::string("FontCat-") + category;
  return WritePrivateProfileString(section.c_str(), fontFileName, std::to_string(value).c_str(),
                                   FileOrDefault(file).c_str());
}

std::string GetCurrentFontCategory() {
  // The store wins over Globals and refreshes it on each call; without a store the text already in
  // Globals is used.
  if (CurrentSettingsStore) {
    const std::string stored =
        CurrentSettingsStore->GetString("Globals.CurFontCat", kAllFontsCategory);
    std::snprintf(Globals.CurFontCat, sizeof Globals.CurFontCat, "%s", stored.c_str());
  }
  // An empty name means no choice was made, which stands for the unfiltered list.
  return Globals.CurFontCat[0] ? Globals.CurFontCat : kAllFontsCategory;
}

void SetCurrentFontCategory(const std::string& name) {
  // Cut before both writes, so the store gets no more than 199 bytes either.
  const std::string cut = name.substr(0, kCategoryNameLimit);
  std::snprintf(Globals.CurFontCat, sizeof Globals.CurFontCat, "%s", cut.c_str());
  if (CurrentSettingsStore) CurrentSettingsStore->SetString("Globals.CurFontCat", cut.c_str());
}

int GetFontExcluded(const char* fontFileName, int defaultValue) {
  return AppGetProfileInt("FontsExcluded", fontFileName, defaultValue);
}

void SetFontExcluded(const char* fontFileName, int value) {
  AppWriteProfileInt("FontsExcluded", fontFileName, value);
}
