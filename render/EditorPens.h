// The pens the editors and their modes share for feedback drawing: the XOR
// pen set (black, blue, red, red dotted and grey dotted), the grid pen, the
// nine wide highlight pens and a cache of solid pens by colour. The pens
// are made on first use and live for the program's run. User-interface
// thread only.
#pragma once

#include <map>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

enum EditorXorPen {
  kXorPenBlack = 0,
  kXorPenBlue = 1,  // 0x00FF0000
  kXorPenRed = 2,   // 0x000000FF
  kXorPenRedDotted = 3,
  kXorPenGreyDotted = 4,  // 0x00808080
  kXorPenCount = 5,
};

class CEditorPens {
 public:
  static constexpr int kWidePenCount = 9;

  static CEditorPens& Global();
  CEditorPens() = default;
  // The set is never destroyed: its pens live until the process ends.
  ~CEditorPens() = delete;
  CEditorPens(const CEditorPens&) = delete;
  CEditorPens& operator=(const CEditorPens&) = delete;

  // The XOR pen set, made with the outline width (1 until set).
  HPEN GetXorPen(int which);
  // The nine wide highlight pens of width w: solid red 0x0000FF, blue
  // 0xFF0000, red, dark red 0x0000DC, white and three black. Width 0 only
  // deletes the existing nine.
  void CreateWidePens(int width);
  int GetWidePenWidth() const { return wideWidth_; }
  // A solid 1-pixel pen of the colour, kept for later calls.
  HPEN GetColorPen(COLORREF colour);

 private:
  void DeleteWidePens();

  HPEN xor_[kXorPenCount] = {};
  int outlineWidth_ = 1;
  HPEN wide_[kWidePenCount] = {};
  int wideWidth_ = 0;
  std::map<COLORREF, HPEN> byColour_;
};
