// The run-number labels the layout editor draws next to each summary run.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CRealWnd;

struct LEDRunLabel {
  float x = 0;  // layout units
  float y = 0;
  // The same point in the graphic's own units; 1e7 without a graphic.
  float localX = 1e7f;
  float localY = 1e7f;
  int RowNumber = 0;  // the 1-based summary run number
  int Second = 0;
  CGraphic* Graphic = nullptr;

  // Draws the row number centred on the label's device point (the
  // graphic's mapping of its local position when it has both, else the
  // window's mapping of the layout position), moved down by dy pixels, on
  // an opaque background; answers the rectangle covered.
  RECT Draw(HDC dc, const CRealWnd& window, int dy = 0) const;
};

class CLEDRunLabels {
 public:
  void Clear() { labels_.clear(); }
  void Reserve(std::size_t count) { labels_.reserve(count); }
  void Add(const LEDRunLabel& label) { labels_.push_back(label); }
  int GetCount() const { return static_cast<int>(labels_.size()); }
  const LEDRunLabel& GetAt(int index) const { return labels_[static_cast<std::size_t>(index)]; }

  // Every label in a font of the height (pixels), white behind black
  // text, each centred half the height below its point; the rectangles
  // drawn are kept for Invalidate. Answers the number drawn.
  int DrawAll(HDC dc, const CRealWnd& window, int fontHeight);
  // The window rectangle the labels covered when last drawn, invalidated
  // (nothing while the list is empty or was never drawn).
  void Invalidate();
  const RECT& GetDrawnRect() const { return drawn_; }

 private:
  std::vector<LEDRunLabel> labels_;
  RECT drawn_{0, 0, 0, 0};
  HWND drawnWindow_ = nullptr;
};

// The labels of the open layout.
CLEDRunLabels& GetLEDRunLabels();
