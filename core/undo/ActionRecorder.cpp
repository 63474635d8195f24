/*
 * Passes actions to AddAction through one shared recorder, counting each after the call.
 */
#include "core/undo/ActionRecorder.h"

#include "core/undo/UndoGroups.h"

CActionRecorder& CActionRecorder::Global() {
  static CActionRecorder recorder;
  return recorder;
}

void CActionRecorder::Add(CAction* action) {
  AddAction(action, 0, nullptr);
  ++m_count;
}
