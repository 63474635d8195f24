// Font categories: the user's named groups of fonts that the font lists
// filter by. The category file "FONTCAT.INI" in the data folder holds the
// names in "[General] FontCatagories" (each followed by "|") and one
// section "FontCat-<name>" per category whose keys are font file names and
// whose values say membership (1) or not (0). The list in memory always
// starts with the two fixed entries "(All Fonts)" and "(TrueType)".
//
// "FontsExcluded" values (application profile, section "FontsExcluded",
// key the font file name): 1 shows a font in the unfiltered lists, 0 hides
// it; a native font without one counts as 1, a TrueType font as 0.
//
// Names are the program's Windows-1252 texts.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kAllFontsCategory = "(All Fonts)";
inline constexpr const char* kTrueTypeCategory = "(TrueType)";

// The category file's path (the data folder's unless given).
std::string FontCategoryFile(const std::string& dataFolder = {});

// Fills the list: the two fixed entries, then every non-empty token of
// "FontCatagories" (default "(All Fonts)") except the fixed entries, which
// files written earlier hold too. The value read is written back at once,
// so a fresh file gets the key.
void LoadFontCategories(std::vector<std::string>& categories, const std::string& file = {});
// Writes every entry followed by "|" (at most 2000 characters) as
// "FontCatagories"; false when the file cannot be written.
bool SaveFontCategories(const std::vector<std::string>& categories, const std::string& file = {});
// The first entry equal to the name; -1 when none.
int FindFontCategory(const std::vector<std::string>& categories, const std::string& name);
// Removes the named entry (never a fixed one); false when the name is not
// in the list, which then stays as it was.
bool DeleteFontCategory(std::vector<std::string>& categories, const std::string& name);

// Membership of the font file in the category: the stored integer, or the
// default text read as one.
int GetFontCategory(const char* category, const char* fontFileName, const char* defaultText,
                    const std::string& file = {});
// Writes the membership as "%d" (and the trace line of the change).
bool SetFontCategory(const char* category, const char* fontFileName, int value,
                     const std::string& file = {});

// The current category (at most 199 characters): "Globals.CurFontCat".
std::string GetCurrentFontCategory();
// Makes the name the current category and stores "Globals.CurFontCat".
void SetCurrentFontCategory(const std::string& name);

// The font's "FontsExcluded" value; the default when it has none.
int GetFontExcluded(const char* fontFileName, int defaultValue);
void SetFontExcluded(const char* fontFileName, int value);
