// The Qt font of a logical font, as the text calls of the drawing layer
// make it (a positive height is the cell height, a negative one the
// character height, in pixels). Internal to the platform layer: the
// dialog controls give it to their widgets for WM_SETFONT.
#pragma once

#include <QFont>

#include "platform/gdi/GdiTypes.h"

QFont QFontFromLogFont(const LOGFONT& font);
