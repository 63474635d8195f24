// Device contexts: memory DCs, the saved-state stack, drawing attributes,
// mapping modes and the current position.
#pragma once

#include "platform/gdi/GdiTypes.h"

// A memory DC; its first bitmap is a 1x1 stock bitmap until one is selected.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC hdc);
// Pushes the state; returns the new level (1 for the first save), 0 on error.
int SaveDC(HDC hdc);
// A positive level restores the state saved at that level; a negative one
// counts back from the latest (-1 is the latest). Later saves are dropped.
BOOL RestoreDC(HDC hdc, int level);
// Drawing reaches its pixels at once; this pushes what window DCs changed
// to the screen.
BOOL GdiFlush();
int GetDeviceCaps(HDC hdc, int index);

int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
int SetPolyFillMode(HDC hdc, int mode);
int SetStretchBltMode(HDC hdc, int mode);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);

// Image colour matching of the context: ICM_OFF, ICM_ON, or ICM_QUERY to
// ask (the previous mode, ICM_QUERY the current one, 0 for a bad context or
// mode). With ICM_ON the context's colour space and output profile
// (GdiColorSpaces.h) translate the bitmaps painted into it.
constexpr int ICM_OFF = 1;
constexpr int ICM_ON = 2;
constexpr int ICM_QUERY = 3;
int SetICMMode(HDC hdc, int mode);

int SetMapMode(HDC hdc, int mode);
// Only the tests call it; defined in tests/support/probes.
int GetMapMode(HDC hdc);
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old);
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
// Only the tests call it; defined in tests/support/probes.
BOOL GetWindowExtEx(HDC hdc, SIZE* size);
// Only the tests call it; defined in tests/support/probes.
BOOL GetViewportExtEx(HDC hdc, SIZE* size);
// Only the tests call it; defined in tests/support/probes.
BOOL LPtoDP(HDC hdc, POINT* points, int count);
// Only the tests call it; defined in tests/support/probes.
BOOL DPtoLP(HDC hdc, POINT* points, int count);

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
// Only the tests call it; defined in tests/support/probes.
BOOL GetCurrentPositionEx(HDC hdc, POINT* point);
