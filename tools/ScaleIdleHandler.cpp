/*
 * Registration makes the single handler, a trigger adds it to the idle set, and the idle pass
 * serves whichever scaler is current by then.
 */
#include "tools/ScaleIdleHandler.h"

#include "core/logs/Trace.h"
#include "services/IdleHandlerSet.h"
#include "tools/Scaler.h"

namespace {
CScaleIdleHandler* g_handler = nullptr;
}  // namespace

bool CScaleIdleHandler::OnIdle() {
  if (SCALER* scaler = SCALER::Current()) scaler->IdleUpdate();
  return false;
}

void RegisterScaleIdleHandler() {
  static CScaleIdleHandler handler;
  g_handler = &handler;
  // The set ignores a second append.
  CIdleHandlerSet::Get().Append(g_handler);
}

void TriggerScaleIdleUpdate() {
  TraceMsg("Triggering scaler for idle update");
  // Before registration the pointer is null and a trigger only traces.
  if (g_handler) CIdleHandlerSet::Get().Add(g_handler);
}

