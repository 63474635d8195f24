// CAddCharDlg: the dialog "ADDCHAR" that adds the editor's current graphic,
// drawn between two horizontal guides, to a native font as a character:
// the character (up to 4 characters), the font file of the font folder
// ("szGEFont" remembers the last one chosen), and with New Font a new file
// name and description, shown in the lower part of the window that opens
// cut off above them. OK runs AddCharacterToFont and closes only when it
// added the character. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "text/fonts/FontCharacterAdd.h"

class CGraphic;

constexpr int kAddCharCharacter = 206;
constexpr int kAddCharFontList = 420;
constexpr int kAddCharNewFont = 212;
constexpr int kAddCharNewName = 214;
constexpr int kAddCharDescription = 216;
constexpr int kAddCharCutNewFont = 123;
constexpr int kAddCharCutEnd = 208;
constexpr int kAddCharHelp = 600;

class CAddCharDlg {
 public:
  // The shape and the two guides it was drawn between.
  CAddCharDlg(HWND parent, const CGraphic& shape, float guideA, float guideB);

  // Runs the dialog; IDOK when the character was added, else IDCANCEL.
  INT_PTR DoModal();
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The font files of the font folder the list offers, sorted.
  static std::vector<std::string> ListFontFiles();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnNewFont(HWND dialog);
  bool OnOK(HWND dialog);
  // The window cut off at the top edge of the control.
  void CutAt(HWND dialog, int control) const;

  HWND parent_;
  const CGraphic& shape_;
  float guideA_;
  float guideB_;
  std::string fontName_;
  bool remember_ = false;
  bool newFont_ = false;
};
