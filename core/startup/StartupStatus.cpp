/*
 * Logs each status text, a null one as empty, then calls the installed step, if any.
 */
#include "core/startup/StartupStatus.h"

#include "core/files/DataFiles.h"

namespace {

StartupStatusStep g_step = nullptr;

}  // namespace

void ShowStartupStatus(const char* text) {
  WriteStartupLog(text ? text : "", 0);
  if (g_step) g_step();
}

void SetStartupStatusStep(StartupStatusStep step) { g_step = step; }
