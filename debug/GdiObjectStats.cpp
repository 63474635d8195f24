#include "debug/GdiObjectStats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

const char* const kKindNames[kGdiObjectKindCount] = {
    "Net allocs", "Brushes",  "Pens",     "Bitmaps", "Fonts",   "DCs",
    "DIBs",       "Menus",    "Palette",  "Stock",   "CompatDC", "CompatBM",
    "Spinner",    "Editbox",  "DIB Section", "Region"};

// Every handle registered, in order, with its kind; the registers never
// shrink, so the kind counts are of every object ever made.
std::vector<const void*> g_handles;
std::vector<unsigned short> g_kinds;
int g_netCount = 0;
unsigned g_trackedCount = 0;
unsigned g_liveCount = 0;
HWND g_statsWindow = nullptr;
int g_shown[kGdiObjectKindCount] = {};

void ReadLiveCount() { g_liveCount = static_cast<unsigned>(GdiLiveObjectCounts().Total()); }

void PutLine(int index, bool replace) {
  char line[96];
  if (index == 0)
    std::snprintf(line, sizeof(line), "%d (%u, u %u) %s", g_netCount, g_trackedCount, g_liveCount,
                  kKindNames[0]);
  else
    std::snprintf(line, sizeof(line), "%d %s", g_shown[index], kKindNames[index]);
  if (replace) {
    SendMessage(g_statsWindow, LB_DELETESTRING, index, 0);
    SendMessage(g_statsWindow, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(line));
  } else {
    SendMessage(g_statsWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
}

template <class H>
H Counted(int kind, H handle) {
  RegisterGdiObject(kind, handle);
  return handle;
}

}  // namespace

const char* GdiObjectKindName(int kind) {
  return kind >= 0 && kind < kGdiObjectKindCount ? kKindNames[kind] : "";
}

HPEN GdiCreatePen(int style, int width, COLORREF color) {
  return Counted(kGdiPens, CreatePen(style, width, color));
}
HBRUSH GdiCreateSolidBrush(COLORREF color) {
  return Counted(kGdiBrushes, CreateSolidBrush(color));
}
HBRUSH GdiCreateBrushIndirect(const LOGBRUSH* brush) {
  return Counted(kGdiBrushes, CreateBrushIndirect(brush));
}
HBITMAP GdiCreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits,
                            HANDLE section, DWORD offset) {
  return Counted(kGdiDIBSection, CreateDIBSection(hdc, info, usage, bits, section, offset));
}
HDC GdiCreateCompatibleDC(HDC reference) {
  return Counted(kGdiCompatDC, CreateCompatibleDC(reference));
}
HBITMAP GdiCreateCompatibleBitmap(HDC hdc, int width, int height) {
  return Counted(kGdiCompatBM, CreateCompatibleBitmap(hdc, width, height));
}
HBITMAP GdiCreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return Counted(kGdiBitmaps, CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
HBITMAP GdiCreateBitmapIndirect(const BITMAP* bitmap) {
  HBITMAP made = bitmap ? CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes,
                                       bitmap->bmBitsPixel, bitmap->bmBits)
                        : nullptr;
  return Counted(kGdiBitmaps, made);
}
HMENU GdiCreateMenu() { return Counted(kGdiMenus, CreateMenu()); }
HDC GdiCreateDC(const char* driver, const char* device, const char* output, const DEVMODE* mode) {
  const bool display = !driver || !*driver || std::strcmp(driver, "DISPLAY") == 0;
  HDC made = display ? CreateCompatibleDC(nullptr) : CreatePrinterDCWithMode(device, output, mode);
  return Counted(kGdiDCs, made);
}
HBITMAP GdiCreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                          const BITMAPINFO* info, UINT usage) {
  HBITMAP made = nullptr;
  if (header && header->biWidth > 0 && header->biHeight != 0) {
    const int height = std::abs(static_cast<int>(header->biHeight));
    made = CreateCompatibleBitmap(hdc, static_cast<int>(header->biWidth), height);
    if (made && (init & kGdiCbmInit) && bits && info)
      SetDIBits(hdc, made, 0, static_cast<UINT>(height), bits, info, usage);
  }
  return Counted(kGdiDIBs, made);
}
HFONT GdiCreateFont(int height, int width, int escapement, int orientation, int weight,
                    DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                    DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                    DWORD pitchAndFamily, const char* faceName) {
  return Counted(kGdiFonts,
                 CreateFont(height, width, escapement, orientation, weight, italic, underline,
                            strikeOut, charSet, outPrecision, clipPrecision, quality,
                            pitchAndFamily, faceName));
}
HPALETTE GdiCreatePalette(const LOGPALETTE* palette) {
  return Counted(kGdiPalette, CreatePalette(palette));
}
HRGN GdiCreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
  return Counted(kGdiRegion, CreatePolyPolygonRgn(points, counts, polygons, fillMode));
}
HRGN GdiCreateRectRgn(int left, int top, int right, int bottom) {
  return Counted(kGdiRegion, CreateRectRgn(left, top, right, bottom));
}

