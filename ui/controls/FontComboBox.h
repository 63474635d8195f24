// The font combo: a drop-down list of the program's fonts under their
// display names, filled by FillFontList, that follows typed letters and
// tries a font on the layout editor's current text line before it is
// chosen. Holding Space or Shift, or pressing the right mouse button on the
// control, previews the selected font on the line at once, without an undo
// step; closing the list after previews either commits the font picked
// (the line keeps it as one undo step, "Font") or, when nothing was picked,
// puts the line's own font back and records nothing. Each entry of the list
// is drawn as a picture of the font's own letters, from the font list's
// snapshot cache (made for a font that has none yet); an entry whose font
// cannot be drawn shows its name as text, as does the selection field.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/ComboBox.h"

class CFontComboBox : public CComboBox {
 public:
  // Takes the next instance number.
  CFontComboBox();

  // Adds the control's own styles (child, visible, vertical scroll bar, tab
  // stop, no integral height, owner-drawn fixed items with strings,
  // drop-down list).
  bool CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id);
  // Sizes and optionally fills the control: with a and b no category and
  // flag 0x2; with a alone TrueType fonts only (0x4) of "(All Fonts)" or the
  // current category; without a every font. Height 0 takes
  // "Globals.FontDropDownLength".
  void Setup(bool fill, bool a, bool b, int height, bool allFonts);
  // FillFontList into the control selecting the font; no category with the
  // all-fonts flag, else the current category.
  int Fill(const char* fontToSelect, int flags, bool allFonts);
  // Tries the font (a file name; "--last--" for the one tried last; empty
  // for the control's selection) on the editor's current text line; with
  // commit the line keeps it with one undo step from the font it had
  // before the first preview.
  void ApplyPreviewFont(const char* fontName, bool commit);
  // The file name of the selected entry; empty when none.
  std::string GetPickedFontFile() const;
  // Selects the entry and scrolls the list so that it is in view: an entry
  // already strictly inside the shown rows leaves the list where it is,
  // otherwise it comes to the middle.
  void ScrollToItem(int item);
  // Deletes every entry's picture held as its item data and clears the
  // data (the font list calls it when it forgets snapshots).
  void ClearItemPictures();

  const std::string& GetTypeAhead() const { return typeAhead_; }
  int GetPreviewCount() const { return previewCount_; }
  int GetInstance() const { return instance_; }
  // The items' height: 60 / ("Globals.PBFontPreviewDivisor" + 2) + 3.
  int GetPictureItemHeight() const { return itemHeight_; }
  // True while a preview is being applied (the text bar leaves the font
  // selection alone then).
  static bool IsPreviewing();

 protected:
  void OnCreated() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnReflectedCommand(WORD code) override;
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void DeleteItem(DELETEITEMSTRUCT* item) override;

 private:
  void FindTypeAhead();
  void ShowStatus() const;
  void ShowStatus(const std::string& name, const std::string& file) const;
  // The font's picture for the entry text (UTF-8); null when it cannot be
  // drawn.
  HBITMAP MakeItemPicture(const std::string& text) const;
  void DrawItemPicture(const DRAWITEMSTRUCT& item, const std::string& text, HBITMAP picture) const;
  // Snapshots for the entries whose font has none yet, made before the list
  // shows: they cannot be drawn while the list paints.
  void MakeMissingSnapshots() const;
  // The rows the dropped list shows.
  int VisibleRows() const;
  // After a close-up, once a pick made by closing has been reported.
  void FinishCloseUp();
  void RestorePreview();

  std::string typeAhead_;
  int previewCount_ = 0;
  bool picked_ = false;
  int instance_ = 0;
  int itemHeight_ = 0;
  int currentItem_ = -1;
  std::string currentText_;
  std::string startFont_;
  std::string lastPreview_;
};

// "%d %[^\n]" read from the line: the rest after the number, else the whole
// text (at most 190 characters); a leading '@' is dropped.
std::string ParseFontListLine(const char* text);
