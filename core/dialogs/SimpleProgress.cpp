#include "core/dialogs/SimpleProgress.h"

#include "core/dialogs/ProcessDialog.h"

CSimpleProgress::CSimpleProgress(HWND owner, const char* caption, const char* stage, int range)
    : range_(range), dialog_(CreateProcessDialog(owner, caption, stage, range)) {}

CSimpleProgress::~CSimpleProgress() { CloseProcessDialog(dialog_); }
