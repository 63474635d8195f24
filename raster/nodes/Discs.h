// Discs drawn as polygons into 32-bit surfaces: solid ones (the live LED
// preview), blurred ones (the LED glow masks, the freehand LED tool) and
// outlined ones.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"
#include "raster/paths/PathNode.h"

class CDIBRenderSurface;
struct EngineClipState;

// The angle step of the disc polygons: 4 degrees.
constexpr double kDiscAngleStep = 3.141592654 / 45;

// The disc's polygon: a node at angle 0 that starts the loop, then one at
// each further angle (the first step firstStep, every other one step)
// while the angle stays below a full turn, the last one ending the loop.
// Points are computed in single precision. A step that is not positive is
// taken as 4 degrees.
std::vector<PathNode> MakeDiscNodes(double cx, double cy, double radius, double firstStep,
                                    double step);

// A solid disc in the colour (a colour reference with alpha on top), its
// centre and radius in pixels, or in layout units mapped through the
// mapping when given. A radius of 0 or less draws nothing; a disc smaller
// than half a pixel in radius on the surface is one dot, the pixel under
// its centre, blended with the disc's area as coverage (at least one
// level), so that it never vanishes.
void RenderSolidDisc(float cx, float cy, float radius, DWORD colour, CDIBRenderSurface& surface,
                     const EngineClipState* mapping);

// A disc of the diameter blurred with a radius of the diameter, in pixels
// (first step 4 degrees, every further step angleStep). With clearFirst
// the surface is cleared to transparent black before. The float after the
// surface is kept for its callers and not used.
void RenderBlurredDisc(float cx, float cy, float diameter, DWORD colour, CDIBRenderSurface& surface,
                       float ignored, bool clearFirst, double angleStep);

// The disc's outline in opaque black, 0.5 pixels wide (the colour is kept
// for its callers and not used). The loop is drawn closed, back to its
// first node.
void DrawDiscOutline(float cx, float cy, float radius, DWORD colour, CDIBRenderSurface& surface);
