// The undo marker of a change of the freehand tool's current run and
// module: it keeps them by index (the run's among the letter's runs, the
// module's on that run, -1 for none), which survives runs replaced by
// equal copies. Undo makes them current again; redo does nothing. Added to
// the history when constructed.
#pragma once

#include <cstdint>

#include "core/undo/Action.h"

class CRudevUvedTool;

class CSetSelectedModuleAction : public CAction {
 public:
  CSetSelectedModuleAction(const char* name, CRudevUvedTool* tool);
  int Undo() override;
  int Redo() override { return ACTION_DONE; }

  std::int32_t GetRunIndex() const { return runIndex_; }
  std::int32_t GetModuleIndex() const { return moduleIndex_; }

 private:
  CRudevUvedTool* tool_;
  std::int32_t runIndex_ = -1;
  std::int32_t moduleIndex_ = -1;
};
