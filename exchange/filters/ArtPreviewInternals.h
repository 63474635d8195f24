#pragma once
// The state of ArtPreview.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "exchange/filters/ArtPreview.h"
#include "platform/windows/WinTypes.h"
#include "render/DIBRenderSurface.h"

class CGraphic;

namespace art_preview_internals {

// The one preview of the picture import's dialog.
struct PreviewState {
  CGraphic* graphic = nullptr;
  LPARAM background = -1;
  bool cropAllowed = false;
  float worldWidth = 0, worldHeight = 0;
  ArtPreviewImage image;
  POINT dragStart{0, 0};
  RECT selection{0, 0, 0, 0};
  bool dragging = false;
  RECT created{0, 0, 0, 0};
  // The last painted client area, which the box is drawn over.
  CDIBRenderSurface copy;
  // The drawn image, kept while graphic and size stay, so that a repaint
  // does not draw the graphic again.
  CDIBRenderSurface drawn;
  bool drawnValid = false;
};

PreviewState& State();

}  // namespace art_preview_internals
