#include "core/dialogs/ProcessDialog.h"
#include "document/web/ProcessDialogProgress.h"


void CProcessDialogProgress::SetRange(int total) { ProcessDialogSetRange(dialog_, total); }

void CProcessDialogProgress::SetPos(int position) { ProcessDialogSetPos(dialog_, position); }

bool CProcessDialogProgress::IsCancelled() { return ProcessDialogPump(dialog_); }
