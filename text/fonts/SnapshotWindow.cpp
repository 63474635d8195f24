/*
 * Turns a layout rectangle into the device mapping used for drawing, widening the world on one
 * axis where the proportions differ.
 */
#include "text/fonts/SnapshotWindow.h"

#include <algorithm>

void CSnapshotWindow::Show(HDC dc, const FRECT& shown, int width, int height) {
  // The floor keeps unit above zero for an empty rectangle.
  const float w = std::max(shown.Width(), 1e-3f);
  const float h = std::max(shown.Height(), 1e-3f);
  // Units per pixel: the larger of the two, so the whole rectangle fits.
  const float unit = std::max(w / static_cast<float>(width), h / static_cast<float>(height));
  const float worldWidth = unit * static_cast<float>(width);
  const float worldHeight = unit * static_cast<float>(height);
  // A 10 x 5 rectangle on 100 x 100 pixels gets a 10 x 10 world, starting 2.5 below its bottom.
  const float left = shown.left - (worldWidth - w) / 2;
  const float bottom = shown.bottom - (worldHeight - h) / 2;
  REALWNDSETUP setup;
  setup.dc = dc;
  setup.world.InitLBRT(left, bottom, left + worldWidth, bottom + worldHeight);
  setup.device = RECT{0, 0, width, height};
  window_.Setup(setup);
}
