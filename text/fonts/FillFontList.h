// Filling the font lists of the dialogs and bars: every font of the font
// list manager that the category (a category of FONTCAT.INI, "(All Fonts)",
// "(TrueType)" or, with keyword categories on, a keyword path such as
// "Sans Serif > Simple") and the "FontsExcluded" values let through, under
// its display name, sorted; and reading the picked entry back as a font
// file name. Controls get the names as UTF-8, the font list holds them in
// Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CFontManager;
struct FONTDESC;
class CFontKeywordDB;

// Flags of FillFontList.
inline constexpr int kFontListListBox = 0x1;    // a list box, else a combo box
inline constexpr int kFontListNoExclude = 0x2;  // never the "FontsExcluded" filter
inline constexpr int kFontListTrueTypeOnly = 0x4;
inline constexpr int kFontListNoExclude2 = 0x8;  // the same as 0x2, second form

struct FontListPair {
  std::string DisplayName;
  std::string FileName;
};

// Where a fill takes its fonts (null: the program's manager and keyword
// database).
struct FontListSources {
  CFontManager* Fonts = nullptr;
  CFontKeywordDB* Keywords = nullptr;
};

// The entries a fill lists, in order; selected receives the display name of
// the entry whose file name is fontToSelect (letter case and folder aside),
// empty when it is not listed. Two entries of one display name are both
// shown as the name followed by " (" file name ")".
std::vector<FontListPair> CollectFontList(int flags, const char* fontToSelect, const char* category,
                                          std::string* selected,
                                          const FontListSources& sources = {});
// Resets the dialog's control and adds the collected names; selects the
// font to select and answers its index, -1 when it is not listed.
// Counts the lists filled since the program started from 0 again, so the
// next fill is taken for the first (tests).
// Only the tests call it; defined in tests/support/probes.
void ResetFontListFills();
int FillFontList(HWND dialog, int controlId, int flags, const char* fontToSelect,
                 const char* category, const FontListSources& sources = {});
// The list entry of a name as the fill shows it in a control (UTF-8, a
// name made unique as "name (FILE)" included); null when none.
const FONTDESC* FindListedFont(CFontManager& fonts, const std::string& text);
// The file name of the entry selected in the control; -1 when nothing is
// selected or the entry has no font file (the trace says which), else the
// index.
int GetPickedFont(HWND dialog, std::string& fileName, bool listBox, int controlId,
                  const FontListSources& sources = {});
// The font preview control of the dialogs (window class "kvfontsnapshot").
inline constexpr int kFontPreviewControl = 165;
// As GetPickedFont, and shows the picked font's preview in the dialog's
// control 165: when the snapshot cache cannot draw it and the font's file is
// in the font folder, its snapshot is made and drawn once more. A pick that
// cannot be drawn leaves the control blank.
int GetPickedFontPreviewed(HWND dialog, std::string& fileName, bool listBox, int controlId,
                           const FontListSources& sources = {});

// The current font: "Globals.CurFont" (at most 259 characters). Setting it
// answers whether it changed; SetCurrentFontChanged also raises the flag
// the text entry dialog reads (FontChanged, cleared by its reader).
bool SetCurrentFont(const char* fileName);
bool SetCurrentFontChanged(const char* fileName);
