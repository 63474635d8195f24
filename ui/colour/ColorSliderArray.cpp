/*
 * Passes one colour change on to the sliders first and then to the owner window, using a message
 * id that stays the same for the whole run.
 */
#include "ui/colour/ColorSliderArray.h"

#include "core/logs/Trace.h"
#include "platform/windows/MessageQueue.h"
#include "ui/colour/ColorSlider.h"

CColorSliderArray::CColorSliderArray(HWND ownerWindow) : owner(ownerWindow), message(Message()) {
  color.Clear();
}

UINT CColorSliderArray::Message() {
  static const UINT id = RegisterWindowMessage("KV6_UPDATEDLGCALLBACK");
  return id;
}

void CColorSliderArray::SetColor(const CColor6& changed, DWORD flags) {
  TraceMsg("CColorSliderArray::SetColor(%s, 0x%X)", changed.Format(false).c_str(),
           static_cast<unsigned>(flags));
  color = changed;
  for (CColorSlider* slider : sliders)
    if (slider) slider->SetColor(color, flags);
  // SendMessage returns only after the owner has handled the message, and the sliders already hold
  // the new colour by then.
  if ((flags & kRefresh) && owner) ::SendMessage(owner, message, flags, 0);
}
