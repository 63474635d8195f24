// The design styles of the program: one list, kept in the data file
// "dstyles.dat" (version u16 = 1, count u32, then one 330-byte record per
// named style, little-endian; see CDesignStyle::WriteRecord). Styles
// without a name are never written, and the count written is that of the
// records that follow. A file whose count is above its records (as files
// with unnamed styles in the count are) reads its records; one whose last
// record is cut short, or that holds more records than its count, fails
// with a clear message and leaves the list as it was. Saving goes through
// a temporary file beside the target, renamed over it. User-interface
// thread only.
#pragma once

#include <string>
#include <vector>

#include "graphics/records/DesignStyle.h"
#include "platform/windows/WinTypes.h"

// The style list of the program.
std::vector<CDesignStyle>& GetDesignStyles();
// The file of the list: "dstyles.dat" in the data folder.
std::string GetDesignStylesPath();

// Reads a style file into out (emptied first). A version 0 file holds no
// styles. Throws CFileFormatError with the file name and offset for a
// file that is damaged, out then unchanged.
void ReadDesignStyleFile(const std::string& path, std::vector<CDesignStyle>& out);
// Writes the named styles of the list; false when the file cannot be made
// or written (the old file then stays as it was).
bool WriteDesignStyleFile(const std::string& path, const std::vector<CDesignStyle>& styles);

// The program's list from its file (the path given, else the data file's):
// false when the file cannot be opened or is damaged, the list then as it
// was; error (when given) gets the message of a damaged file.
bool LoadStyles(const std::string& path = std::string(), std::string* error = nullptr);
// The program's list into its file; false when it cannot be written.
bool SaveStyles(const std::string& path = std::string());
// The index of the style of the name (case as written), -1 when none.
int FindStyle(const char* name);
// The style of the name, null when none.
CDesignStyle* GetStyleByName(const char* name);
// Replaces the style at the index (nothing out of range) or appends one,
// or removes the one at the index; with save the file is written.
void ReplaceStyle(int index, const CDesignStyle& style, bool save);
void AppendStyle(const CDesignStyle& style, bool save);
void RemoveStyle(int index, bool save);
// Fills a combo box with the names of the list and selects the name given
// (nothing selected when it is not there); answers the index selected.
int FillStyleCombo(HWND combo, const char* select);
