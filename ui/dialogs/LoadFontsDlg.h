// CLoadFontsDlg: the fonts dialog "LOADFONTS1" (command IDM_RELOADFONTS), in
// which the user fills the font categories of FONTCAT.INI, makes and
// deletes categories, hides fonts from the unfiltered lists ("FontsExcluded"),
// rescans the font folder and copies font files into it.
//
// List 1005 shows every font, list 1006 the fonts of the current category
// (both several-row selections); 1008 limits both to TrueType fonts; 1182 is
// the category combo (the keyword category combo while keyword categories
// are on). Memberships and "FontsExcluded" values are written at
// once; the category list and "Globals.CurFontCat" are saved on OK or Close
// when anything changed, and the font list manager then reloads its list.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "text/fonts/FillFontList.h"

constexpr int kLoadFontsAll = 1005;
constexpr int kLoadFontsCategory = 1006;
constexpr int kLoadFontsTrueType = 1008;
constexpr int kLoadFontsCombo = 1182;
constexpr int kLoadFontsAdd = 435;
constexpr int kLoadFontsRemove = 438;
constexpr int kLoadFontsRescan = 439;
constexpr int kLoadFontsExcludeAll = 440;
constexpr int kLoadFontsClearExcluded = 441;
constexpr int kLoadFontsNewCategory = 23242;
constexpr int kLoadFontsDeleteCategory = 23243;
constexpr int kLoadFontsCopyFonts = 23244;
constexpr int kLoadFontsHelp = 600;
constexpr int kNewFontCatEdit = 1172;

// The result of copying fonts from a folder.
struct FontCopyResult {
  int copied = 0;
  bool cancelled = false;
};

class CAutoFontCatComboBox;

class CLoadFontsDlg {
 public:
  // sources: the font list and keyword database (null: the program's);
  // categoryFile: FONTCAT.INI (empty: the data folder's).
  explicit CLoadFontsDlg(HWND parent, const FontListSources& sources = {},
                         std::string categoryFile = {});
  ~CLoadFontsDlg();

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  bool Changed() const { return changed_; }
  // The keyword category combo on 1182 while keyword categories
  // ("Globals.UseNewAutoFontCatsCombo71") are on; null otherwise.
  CAutoFontCatComboBox* KeywordCombo() const { return keywordCombo_.get(); }
  const std::vector<std::string>& Categories() const { return categories_; }

  // Copies the ".FNT" and ".FNS" files of the folder (else of its "Fonts"
  // subfolder) into the font folder under their own names, showing the
  // progress window "Copying Fonts" with which the user may cancel between
  // files. A read-only target is made writable first when overwriteReadOnly
  // is on, else skipped; a failed copy asks Abort, Retry or Ignore. Copied
  // files lose their read-only mark.
  static FontCopyResult CopyFontFiles(HWND parent, const std::string& folder,
                                      const std::string& fontFolder, bool overwriteReadOnly);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnCommand(int id, int code);
  void OnOk();

  CFontManager& Fonts() const;
  void PrepareCategoryCombo();
  void FillAll();
  void FillCategory();
  void MarkChanged();
  // The file names of the fonts selected in the list.
  std::vector<std::string> SelectedFonts(int listId) const;
  void TakeLastClicked(int listId);
  void SetMembership(const std::string& fileName, int value);
  bool CurrentIsAllFonts() const;

  void Add();
  void Remove();
  void Rescan();
  void SetEveryExcluded(bool clear);
  void NewCategory();
  void DeleteCategory();
  void CopyFonts();

  HWND parent_;
  HWND dialog_ = nullptr;
  FontListSources sources_;
  std::string categoryFile_;
  std::vector<std::string> categories_;
  int categoryIndex_ = 0;
  std::string lastClicked_;
  bool changed_ = false;
  bool rescanPending_ = false;
  std::unique_ptr<CAutoFontCatComboBox> keywordCombo_;
};

// Runs the fonts dialog over the window (IDM_RELOADFONTS); IDOK or IDCANCEL.
INT_PTR ShowLoadFontsDialog(HWND parent);
