/*
 * Runs the actions of one command as a single undoable step. Add logs an action and appends it;
 * Redo walks the members forward and Undo walks them backward. Both walks hold the history lock,
 * skip members that fail the validity check and answer ACTION_DONE whatever the members return.
 */
#include "core/undo/ActionGroup.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"

namespace {

// The index of the "Action" trace tag.
int ActionTag() {
  // The tags are searched on the first call only; the result is kept, also when it is -1 for no
  // match.
  static const int tag = [] {
    for (int i = 0; i < kTraceTagCount; ++i) {
      const TraceTag* t = GetTraceTag(i);
      if (t && t->text && std::strcmp(t->text, "Action") == 0) return i;
    }
    return -1;
  }();
  return tag;
}

// Three spaces per level, so depth 2 gives six. A negative depth must give none, because cast to
// size_t it would become a huge length.
std::string Indent(const CAction* action) {
  int depth = action->GetDepth();
  return std::string(depth > 0 ? static_cast<std::size_t>(depth) * 3 : 0, ' ');
}

}  // namespace

CActionGroup::CActionGroup(const char* name, int line, const char* file, std::uint8_t kind)
    : CAction(name, line, file), m_kind(kind) {}

CActionGroup::~CActionGroup() {
  for (CAction* member : m_members) CAction::DeleteChecked(member);
  m_members.clear();
}

// A null action gets no log line but is still appended; the walks below skip it.
void CActionGroup::Add(CAction* action) {
  GetSessionHistoryLog().LogDo(action);
  m_members.push_back(action);
}

int CActionGroup::Undo() {
  TraceMsg("UNDO - enter");
  {
    // CActionHistory::Undo already holds this lock when it undoes a group, which works only
    // because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> lock(CActionHistory::GetLock());
    // Backward, since a later member may build on what an earlier one did.
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) {
      CAction* member = *it;
      if (!CAction::IsValid(member)) continue;  // null, freed or corrupt
      DebugTrace(ActionTag(), "UNDO: %sCActionGroup::Undo(%s)", Indent(member).c_str(),
                 member->GetName());
      GetSessionHistoryLog().LogUndo(member);
      member->Undo();
    }
  }
  TraceMsg("UNDO - exit");
  return ACTION_DONE;
}

bool CActionGroup::ChangesLayout() const {
  return std::any_of(m_members.begin(), m_members.end(), [](const CAction* member) {
    return CAction::IsValid(member) && member->ChangesLayout();
  });
}

int CActionGroup::Redo() {
  TraceMsg("REDO - enter");
  {
    std::lock_guard<std::recursive_mutex> lock(CActionHistory::GetLock());
    TraceMsg("-- Group redo start : %s --", GetName());
    for (CAction* member : m_members) {
      if (!CAction::IsValid(member)) continue;  // null, freed or corrupt
      DebugTrace(ActionTag(), "REDO: %sCActionGroup::Redo(%s : %s(%d))", Indent(member).c_str(),
                 member->GetName(), member->GetSourceFile(), member->GetSourceLine());
      member->Redo();
    }
    TraceMsg("-- Group redo stop : %s --", GetName());
  }
  TraceMsg("REDO - exit");
  return ACTION_DONE;
}
