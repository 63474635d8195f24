// The font combo: a drop-down list of the program's fonts under their
// display names, filled by FillFontList, that follows typed letters and
// tries a font on the layout editor's current text line or group before it
// is chosen. Holding Space or Shift (the list steps aside meanwhile), or
// pressing the right mouse button on the control or in its list, previews
// the font on the line or on every line of the group at once, without an
// undo step; closing the list after previews either commits the font picked
// (the line keeps it as one undo step, "Font"; a group's lines as one step,
// "Preview Font") or, when nothing was picked, puts each line's own font
// back and records nothing. Each entry of the list
// is drawn as a picture of the font's own letters, from the font list's
// snapshot cache (made for a font that has none yet); an entry whose font
// cannot be drawn shows its name as text, as does the selection field.
// User-interface thread only.
#pragma once

#include <map>
#include <string>

#include "platform/framework/ComboBox.h"

class CGraphic;

class CFontComboBox : public CComboBox {
 public:
  // Takes the next instance number.
  CFontComboBox();
  // Destroys the window first, so that the entries' pictures are deleted.
  ~CFontComboBox() override;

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

  // The message sent to the parent on each pick (wParam the control id,
  // lParam the control); 0, the default, for none. The preference pages
  // ask for 0x852.
  void SetSelChangeNotify(UINT msg) { selChangeNotify_ = msg; }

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
  UINT selChangeNotify_ = 0;
  // The font each previewed text line had before the first preview.
  std::map<CGraphic*, std::string> startFonts_;
  std::string lastPreview_;
};
