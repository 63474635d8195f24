// Mouse cursors by their standard ids, and the cursor position.
// User-interface thread only.
#pragma once

#include <cstddef>

#include "platform/windows/WinTypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// A standard cursor (instance null, id one of the IDC_ values); null for an
// id the layer does not know. Standard cursors live for the whole process.
HCURSOR LoadCursor(HINSTANCE instance, const char* id);

// A cursor from the text of an XPM image (its colour "None" transparent);
// the hot spot comes from the image's values line ("width height colours
// chars x y"), (0, 0) when it has none, and is kept inside the image. Null
// for text that is no XPM image, or an image wider or taller than 256
// pixels. The cursor lives until DestroyCursor.
HCURSOR CreateCursorFromXpm(const char* text, std::size_t size);
// Frees a cursor CreateCursorFromXpm made (the current one stays usable
// until another is set); standard cursors are left alone. False for them.
// Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
BOOL DestroyCursor(HCURSOR cursor);
// The cursor's hot spot; false without a cursor or a place for the spot.
// Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
BOOL GetCursorHotSpot(HCURSOR cursor, POINT* hotSpot);
// Only the tests call it; defined in tests/support/probes.
bool IsStandardCursor(HCURSOR cursor);

// Makes a cursor current over the window that has the mouse (null hides
// it); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The cursor position on the screen; SetCursorPos moves it where the window
// system allows.
BOOL GetCursorPos(POINT* point);
