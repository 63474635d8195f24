// A stack object that brackets an operation in the activity log: an enter
// entry (kind 23) when it is made and a leave entry (kind 24) when it goes,
// also when an exception leaves the scope. The operation's name is kept to
// 99 characters in both. Nothing is written while the log is disabled.
#pragma once

#include "core/logs/ActivityLog.h"

class CActivityLogScope {
 public:
  static constexpr int kEnter = 23;
  static constexpr int kLeave = 24;
  static constexpr int kNameSize = 100;

  CActivityLogScope(const char* name, const char* detailText,
                    CActivityLog& log = CActivityLog::Global());
  ~CActivityLogScope();
  CActivityLogScope(const CActivityLogScope&) = delete;
  CActivityLogScope& operator=(const CActivityLogScope&) = delete;

  const char* GetName() const { return name_; }

 private:
  CActivityLog& log_;
  char name_[kNameSize] = {};
};
