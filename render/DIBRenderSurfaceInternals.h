#pragma once
// The state of DIBRenderSurface.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "render/DIBRenderSurface.h"

namespace dib_render_surface_internals {

extern int g_accountedBuffers;
extern double g_accountedMegabytes;

}  // namespace dib_render_surface_internals
