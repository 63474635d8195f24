#include "ui/options/PrefPropSheet.h"

#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"

CPrefPropSheet::CPrefPropSheet(const char* caption, HWND parent, int startPage)
    : CPropertySheet(caption, parent, startPage), lastActive_(startPage) {
  SaveSettings();
  GetGlobals();
}

void CPrefPropSheet::OnCreated() { CurrentDialogWindow = GetSafeHwnd(); }

void CPrefPropSheet::OnDestroying() {
  if (CurrentDialogWindow == GetSafeHwnd()) CurrentDialogWindow = nullptr;
  lastActive_ = GetActiveIndex();
}
