// The undo step of one placed module moved to another position: the
// position before (given) and after (the module's when the step is made)
// and the module's place in the graphic's runs (run index, module index),
// so that it survives the runs being replaced by equal copies. A place
// that names no module changes nothing; the graphic is regenerated either
// way. The maker moves the module, makes the step and hands it to
// AddAction itself. User-interface thread only.
#pragma once

#include "core/undo/Action.h"
#include "geometry/fpoint.h"
#include "led/runs/LEDModulePosition.h"

class CGraphic;
class CLEDModule;

class CMoveLEDModuleAction : public CAction {
 public:
  // Named with the translated text ("Move LED Module").
  CMoveLEDModuleAction(CGraphic* graphic, int runIndex, int moduleIndex, const CLEDModule& module,
                       float oldX, float oldY, const char* name);
  // Both answer 1 (done).
  int Redo() override;
  int Undo() override;

  LEDModulePosition GetWhere() const { return where_; }
  FPOINT GetOldPos() const { return oldPos_; }
  FPOINT GetNewPos() const { return newPos_; }

 private:
  void Apply(const FPOINT& position);

  FPOINT oldPos_;
  FPOINT newPos_;
  LEDModulePosition where_;
  CGraphic* graphic_;
};
