#include "core/logs/FuncTrace.h"

#include <cstdio>
#include <cstring>

#include "core/logs/ActivityLog.h"
#include "core/undo/HistoryLogging.h"

namespace {

void CopyCut(char (&to)[200], const char* from) {
  std::snprintf(to, sizeof to, "%s", from ? from : "");
}

}  // namespace

CFuncTrace::CFuncTrace(const char* name, const char* detail) {
  CopyCut(name_, name);
  CopyCut(detail_, detail);
  Write('>');
}

CFuncTrace::~CFuncTrace() { Write('<'); }

void CFuncTrace::Write(char mark) const {
  if (!CActivityLog::Global().IsEnabled() && !IsHistoryLoggingOn()) return;
  char line[420];
  if (detail_[0])
    std::snprintf(line, sizeof line, "%c %s (%s)", mark, name_, detail_);
  else
    std::snprintf(line, sizeof line, "%c %s", mark, name_);
  LogHistoryText(line);
}
