#include "led/freehand/FreehandLogs.h"

#include <cstring>

#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"

namespace {

struct FreehandLog {
  const char* name;
  bool diagnostic;  // written only in the diagnostic mode
  bool banner;      // feature logs: the start banner before the line
};

// The logs of the tool's set-up; feature logs are appended to on every use.
constexpr FreehandLog kFreehandLogs[] = {
    {"rudevuved-init.log", false, false},
    {"init-radar-proc.log", false, true},
    {"poly-radar-project.log", false, true},
    {"create-parallel-guide-paths.log", false, false},
    {"Radar.log", true, false},
    {"pf-spacing.log", true, false},
    {"pop-essentials.log", true, false},
    {"pc.log", false, false},
    {"pop-spacing.log", false, false},
    {"run-density.log", true, false},
    {"unreachable.log", true, false},
    {"modspacing.log", true, false},
    {"slp.log", true, false},
    {"pop.log", true, false},
    {"NGPlace.log", true, false},
    {"slp-vector-center.log", true, false},
};

}  // namespace

bool WriteFreehandLog(const char* name, const char* text) {
  if (!name || !text) return false;
  for (const FreehandLog& log : kFreehandLogs) {
    if (std::strcmp(log.name, name) != 0) continue;
    if (log.diagnostic)
      WriteDeveloperLog(log.name, text, "at", false);
    else
      AppendToLog(log.name, text, "at", log.banner);
    return true;
  }
  return false;
}
