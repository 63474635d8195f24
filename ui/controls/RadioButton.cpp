#include "ui/controls/RadioButton.h"

#include "platform/dialogs/DialogControls.h"
#include "ui/controls/EditBoxOwner.h"

bool CRadioButton::OnReflectedCommand(WORD code) {
  if (code == BN_CLICKED && ownerBar_) ownerBar_->OnRadioClick(this);
  // The click goes on to the bar as a command, as before.
  return false;
}
