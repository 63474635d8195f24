/*
 * Hands every caller the same hooks object, built on first call.
 */
#include "editor/LayoutEditorHooks.h"

LayoutEditorHooks& GetLayoutEditorHooks() {
  static LayoutEditorHooks hooks;
  return hooks;
}
