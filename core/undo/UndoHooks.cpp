#include "core/undo/UndoHooks.h"

UndoHooks& GetUndoHooks() {
  static UndoHooks hooks;
  return hooks;
}
