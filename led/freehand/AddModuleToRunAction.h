// The undo action of one module appended to the end of a run (the freehand
// placement). It keeps the run by its index among the graphic's runs and a
// copy of the module, so it still finds its run after the run objects were
// replaced by equal copies. Undo removes the run's last module, redo appends
// the copy again (to a new run at the same index when the emptied run was
// dropped since); then the graphic's LED data are regenerated, unless
// modules are drawn on demand or the redo runs inside a bracket of a longer
// redo (the continued-redo counter of core/undo/UndoLoops.h).
#pragma once

#include <cstdint>

#include "core/undo/Action.h"
#include "led/modules/LEDModule.h"

class CGraphic;
class CLEDRun;

class CAddModuleToRunAction : public CAction {
 public:
  // Named "Append Module to Run"; the run index is -1 when the graphic's
  // runs do not hold the run.
  CAddModuleToRunAction(CGraphic* graphic, const CLEDRun* run, const CLEDModule& module);
  // Records the action (the caller has appended the module already).
  void Commit() override;
  int Redo() override;
  int Undo() override;

  std::int32_t GetRunIndex() const { return runIndex_; }

 private:
  CLEDRun* FindRun() const;
  void Regenerate();

  CGraphic* graphic_;
  std::int32_t runIndex_;
  CLEDModule module_;
};
