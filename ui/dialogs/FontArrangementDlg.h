// CFontArrangementDlg: the font editor's arrangement text (template
// "DEF_FONT_ARRANGEMENT", command 23053): the characters of the font in
// their rows, one row a line. It opens on "szFontArrangement" (the
// built-in rows while that begins with "!"); OK stores the text, its line
// breaks escaped, cut to 224 characters. The setting holds the font's
// single-byte codes (Windows-1252); characters the font has no code for
// are dropped. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr int kFontArrangementText = 1001;
constexpr std::size_t kFontArrangementLimit = 224;

class CFontArrangementDlg {
 public:
  explicit CFontArrangementDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK (the text was stored) or IDCANCEL.
  INT_PTR DoModal();

  // The setting's value for a text shown in the dialog (UTF-8, line feeds
  // or CR LF): single-byte codes, CR LF escaped, at most the limit.
  static std::string StoredForm(const std::string& shown);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
};
