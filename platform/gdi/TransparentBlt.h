// TransparentBlt: a blit that leaves out the source pixels of one colour.
#pragma once

#include "platform/gdi/GdiTypes.h"

// Copies the source rectangle (stretched to the destination's size when
// they differ) to the destination, except the source pixels whose colour
// equals the transparent colour (0x00BBGGRR); those leave the destination
// as it was. FALSE without both DCs or for an empty rectangle.
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                    int ySource, int widthSource, int heightSource, UINT transparentColor);
