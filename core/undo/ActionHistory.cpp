#include "core/undo/ActionHistory.h"

#include <algorithm>

#include "services/resources/ResourceStrings.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/Action.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoHooks.h"

namespace {
CActionHistory* g_current = nullptr;
constexpr unsigned kIdCantUndo = 50198;
constexpr unsigned kIdCantRedo = 50199;
constexpr unsigned kIdUndo = 50200;
constexpr unsigned kIdRedo = 50201;
}  // namespace

CAction* CActionHistory::stopAt_ = nullptr;

CActionHistory::CActionHistory() {
  g_current = this;
  if (IsHistoryLoggingOn()) GetSessionHistoryLog().OpenSessionLog();
}

CActionHistory::~CActionHistory() {
  Clear();
  if (g_current == this) g_current = nullptr;
}

CActionHistory* CActionHistory::GetCurrent() { return g_current; }

std::recursive_mutex& CActionHistory::GetLock() {
  static std::recursive_mutex lock;
  return lock;
}

void CActionHistory::SetStopAtAction(CAction* action) { stopAt_ = action; }

namespace {

// Undo and redo under way (they may nest through an action that undoes
// another history).
int g_undoRedoDepth = 0;

struct UndoRedoScope {
  UndoRedoScope() { ++g_undoRedoDepth; }
  ~UndoRedoScope() { --g_undoRedoDepth; }
  UndoRedoScope(const UndoRedoScope&) = delete;
  UndoRedoScope& operator=(const UndoRedoScope&) = delete;
};

}  // namespace

bool CActionHistory::IsUndoRedoInProgress() { return g_undoRedoDepth > 0; }

int CActionHistory::Undo(std::intptr_t* info) {
  TraceMsg("  ** UNDO **");
  std::lock_guard<std::recursive_mutex> lock(GetLock());
  TraceMsg("Undo: BUCS lock obtained");
  UndoRedoScope running;
  int result = 0;
  while (m_position > 0) {
    CAction* action = m_actions[m_position - 1];
    if (stopAt_ && action == stopAt_) {
      stopAt_ = nullptr;
      return ACTION_DONE;
    }
    --m_position;
    // A null entry, or one whose object is gone, ends the walk.
    if (!CAction::IsValid(action)) break;
    if (info) *info = action->GetUndoInfo();
    TraceMsg("CActionHistory::Undo(%s : %s(%d))", action->GetName(), action->GetSourceFile(),
             action->GetSourceLine());
    GetSessionHistoryLog().LogUndo(action);
    result = action->Undo();
    if (result == ACTION_REFUSED) {
      ++m_position;
      stopAt_ = nullptr;
      break;
    }
    // The history keeps the done flag itself, so that a later step purges
    // exactly the undone actions whether or not a history list is shown.
    action->SetDone(false);
    if (const auto& undone = GetUndoHooks().onActionUndone) undone(action);
    if (!stopAt_) break;
  }
  return result;
}

int CActionHistory::Redo() {
  TraceMsg("  ** REDO **");
  std::lock_guard<std::recursive_mutex> lock(GetLock());
  UndoRedoScope running;
  int result = 0;
  while (m_position < static_cast<int>(m_actions.size())) {
    CAction* action = m_actions[m_position++];
    if (!CAction::IsValid(action)) break;
    TraceMsg("CActionHistory::Redo(%s : %s(%d))", action->GetName(), action->GetSourceFile(),
             action->GetSourceLine());
    GetSessionHistoryLog().LogRedo(action);
    result = action->Redo();
    action->SetDone(true);
    if (const auto& redone = GetUndoHooks().onActionRedone) redone(action);
    if (!stopAt_) return result;
    if (action == stopAt_) {
      stopAt_ = nullptr;
      return ACTION_DONE;
    }
  }
  return result;
}

