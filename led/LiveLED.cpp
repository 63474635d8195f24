/*
 * Copies the source's vectors, if it has them, and its placement into the preview, then flags it
 * for regeneration; passing one graphic as both does nothing.
 */
#include "led/LiveLED.h"

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

void UpdateLiveLED(CGraphic& preview, CGraphic& source, DWORD options) {
  (void)options;
  if (&preview == &source) return;
  if (source.Vecs) preview.SetVectors(source.Vecs, false, true, false);
  preview.Org = source.Org;
  preview.scale = source.scale;
  preview.Rotation = source.Rotation;
  preview.Actual = source.Actual;
  preview.FlagRegen(0, 0, 0, 0);
}
