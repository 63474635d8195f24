// Counting of the drawing objects made through the wrappers below, and the
// "GDI Object Stats" window that shows the counts. Each wrapper takes the
// arguments of the drawing service it wraps, calls it and registers the
// handle it got (a null one too) under its kind. Only objects made through
// the wrappers are counted. User-interface thread only.
#pragma once

#include <cstddef>

#include "platform/gdi/GdiTypes.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

struct DEVMODE;

// The kinds of counted objects; the names are the labels of the window's
// lines (0 labels the summary line).
enum GdiObjectKind : unsigned short {
  kGdiNetAllocs = 0,
  kGdiBrushes = 1,
  kGdiPens = 2,
  kGdiBitmaps = 3,
  kGdiFonts = 4,
  kGdiDCs = 5,
  kGdiDIBs = 6,
  kGdiMenus = 7,
  kGdiPalette = 8,
  kGdiStock = 9,
  kGdiCompatDC = 10,
  kGdiCompatBM = 11,
  kGdiSpinner = 12,
  kGdiEditbox = 13,
  kGdiDIBSection = 14,
  kGdiRegion = 15,
};
constexpr int kGdiObjectKindCount = 16;
const char* GdiObjectKindName(int kind);

HPEN GdiCreatePen(int style, int width, COLORREF color);
HBRUSH GdiCreateSolidBrush(COLORREF color);
HBRUSH GdiCreateBrushIndirect(const LOGBRUSH* brush);
HBITMAP GdiCreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits,
                            HANDLE section, DWORD offset);
HDC GdiCreateCompatibleDC(HDC reference);
HBITMAP GdiCreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP GdiCreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP GdiCreateBitmapIndirect(const BITMAP* bitmap);
HMENU GdiCreateMenu();
// The display driver ("DISPLAY", or no driver) gives a memory DC; any
// other a printer DC of the device (null: the default printer), printing
// into the output file when one is named, with the device mode.
HDC GdiCreateDC(const char* driver, const char* device, const char* output, const DEVMODE* mode);
// A bitmap of the header's size at the reference DC's depth; with
// kGdiCbmInit in init the bits (described by info) are copied in.
constexpr DWORD kGdiCbmInit = 0x4;
HBITMAP GdiCreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                          const BITMAPINFO* info, UINT usage);
HFONT GdiCreateFont(int height, int width, int escapement, int orientation, int weight,
                    DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                    DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                    DWORD pitchAndFamily, const char* faceName);
HPALETTE GdiCreatePalette(const LOGPALETTE* palette);
HRGN GdiCreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode);
HRGN GdiCreateRectRgn(int left, int top, int right, int bottom);

// A spin control or edit box the caller made itself, counted as kind 12 or
// 13; the release lowers the net count.
HWND GdiRegisterSpinner(HWND spinner);
HWND GdiRegisterEditbox(HWND editbox);
void GdiReleaseSpinner(HWND spinner);
void GdiReleaseEditbox(HWND editbox);

// 0 at once for a null handle. Otherwise releases and deletes the object;
// a failed delete leaves the trace line "ERROR DELETING GDI OBJECT".
BOOL GdiDeleteObject(HGDIOBJ object);
// Releases and deletes the DC; a failure traces "ERROR DELETING DC".
BOOL GdiDeleteDC(HDC hdc);
// Passed straight on; nothing is counted.
HGDIOBJ GdiGetStockObject(int index);
HGLOBAL GdiGlobalAlloc(UINT flags, std::size_t bytes);

// Enters a handle of the kind: the net count goes up by one and the
// window's lines are brought up to date. Answers the handle.
const void* RegisterGdiObject(int kind, const void* handle);
// Lowers the net count for a non-null handle; the kind counts keep it.
void ReleaseGdiObject(const void* handle);
// Every object ever registered of the kind.
int CountGdiObjectsOfKind(int kind);
// Registrations minus releases.
int GdiNetObjectCount();

// Called as the program shuts down; the registers live to the end, so
// nothing is left to do.
void GdiObjectStatsExit();

// Creates the window (a list box titled "GDI Object Stats", owned by the
// parent) on the first call, then shows or hides it. It starts empty; its
// lines appear at the next registration: line 0 "net (tracked, u live)
// Net allocs", where live is the number of drawing objects and device
// contexts alive in the whole program, then one "count name" line per kind.
HWND ShowGdiStatsWindow(HWND parent, bool show);
// Rewrites the lines whose count changed; nothing while there is no window.
void RefreshGdiStatsWindow();
// The window, or null before the first show.
HWND GdiStatsWindow();
