// Actions for the undo tests: each writes what it was asked to do into a
// journal and answers the result codes it was given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"

using Journal = std::vector<std::string>;

class JournalAction : public CAction {
 public:
  JournalAction(const char* name, Journal* journal, int undoResult = ACTION_DONE,
                int redoResult = ACTION_DONE, std::intptr_t undoInfo = 0)
      : CAction(name, 42, "JournalAction.cpp"),
        m_journal(journal),
        m_undoResult(undoResult),
        m_redoResult(redoResult),
        m_undoInfo(undoInfo) {}

  int Undo() override {
    m_journal->push_back(std::string("undo ") + GetName());
    return m_undoResult;
  }
  int Redo() override {
    m_journal->push_back(std::string("redo ") + GetName());
    return m_redoResult;
  }
  std::intptr_t GetUndoInfo() override { return m_undoInfo; }
  void OnAdded() override { ++addedCalls; }

  void SetUndoResult(int r) { m_undoResult = r; }

  int addedCalls = 0;

 private:
  Journal* m_journal;
  int m_undoResult;
  int m_redoResult;
  std::intptr_t m_undoInfo;
};

// Adds a top-level action outside any group.
inline JournalAction* AddJournalAction(const char* name, Journal* journal,
                                       int undoResult = ACTION_DONE, int redoResult = ACTION_DONE,
                                       std::intptr_t undoInfo = 0) {
  auto* action = new JournalAction(name, journal, undoResult, redoResult, undoInfo);
  AddAction(action, 7, "test.cpp");
  return action;
}

// Closes every group a failed test left open, so that the next test starts
// with none.
inline void CloseAllActionGroups() {
  while (IsActionGroupOpen()) StopActionGroup(0, nullptr, true);
}
