// Functions of the core code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "core/crypt/FileCrypt.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/TimedTrace.h"
#include "core/undo/ActionHistory.h"

void CActivityLog::SetEntryObserver(EntryObserver observer) {
  std::lock_guard<std::mutex> entry(m_entryLock);
  m_observer = std::move(observer);
}

CAction* CActionHistory::GetStopAtAction() { return stopAt_; }

int CTimedTrace::GetDepth() { return depth_; }

bool CFileCrypt::IsQuiet() { return Quiet(); }
