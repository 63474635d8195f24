#include "graphics/actions/SafeSaveStateToAS.h"

#include <exception>

#include "core/logs/Trace.h"
#include "graphics/base/BaseGraphic.h"

void SafeSaveStateToAS(CBaseGraphic* graphic) {
  if (!graphic) return;
  // The crash store must never break the edit that asked for it: a save
  // that fails is traced and the command goes on.
  try {
    graphic->v_SaveStateToAS();
  } catch (const std::exception& e) {
    TraceMsg("SafeSaveStateToAS(%s): %s", graphic->Name, e.what());
  }
}
