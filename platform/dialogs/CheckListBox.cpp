#include "platform/dialogs/CheckListBox.h"

#include "platform/windows/Window.h"

bool CCheckListBox::SubclassDlgItem(int id, HWND dialog) {
  HWND list = dialog ? GetDlgItem(dialog, id) : nullptr;
  return list && SubclassWindow(list);
}

int CCheckListBox::AddString(const char* text) const {
  const int row = CListBox::AddString(text);
  if (row < 0) return -1;
  SetCheck(row, 0);
  return row;
}

int CCheckListBox::GetCheck(int index) const {
  const LRESULT state = SendMessage(LB_GETCHECKSTATE, static_cast<WPARAM>(index), 0);
  return state == LB_ERR ? -1 : static_cast<int>(state);
}

bool CCheckListBox::SetCheck(int index, int check) const {
  return SendMessage(LB_SETCHECKSTATE, static_cast<WPARAM>(index), check ? 1 : 0) != LB_ERR;
}
