#include "core/undo/ActionGroupScope.h"

#include "core/undo/UndoGroups.h"

CActionGroupScope::CActionGroupScope(const char* name, int line, const char* file)
    : m_line(line), m_file(file) {
  StartActionGroup(name, line, file);
}

CActionGroupScope::~CActionGroupScope() {
  // What the command did before it ended stays one step that can be undone.
  if (m_open) StopActionGroup(m_line, m_file, m_force);
}

bool CActionGroupScope::Stop(int line, const char* file, bool force) {
  if (!m_open) return IsActionGroupOpen();
  m_open = false;
  return StopActionGroup(line, file, force && m_force);
}
