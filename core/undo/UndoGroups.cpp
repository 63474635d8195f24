#include "core/undo/UndoGroups.h"

#include <mutex>
#include <vector>

#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionLogBatch.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoHooks.h"

namespace {
// The open groups, innermost last; they belong to this stack until closed.
std::vector<CActionGroup*> g_openGroups;
int g_batchNesting = 0;

constexpr int kAddActionLine = 1148;
}  // namespace

void StartActionGroup(const char* name, int line, const char* file) {
  ++g_batchNesting;
  g_openGroups.push_back(new CActionGroup(name, line, file, 0));
}

bool StopActionGroup(int line, const char* file, bool force) {
  CHistoryLog& log = GetSessionHistoryLog();
  if (log.IsOpen()) {
    const char* name = g_openGroups.empty() ? "<null>" : g_openGroups.back()->GetName();
    log.LogDoText(FormatTemp("StopActionGroup(%s) (%d, %s)", name, line, file ? file : ""));
  }
  bool stillOpen = CloseActionGroup(line, file, force);
  EndBatchUpdate();
  return stillOpen;
}

bool CloseActionGroup(int line, const char* file, bool force) {
  if (g_openGroups.empty()) return false;
  CActionGroup* group = g_openGroups.back();
  g_openGroups.pop_back();
  if (force || !group->GetMembers().empty())
    AddAction(group, line, file);
  else
    CAction::DeleteChecked(group);
  return !g_openGroups.empty();
}

bool DiscardActionGroup(int line, const char* file) {
  if (g_openGroups.empty()) return false;
  CHistoryLog& log = GetSessionHistoryLog();
  if (log.IsOpen())
    log.LogDoText(FormatTemp("DiscardActionGroup(%s) (%d, %s)", g_openGroups.back()->GetName(),
                             line, file ? file : ""));
  CActionGroup* group = g_openGroups.back();
  g_openGroups.pop_back();
  group->Undo();
  CAction::DeleteChecked(group);
  EndBatchUpdate();
  return true;
}

bool IsActionGroupOpen() { return !g_openGroups.empty(); }

CActionGroup* GetOpenGroup() { return g_openGroups.empty() ? nullptr : g_openGroups.back(); }

int GetOpenGroupCount() { return static_cast<int>(g_openGroups.size()); }

void AddAction(CAction* action, int line, const char* file) {
  CFunctionTimer timer("AddAction", action ? action->GetName() : "");
  if (!action) return;
  const char* logged = FormatTemp("AddAction(%s)", action->GetName());
  if (CLogFile* batch = CActionLogBatch::Current())
    batch->Write(logged);
  else
    AppendToLog(kAddActionLogName, logged, "at", false);

  const UndoHooks& hooks = GetUndoHooks();
  if (hooks.isHelperMode && hooks.isHelperMode()) {
    // Not recorded; nobody else owns it.
    CAction::DeleteChecked(action);
    return;
  }

  std::lock_guard<std::recursive_mutex> lock(CActionHistory::GetLock());
  CActivityLog& activity = CActivityLog::Global();
  if (activity.IsEnabled()) activity.AddEntry(22, "AddAction", kAddActionLine, action->GetName());

  action->SetDepth(static_cast<int>(g_openGroups.size()));
  if (!g_openGroups.empty()) {
    g_openGroups.back()->Add(action);
  } else {
    CActionHistory* history = CActionHistory::GetCurrent();
    if (!history) {
      // No editor to undo it in.
      CAction::DeleteChecked(action);
      return;
    }
    action->SetAddedAt(line, file);
    history->Push(action);
    if (hooks.refreshHistoryList) hooks.refreshHistoryList();
    history->PurgeDiscarded();
    history->SyncPosition();
  }
  action->OnAdded();
}

namespace {
void RefreshActiveStoreAfterBatch();
}  // namespace

void BeginBatchUpdate() { ++g_batchNesting; }

void EndBatchUpdate() {
  if (--g_batchNesting > 0) return;
  g_batchNesting = 0;
  RefreshActiveStoreAfterBatch();
}

int GetBatchNestingCount() { return g_batchNesting; }

namespace {
int g_stateSavePause = 0;

// At the end of a batch: the layout's active store brought up to date
// when an editor exists and the layout is small enough.
void RefreshActiveStoreAfterBatch() {
  const UndoHooks& hooks = GetUndoHooks();
  if (hooks.storeLayoutToActiveStore && hooks.layoutGraphicCount &&
      hooks.layoutGraphicCount() < kMaxGraphicsForActiveStore)
    hooks.storeLayoutToActiveStore(false);
}
}  // namespace

void BeginStateSavePause() { ++g_stateSavePause; }

void EndStateSavePause() {
  if (--g_stateSavePause > 0) return;
  g_stateSavePause = 0;
  RefreshActiveStoreAfterBatch();
}

int GetStateSavePauseCount() { return g_stateSavePause; }
