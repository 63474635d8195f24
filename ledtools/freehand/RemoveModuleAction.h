// The undo action "Remove Module" of one module taken out of a run by the
// freehand tool: the run kept by its index among the graphic's runs, the
// module's index on it and a copy of the module. Undo puts the copy back at
// that index (when the run still exists), redo takes the module at that
// index out again; the editor repaints after both. Added to the history
// when constructed, so the caller constructs it before the removal.
#pragma once

#include <cstdint>

#include "core/undo/Action.h"
#include "led/modules/LEDModule.h"

class CGraphic;
class CLEDRun;
class CRudevUvedTool;

class CRemoveModuleAction : public CAction {
 public:
  CRemoveModuleAction(CGraphic* graphic, CRudevUvedTool* tool, const CLEDRun* run,
                      int moduleIndex);
  int Undo() override;
  int Redo() override;

 private:
  CLEDRun* FindRun() const;
  void Repaint();

  CGraphic* graphic_;
  CRudevUvedTool* tool_;
  std::int32_t runIndex_ = -1;
  std::int32_t moduleIndex_;
  CLEDModule module_;
};
