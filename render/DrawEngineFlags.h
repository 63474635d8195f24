// Bits of the draw-engine flag word that every drawing and regeneration
// request carries from the editor and the tools to the current drawing
// engine.
#pragma once

#include "platform/windows/WinTypes.h"

// Rubber-band (interactive) drawing: only outlines are drawn.
constexpr DWORD DE_RUBBER = 0x2;
