#include "core/LogMessageBox.h"

#include "core/Trace.h"

void ShowLogWarning(const char* text) { TraceMsgUngated("%s", text); }
