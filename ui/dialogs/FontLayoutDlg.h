// CFontLayoutDlg: the Font Layout form (template 574): the font list (7,
// filled by FillFontList) with its preview (165), the characters to show
// (505, the setting "szCharsToUse" with its line breaks escaped) and the
// layout size (28 width, 27 height; shown, not read back). OK is enabled
// only while a font is picked; a double click on a font acts as OK. OK
// stores the characters and lays the font out on the editor's layout.
// Help (600) opens "FontLayout". User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"
#include "text/fonts/FillFontList.h"

class CEditorLink;

constexpr unsigned kFontLayoutTemplate = 574;
constexpr int kFontLayoutFonts = 7;
constexpr int kFontLayoutLetters = 505;
constexpr int kFontLayoutWidth = 28;
constexpr int kFontLayoutHeight = 27;

class CFontLayoutDlg {
 public:
  // The font of the current object (empty: none) is the one selected when
  // the form opens; the list comes from the sources (the program's font
  // list for none).
  CFontLayoutDlg(HWND parent, CEditorLink& editor, std::string fontToSelect,
                 const FontListSources& sources = {});

  // Runs the form; IDOK (the font was laid out when one was picked) or
  // IDCANCEL.
  INT_PTR DoModal();
  // The form modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The characters as the setting keeps them turned into the sample's text
  // (line breaks as CR LF), and back; the stored form keeps at most the
  // first 222 characters of the text.
  static std::string ShownCharacters(const std::string& stored);
  static std::string StoredCharacters(const std::string& shown);

  // The font OK laid out (empty when none was picked).
  const std::string& GetLaidOutFont() const { return laidOut_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInit(HWND dialog);
  void OnPick(HWND dialog);
  void OnOK(HWND dialog);

  HWND parent_;
  CEditorLink& editor_;
  std::string fontToSelect_;
  FontListSources sources_;
  std::string picked_;
  std::string laidOut_;
};
