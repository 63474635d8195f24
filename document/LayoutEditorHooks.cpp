/*
 * Holds the single hook table, made on the first call.
 */
#include "document/LayoutEditorHooks.h"

LayoutEditorHooks& GetLayoutEditorHooks() {
  static LayoutEditorHooks hooks;
  return hooks;
}
