/*
 * Keeps the pen width in one program-wide integer that starts at 0.
 */
#include "neon/NeonOutlinePen.h"

#include "neon/NeonOutlinePenInternals.h"

int neon_outline_pen_internals::g_neonOutlinePenWidth = 0;

int GetNeonOutlinePenWidth() { return neon_outline_pen_internals::g_neonOutlinePenWidth; }
