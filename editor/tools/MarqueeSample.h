// CMarqueeSample: one letter boxed on a photographed sign by the Font
// Divinor's sampling tool (FDMarqueTool.h): its box in layout units and in
// the image's pixels, the character typed for it and its own copy of the
// image graphic. Owned by its tool. User-interface thread only.
#pragma once

#include <memory>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CMarqueeSample {
 public:
  CMarqueeSample();
  ~CMarqueeSample();
  CMarqueeSample(const CMarqueeSample&) = delete;
  CMarqueeSample& operator=(const CMarqueeSample&) = delete;

  // Copies the image into the letter graphic and fits the pixel box
  // (left, top, right, bottom, rows top-down, right and bottom exclusive)
  // to the ink (black pixels) inside it, grown by one pixel where the
  // image allows so that a box cutting through a letter keeps its edge
  // where the letter goes on; the box in layout units follows. False
  // without an image bitmap.
  bool Isolate(CGraphic& image);

  // 0 idle, 1 dragging a corner, 2 moving the box, 3 drawing a new box.
  int dragState = 0;
  float* dragX = nullptr;
  float* dragY = nullptr;
  FRECT saved;
  FPOINT anchor{0, 0};
  FRECT box;
  RECT pixels{0, 0, 0, 0};
  // The character typed for the sample; 0 = none yet.
  int character = 0;
  bool selected = false;
  std::unique_ptr<CGraphic> letter;
};
