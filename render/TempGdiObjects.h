// A pen or solid brush selected into a device context for one figure:
// made and selected at construction, the previous object selected again
// and the new one deleted at destruction. CTempPen makes nothing for the
// colour CLR_INVALID (the current pen stays).
#pragma once

#include "platform/gdi/Gdi.h"

class CTempPen {
 public:
  CTempPen(HDC dc, COLORREF colour, int style, int width) : dc_(dc) {
    if (colour == CLR_INVALID) return;
    pen_ = CreatePen(style, width, colour);
    old_ = SelectObject(dc, pen_);
  }
  ~CTempPen() {
    if (!pen_) return;
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  CTempPen(const CTempPen&) = delete;
  CTempPen& operator=(const CTempPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class CTempBrush {
 public:
  CTempBrush(HDC dc, COLORREF colour) : dc_(dc), brush_(CreateSolidBrush(colour)) {
    old_ = SelectObject(dc, brush_);
  }
  ~CTempBrush() {
    SelectObject(dc_, old_);
    DeleteObject(brush_);
  }
  CTempBrush(const CTempBrush&) = delete;
  CTempBrush& operator=(const CTempBrush&) = delete;
  // The brush, for the fills that take it by handle.
  HBRUSH Get() const { return brush_; }

 private:
  HDC dc_;
  HBRUSH brush_;
  HGDIOBJ old_;
};
