// A caption button of a sizing control bar: an 11 x 11 square at an origin
// in the bar window's coordinates, pushed while the mouse button is down on
// it and raised while the cursor rests on it. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// The non-client hit codes the sizing bars and their popups answer (next to
// HTNOWHERE and HTCLIENT): the sizing edges and the caption buttons.
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTOBJECT = 19;
constexpr LRESULT HTCLOSE = 20;

struct CSCBButton {
  static constexpr int kSize = 11;
  bool pushed = false;
  bool raised = false;
  POINT origin{0, 0};

  RECT GetRect() const { return RECT{origin.x, origin.y, origin.x + kSize, origin.y + kSize}; }
  bool Contains(POINT p) const {
    return p.x >= origin.x && p.x < origin.x + kSize && p.y >= origin.y && p.y < origin.y + kSize;
  }
  // Draws the square: sunken when pushed, raised when hot, with the glyph
  // (kGlyphClose, kGlyphPin) in the button-text colour.
  enum Glyph { kGlyphClose, kGlyphPin };
  void Paint(HDC dc, Glyph glyph) const;
};
