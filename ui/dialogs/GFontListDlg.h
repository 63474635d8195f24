// CGFontListDlg: the graphical font list "GFONTLIST", in which the user
// picks a font from pictures of the fonts' own letters. List 1123 shows
// every font (FillFontList as a list box) as its snapshot at a third of its
// size, each row 28 pixels high; the name line 1124 shows the selected
// font's file name. A double click or OK takes the selected font; Cancel
// changes nothing. The dialog keeps its place and size for the next use
// ("xGFonts", "yGFonts", "cxGFonts", "cyGFonts"; the saved place is used
// only when "cxGFonts" is not 0). User-interface thread only.
#pragma once

#include <set>
#include <string>

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"
#include "text/fonts/FillFontList.h"

constexpr int kGFontList = 1123;
constexpr int kGFontName = 1124;

class CGFontListDlg {
 public:
  // fileName: a buffer of 260 characters holding the font to select; on OK
  // it holds the chosen font's file name. sources: the font list (null: the
  // program's).
  CGFontListDlg(HWND parent, char* fileName, const FontListSources& sources = {});

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  static constexpr int kItemHeight = 28;
  static constexpr std::size_t kFileNameSize = 260;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnCommand(int id, int code);
  void Layout() const;
  void RecordPlace();
  void SavePlace() const;
  void TakeSelection();
  void Choose();
  void DrawItem(DRAWITEMSTRUCT& item);
  // The row's picture for a row width pixels wide, made on its first
  // drawing and kept as its item data; null when the font cannot be drawn.
  HBITMAP PictureOf(int row, int width);
  CFontManager& Fonts() const;

  HWND parent_;
  HWND dialog_ = nullptr;
  char* fileName_;
  FontListSources sources_;
  std::string chosen_;
  RECT place_{};
  // Rows whose picture was tried for and could not be made.
  std::set<int> noPicture_;
};

