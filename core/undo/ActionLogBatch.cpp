/*
 * Shares one open log among the nested batches of a thread: the outermost batch owns it, and inner
 * ones find the pointer set and leave it alone.
 */
#include "core/undo/ActionLogBatch.h"

#include "core/logs/LogFile.h"

namespace {

thread_local CLogFile* t_batchLog = nullptr;

}  // namespace

CActionLogBatch::CActionLogBatch() {
  if (t_batchLog) return;
  log_ = std::make_unique<CLogFile>(kAddActionLogName, "at", false, false);
  t_batchLog = log_.get();
}

CActionLogBatch::~CActionLogBatch() {
  if (log_) t_batchLog = nullptr;
}

CLogFile* CActionLogBatch::Current() { return t_batchLog; }
