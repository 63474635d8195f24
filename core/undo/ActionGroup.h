// The actions of one command, undone and redone as one step. The group owns
// its members.
#pragma once

#include <cstdint>
#include <vector>

#include "core/undo/Action.h"

class CActionGroup : public CAction {
 public:
  CActionGroup(const char* name, int line, const char* file, std::uint8_t kind = 0);
  // Deletes every member that is still a valid action.
  ~CActionGroup() override;

  // Writes a done line for the action to the session history log, then
  // appends it to the members.
  void Add(CAction* action);

  // Members from first to last; member results are not looked at.
  int Redo() override;
  // Members from last to first, each with an undo line in the session log.
  int Undo() override;
  // A step changes the layout when one of its members does.
  bool ChangesLayout() const override;

  std::uint8_t GetKind() const { return m_kind; }
  const std::vector<CAction*>& GetMembers() const { return m_members; }

 private:
  std::uint8_t m_kind;
  std::vector<CAction*> m_members;
};
