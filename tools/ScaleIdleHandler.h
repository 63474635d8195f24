// CScaleIdleHandler: the deferred redraw of a scale step. With Ctrl held or
// in free mode the scaler does not redraw on every mouse move; it arms the
// handler, and the next idle pass redraws the current scaler's graphic.
#pragma once

#include "services/IdleHandler.h"

class CScaleIdleHandler : public CIdleHandler {
 public:
  // Runs the current scaler's idle update, when there is one; nothing is
  // left to do afterwards.
  bool OnIdle() override;
};

// Creates the handler and appends it to the program's idle handler set on
// the first call; later calls do nothing.
void RegisterScaleIdleHandler();
// Arms the handler for the next idle pass.
void TriggerScaleIdleUpdate();
