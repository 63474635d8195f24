#include "ui/dialogs/led/LetterNameDlg.h"

CLetterNameDlg::CLetterNameDlg(HWND parent, int x, int y)
    : CGetStringDlg(parent, nullptr, nullptr, kLetterNameTemplateId) {
  editId = kLetterNameEdit;
  placed = true;
  at = POINT{x, y};
  selectAll = true;
}