void CActionHistory::Clear() {
  TraceMsgUngated("[@Quit] CActionHistory::Clear: Enter");
  LogHistoryText("CActionHistory::Clear: Enter");
  for (CAction* action : m_actions) {
    if (!CAction::IsReadable(action)) {
      TraceMsgUngated("[@Quit] CActionHistory::Clear: SKIPPING delete of corrupt action!");
      LogHistoryText("** Not deleting corrupt action object");
    } else if (action->GetMagic() != ACTION_MAGIC) {
      LogHistoryText("NOT deleting corrupt action");
      TraceMsgUngated(
          "[@Quit] CActionHistory::Clear: SKIPPING delete of corrupt action! (magic check failed)");
    } else {
      LogHistoryText(FormatTemp("Deleting valid action: '%s'", action->GetName()));
      TraceMsgUngated("[@Quit] CActionHistory::Clear: Deleting action '%s'", action->GetName());
      CAction::DeleteChecked(action);
    }
  }
  m_actions.clear();
  m_position = 0;
  m_savedPosition = 0;
  if (const auto& reset = GetUndoHooks().resetHistoryList) reset();
  LogHistoryText(FormatTemp("%d actions in undo stack", GetSize()));
  LogHistoryText("CActionHistory::Clear: Exit");
  TraceMsgUngated("[@Quit] CActionHistory::Clear: Exit");
}

CAction* CActionHistory::GetCurrentAction() const {
  return m_position > 0 ? m_actions[m_position - 1] : nullptr;
}

CAction* CActionHistory::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? m_actions[index] : nullptr;
}

void CActionHistory::MarkSaved() {
  for (CAction* action : m_actions)
    if (CAction::IsValid(action)) action->SetSaved(false);
  m_savedPosition = m_position;
  if (CAction* current = GetCurrentAction(); CAction::IsValid(current)) current->SetSaved(true);
  if (const auto& redraw = GetUndoHooks().redrawHistoryList) redraw();
}

bool CActionHistory::IsAtSavedAction() const {
  if (m_savedPosition < 0) return false;
  // Steps that only changed the selection leave the layout as saved.
  const int from = std::min(m_position, m_savedPosition);
  const int to = std::max(m_position, m_savedPosition);
  for (int i = from; i < to && i < GetSize(); ++i)
    if (!CAction::IsValid(m_actions[i]) || m_actions[i]->ChangesLayout()) return false;
  return true;
}

bool CActionHistory::IsAtOrBeforeSaved(const CAction* action) const {
  int index = IndexOf(action);
  return index >= 0 && index < m_savedPosition;
}

int CActionHistory::IndexOf(const CAction* action) const {
  auto it = std::find(m_actions.begin(), m_actions.end(), action);
  return it == m_actions.end() ? -1 : static_cast<int>(it - m_actions.begin());
}

void CActionHistory::Push(CAction* action) {
  GetSessionHistoryLog().LogDo(action);
  m_actions.push_back(action);
  ++m_position;
}

void CActionHistory::PurgeDiscarded() {
  // Undone actions go, and so do entries whose object is gone; only valid
  // actions are deleted.
  // The saved position moves down with every entry removed before it; when
  // an undone action within it goes, the saved state is gone for good.
  int index = 0;
  int savedPosition = m_savedPosition;
  auto discarded = [&](CAction* action) {
    const int at = index++;
    bool remove = !CAction::IsReadable(action);
    if (!remove && !action->IsDone()) {
      // An undone selection change within the saved part leaves the saved
      // state in the history: the layout before and after it is the same.
      if (at < m_savedPosition && action->ChangesLayout()) savedPosition = -1;
      CAction::DeleteChecked(action);
      remove = true;
    }
    if (remove && at < m_savedPosition && savedPosition > 0) --savedPosition;
    return remove;
  };
  m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(), discarded), m_actions.end());
  m_savedPosition = savedPosition;
}

void CActionHistory::SyncPosition() { m_position = GetSize(); }
