// The raster engine's drawing of a graphic with a 3D effect: the 3D view
// aimed at the engine's target surface and view, the viewport narrowed to
// the graphic, and the graphic's own 3D drawing.
#pragma once

#include "platform/windows/WinTypes.h"

class CAGGEngine2;
class CGraphic;

// True when the graphic was drawn in 3D; false when it has no 3D effect,
// the drawing is a rubber band or outline, or the 3D view has no OpenGL
// context (the engine then draws the graphic flat).
bool DrawGraphicIn3D(CAGGEngine2& engine, CGraphic& graphic, DWORD flags);
