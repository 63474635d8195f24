/*
 * Holds the single UndoHooks object, made on the first call.
 */
#include "core/UndoHooks.h"

UndoHooks& GetUndoHooks() {
  static UndoHooks hooks;
  return hooks;
}
