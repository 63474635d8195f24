/*
 * Passes each progress call straight to the process dialog's functions, with the window handle
 * given at construction.
 */
#include "document/web/ProcessDialogProgress.h"

#include "core/dialogs/ProcessDialog.h"

void CProcessDialogProgress::SetRange(int total) { ProcessDialogSetRange(dialog_, total); }

void CProcessDialogProgress::SetPos(int position) { ProcessDialogSetPos(dialog_, position); }

bool CProcessDialogProgress::IsCancelled() { return ProcessDialogPump(dialog_); }
