/*
 * Holds one replaceable test; installing returns the former one, so a caller can restore it.
 */
#include "graphics/host/TextEditHook.h"

namespace {

TextEditTest g_test = nullptr;

}  // namespace

bool IsGraphicTextBeingEdited(const CBaseGraphic* graphic) { return g_test && g_test(graphic); }

TextEditTest SetTextEditTest(TextEditTest test) {
  const TextEditTest before = g_test;
  g_test = test;
  return before;
}
