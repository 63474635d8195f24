#include "core/logs/ActivityLogScope.h"

#include <cstring>

CActivityLogScope::CActivityLogScope(const char* name, const char* detailText, CActivityLog& log)
    : log_(log) {
  if (name) std::strncpy(name_, name, kNameSize - 1);
  if (log_.IsEnabled()) log_.AddEntry(kEnter, name_, 0, detailText);
}

CActivityLogScope::~CActivityLogScope() {
  if (log_.IsEnabled()) log_.AddEntry(kLeave, name_, 0, "");
}
