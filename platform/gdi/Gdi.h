// The drawing layer: device contexts, drawing objects, regions, drawing,
// bitmaps and text, in the shapes the program's drawing code uses.
#pragma once

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiColorSpaces.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/GdiTypes.h"
