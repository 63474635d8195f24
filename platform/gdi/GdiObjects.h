// Pens, brushes, fonts, palettes and stock objects; selecting, deleting and
// querying drawing objects; the live object counts for leak reports.
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
// Cosmetic or geometric pen; styleCount/styles give PS_USERSTYLE dashes.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// Height < 0: character height; > 0: cell height; 0: the default size.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName);
HFONT CreateFontIndirect(const LOGFONT* font);
HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT RealizePalette(HDC hdc);

HGDIOBJ GetStockObject(int index);
// Returns the object replaced; for a region, the region's complexity.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Refuses (FALSE) objects currently selected into a device context; stock
// objects are left alone and report success.
BOOL DeleteObject(HGDIOBJ object);
// Fills LOGPEN/EXTLOGPEN, LOGBRUSH, LOGFONT, BITMAP/DIBSECTION; with a null
// buffer returns the size needed.
int GetObject(HGDIOBJ object, int size, void* buffer);
DWORD GetObjectType(const void* handle);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// Live objects by kind, stock objects excluded.
struct GdiObjectCounts {
  int dcs = 0;
  int pens = 0;
  int brushes = 0;
  int fonts = 0;
  int bitmaps = 0;
  int regions = 0;
  int palettes = 0;
  int Total() const { return dcs + pens + brushes + fonts + bitmaps + regions + palettes; }
};
GdiObjectCounts GdiLiveObjectCounts();
// One line of the counts, e.g. "DC 1, Pen 0, Brush 2, Font 0, Bitmap 1, Region 0, Palette 0".
// Only the tests call it; defined in tests/support/probes.
std::string GdiLiveObjectReport();
