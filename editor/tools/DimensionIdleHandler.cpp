/*
 * Looks the running tool up at idle time, so no tool pointer is kept here.
 */
#include "editor/tools/DimensionIdleHandler.h"

#include "core/logs/Trace.h"
#include "editor/tools/DimensionEditTool.h"

bool CDimensionIdleHandler::OnIdle() {
  if (CDimensionEditTool* tool = CDimensionEditTool::GetCurrent()) {
    TraceMsg("Dim update");
    tool->IdleRedraw();
  }
  return false;
}
