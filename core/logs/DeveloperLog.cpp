#include "core/logs/DeveloperLog.h"

#include "core/logs/LogFile.h"
#include "core/DeveloperMode.h"

void WriteDeveloperLog(const char* fileName, const char* text, const char* mode, bool flag) {
  if (!IsDeveloperMode() || !fileName || !text) return;
  AppendToLog(fileName, text, mode ? mode : "at", flag);
}
