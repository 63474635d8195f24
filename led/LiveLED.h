// The live LED preview of a graphic: a graphic of its own (`Flags5` 0x20000)
// that shows the LEDs the source (`Flags5` 0x40000) would take, drawn by the
// live-LED tool from the outline it holds.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;

// Regenerates the preview from the source: the preview takes a copy of the
// source's outline and its placement, and is drawn anew. No options are
// defined yet (0).
void UpdateLiveLED(CGraphic& preview, CGraphic& source, DWORD options);
