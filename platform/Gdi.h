// The drawing layer: device contexts, drawing objects, regions, drawing,
// bitmaps and text, in the shapes the program's drawing code uses.
#pragma once

#include "platform/GdiBitmaps.h"
#include "platform/GdiDeviceContexts.h"
#include "platform/GdiDrawing.h"
#include "platform/GdiObjects.h"
#include "platform/GdiRegions.h"
#include "platform/GdiText.h"
#include "platform/GdiTypes.h"
