#include "ui/controls/CheckBox.h"

#include "platform/dialogs/DialogControls.h"

int CCheckBox::GetCheck() const {
  return m_hWnd ? static_cast<int>(SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

void CCheckBox::SetCheck(int state) const {
  if (m_hWnd) SendMessage(BM_SETCHECK, static_cast<WPARAM>(state), 0);
}
