// The undo step of one placed module whose record was changed in place
// (moved, broken off its run, given other values): the record before and
// after the change and the module's position in the graphic's runs (run
// index, module index), not its address, so that the step still finds its
// module after the runs were replaced by equal copies. A position that
// names no module (kModuleNotFound, or one the runs no longer have)
// changes nothing; the graphic is regenerated either way.
//
// The maker changes the module, makes the step with the record it kept
// and hands it to AddAction itself (the base Commit does nothing).
// User-interface thread only.
#pragma once

#include "core/undo/Action.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDModulePosition.h"

class CGraphic;

class CModifyLEDModuleAction : public CAction {
 public:
  // Named with the translated text ("Move LED Module", "Break Module",
  // "Break Run").
  CModifyLEDModuleAction(CGraphic* graphic, int runIndex, int moduleIndex, const CLEDModule& after,
                         const CLEDModule& before, const char* name);
  // Both answer 1 (done).
  int Redo() override;
  int Undo() override;

  LEDModulePosition GetWhere() const { return where_; }

 private:
  void Apply(const CLEDModule& record);

  CLEDModule before_;
  CLEDModule after_;
  LEDModulePosition where_;
  CGraphic* graphic_;
};
