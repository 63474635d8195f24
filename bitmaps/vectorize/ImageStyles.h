// CImageStyles: the program's list of image styles, kept in the settings
// store as "ImageStyleCount" and one style text per "ImageStyle%d", and
// seeded from the default file "imgstyle.dat" of the data folder (one style
// text per line) while the settings hold none. The current style is named
// by "CurStyle" (default "Normal"); since adding or removing records moves
// them, callers keep the name and look the record up again.
//
// Every style text read is checked field by field (CImageStyle::Check): a
// bad one is skipped with a trace line and the others load.
//
// One program-wide list, theImageStyles; user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/vectorize/ImageStyle.h"
#include "platform/windows/WinTypes.h"

class CImageStyles {
 public:
  static constexpr int kMaxCurName = 49;  // characters kept of "CurStyle"

  // Index of the first record of that name (case-sensitive), or -1.
  int FindStyle(const char* name) const;
  // The record of that name, or null; valid until the list changes.
  CImageStyle* GetStyle(const char* name);
  // Replaces the record of the same name, or appends it; true when it was
  // appended. Clears "saved".
  bool SetStyle(const CImageStyle& style);
  // Removes the record of that name when there is one. Clears "saved".
  void RemoveStyle(const char* name);

  // "ImageStyleCount" and one "ImageStyle%d" per record, from 0.
  void SaveToSettings();
  // Empties the list and reads it back; with no stored styles the default
  // file is read instead. Stored texts of one name give as many records.
  void LoadFromSettings();
  // Reads "imgstyle.dat" (a style of a name already read replaces it), then
  // saves the list; a missing file gives no styles. The number of styles.
  int LoadDefaultStyles();
  // The same from a given file (lines of at most 198 characters).
  int LoadStylesFile(const std::string& path);

  int GetSize() const { return static_cast<int>(styles_.size()); }
  CImageStyle& operator[](int i) { return styles_[static_cast<std::size_t>(i)]; }
  const std::vector<CImageStyle>& Styles() const { return styles_; }
  bool IsSaved() const { return saved_; }
  void RemoveAll() {
    styles_.clear();
    saved_ = false;
  }

 private:
  std::vector<CImageStyle> styles_;
  bool saved_ = false;
};

extern CImageStyles theImageStyles;

// The current style name ("CurStyle"), read from and stored in the settings.
std::string GetCurrentStyleName();
void SetCurrentStyleName(const char* name);

// Fills the list box (listBox) or combo box `control` of `window` with the
// style names, after reloading the list from the settings; the current
// style is the one named by "CurStyle", else the first. Its name is
// selected. Answers the current style (a copy; the defaults, name empty,
// when the list is empty). A null window only reloads and answers.
CImageStyle InitImageStyle(CImageStyles& list, HWND window, int control, bool listBox);