HWND GdiRegisterSpinner(HWND spinner) { return Counted(kGdiSpinner, spinner); }
HWND GdiRegisterEditbox(HWND editbox) { return Counted(kGdiEditbox, editbox); }
void GdiReleaseSpinner(HWND spinner) { ReleaseGdiObject(spinner); }
void GdiReleaseEditbox(HWND editbox) { ReleaseGdiObject(editbox); }

BOOL GdiDeleteObject(HGDIOBJ object) {
  if (!object) return 0;
  ReleaseGdiObject(object);
  const BOOL deleted = DeleteObject(object);
  ReadLiveCount();
  if (!deleted) TraceMsg("ERROR DELETING GDI OBJECT");
  return deleted;
}

BOOL GdiDeleteDC(HDC hdc) {
  ReleaseGdiObject(hdc);
  const BOOL deleted = DeleteDC(hdc);
  if (!deleted) TraceMsg("ERROR DELETING DC");
  return deleted;
}

HGDIOBJ GdiGetStockObject(int index) { return GetStockObject(index); }
HGLOBAL GdiGlobalAlloc(UINT flags, std::size_t bytes) { return GlobalAlloc(flags, bytes); }

const void* RegisterGdiObject(int kind, const void* handle) {
  g_handles.push_back(handle);
  g_kinds.push_back(static_cast<unsigned short>(kind));
  ++g_netCount;
  ReadLiveCount();
  g_trackedCount = static_cast<unsigned>(g_handles.size());
  RefreshGdiStatsWindow();
  return handle;
}

void ReleaseGdiObject(const void* handle) {
  if (!handle) return;
  --g_netCount;
  // The summary line follows a delete at once, not only at the next
  // registration.
  RefreshGdiStatsWindow();
}

int CountGdiObjectsOfKind(int kind) {
  int count = 0;
  for (unsigned short k : g_kinds)
    if (k == kind) ++count;
  return count;
}

int GdiNetObjectCount() { return g_netCount; }

HWND ShowGdiStatsWindow(HWND parent, bool show) {
  if (!g_statsWindow || !IsWindow(g_statsWindow)) {
    g_statsWindow = CreateControlWindow(kListBoxClass, "GDI Object Stats",
                                        WS_VISIBLE | WS_OVERLAPPEDWINDOW, 10, 10, 100, 300,
                                        parent, 0);
    if (!g_statsWindow) return nullptr;
    ShowWindow(g_statsWindow, SW_SHOW);
    UpdateWindow(g_statsWindow);
  }
  ShowWindow(g_statsWindow, show ? SW_SHOW : SW_HIDE);
  return g_statsWindow;
}

void RefreshGdiStatsWindow() {
  if (!g_statsWindow || !IsWindow(g_statsWindow)) return;
  if (SendMessage(g_statsWindow, LB_GETCOUNT, 0, 0) <= 0) {
    g_shown[0] = g_netCount;
    PutLine(0, false);
    for (int kind = 1; kind < kGdiObjectKindCount; ++kind) {
      g_shown[kind] = CountGdiObjectsOfKind(kind);
      PutLine(kind, false);
    }
    return;
  }
  if (g_shown[0] != g_netCount) {
    g_shown[0] = g_netCount;
    PutLine(0, true);
  }
  for (int kind = 1; kind < kGdiObjectKindCount; ++kind) {
    const int count = CountGdiObjectsOfKind(kind);
    if (count == g_shown[kind]) continue;
    g_shown[kind] = count;
    PutLine(kind, true);
  }
}

HWND GdiStatsWindow() { return g_statsWindow; }

void GdiObjectStatsExit() {}
