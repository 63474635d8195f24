/*
 * Spreads a colour change from one control to the others and then to the owner window.
 */
#include "ui/colour/ColorDlgCallback.h"

#include "platform/windows/MessageQueue.h"
#include "ui/colour/ColorRamp.h"
#include "ui/colour/ColorSlider.h"

CColorDlgCallback::CColorDlgCallback(HWND ownerWindow) : owner(ownerWindow), message(Message()) {}

UINT CColorDlgCallback::Message() {
  static const UINT id = RegisterWindowMessage("KV6_UPDATEDLGCALLBACK");
  return id;
}

void CColorDlgCallback::ColorChangedBy(const void* sender, const CColor6& changed) {
  color = changed;
  // Skipping the sender spares it its own change.
  for (CColorSlider* slider : sliders)
    if (slider && slider != sender) slider->SetColor(color, CColorSlider::kRedraw);
  if (ramp && ramp != sender) ramp->SetColor(color);
  // Sent last and synchronously, so the owner's handler already finds color and the other controls
  // updated.
  if (owner) ::SendMessage(owner, message, 0, 0);
}
