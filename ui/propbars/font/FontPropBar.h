// CFontPropBar: the property bar "Font" of the font editor. It shows the
// name of the font being edited (9053), the code of the current character
// (9054, "Letter: ") and the character whose height sets the font's height
// standard (9055, "Height Std: "), with Save and text buttons that send the
// font editor's commands (Kern, Guides, Arrange, Sort, Square, Shift/Scale)
// and Apply. Apply gives the current character the typed code, rescales
// the whole font to a new height standard (its top becomes 10 units) and
// renames the font, as one undo step. The editor asks for the bar (33020)
// whenever a font is edited and nothing else has a bar of its own.
// User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;

enum FontPropBarId : int {
  kFpbFontName = 9053,
  kFpbLetter = 9054,
  kFpbHeightStd = 9055,
};

// The bar's show command, the one the editor asks for while a font is edited.
constexpr int kFontPropBarCommand = 33020;

class CFontPropBar : public CPropBar {
 public:
  CFontPropBar();
  ~CFontPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // A valid character becomes the current one and, with refresh, the bar
  // shows it; the same one only refreshes. 0 when it was the current one.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  // Kind 1 (selection cleared) drops the current character; then SetObject.
  // Only while the bar is shown or current.
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void UpdateBar() override;
  void ValuesToControls() override { UpdateBar(); }
  // Code, height standard and name from the boxes into the font; a box
  // left empty changes nothing.
  void Apply(CWnd* control, int reason) override;
  void OnApply() override { Apply(nullptr, 1); }
  void ClearSelection() override { current_ = nullptr; }
  int GetToolCommand() override { return kFontPropBarCommand; }

  CGraphic* GetCurrentCharacter() const { return current_; }
  // The character whose top is the font's height standard ('X' at first).
  int GetHeightStandard() const { return heightStd_; }
  const std::string& GetFontPath() const { return fontPath_; }

 private:
  // The one character of the box as a font code; 0 for an empty box, -1
  // for more than one character or one the fonts cannot hold.
  int TypedCode(int id) const;
  void ShowCode(int id, int code);

  CGraphic* current_ = nullptr;
  std::string fontPath_;
  int heightStd_ = 'X';
};
