// CDimensionIdleHandler: the deferred repaint of the dimension tool. Each
// drag step marks it pending; the next idle pass redraws the running
// dimension tool's area once. The tool owns it and takes it out of the
// program's idle handler set before it goes, so a pending repaint never
// reaches a tool that has ended.
#pragma once

#include "services/IdleHandler.h"

class CDimensionIdleHandler : public CIdleHandler {
 public:
  // Redraws the running tool's area ("Dim update"), when there is one;
  // nothing is left to do afterwards.
  bool OnIdle() override;
};
