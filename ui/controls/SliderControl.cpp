#include "ui/controls/SliderControl.h"

#include "platform/dialogs/TrackbarControl.h"

int CSliderControl::GetPos() const {
  return m_hWnd ? static_cast<int>(SendMessage(TBM_GETPOS, 0, 0)) : 0;
}

void CSliderControl::SetPos(int position) const {
  if (m_hWnd) SendMessage(TBM_SETPOS, TRUE, position);
}

void CSliderControl::SetRange(int minimum, int maximum) const {
  if (!m_hWnd) return;
  SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
  SendMessage(TBM_SETRANGEMAX, TRUE, maximum);
}
