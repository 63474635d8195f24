// Thin anti-aliased outlines of node arrays drawn straight into a 32-bit
// surface with AGG's outline renderer: the inverting hairlines of graphics
// and groups, a plain coloured outline of any width, and outlines coloured
// by the direction of each loop.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/paths/PathNode.h"

class CAGGEngine2;
class CBaseGraphic;
class CDIBRenderSurface;
class CNodeArray;
struct EngineClipState;

// Colours of the direction outlines, as the four bytes written (blue,
// green, red, alpha).
constexpr DWORD kOutlineBlackBytes = 0xFF000000;  // loops without a direction
constexpr DWORD kOutlineCCWBytes = 0xFFFF0000;    // counter-clockwise loops: red
constexpr DWORD kOutlineCWBytes = 0xFF0000FB;     // clockwise loops: blue

// The outline 0.7 pixels wide, mapped through the view and clipped to its
// clip rectangle, inverting what lies under it with the colour's alpha
// (bits 24-31) as its strength; the colour's red, green and blue play no
// part. With openOnly only the loops whose first node carries
// NODE_OPENLOOP are drawn. Loops are drawn as they run, never closed.
void DrawNodeArrayOutline(const PathNode* begin, const PathNode* end, CDIBRenderSurface& surface,
                          const EngineClipState& view, bool openOnly, DWORD colour);
void DrawNodeArrayOutline(const CNodeArray& nodes, CDIBRenderSurface& surface,
                          const EngineClipState& view, bool openOnly, DWORD colour);

// The inverting outline of a part, or of each member of a group (its
// member list refreshed first), into the current render surface with the
// engine's view, at full strength. Anything else, or no current 32-bit
// surface, draws nothing.
void DrawGraphicOutlines(CAGGEngine2& engine, CBaseGraphic& graphic);

// The outline in the colour (a colour reference with alpha on top, blended
// by coverage), width pixels wide; nodes mapped through the mapping when
// given, else pixels.
void DrawNodeArrayOutlineWide(const PathNode* begin, const PathNode* end, DWORD colour,
                              CDIBRenderSurface& surface, const EngineClipState* mapping,
                              double width);

// The outline 0.5 pixels wide in opaque black, or with byDirection each
// loop in the colour of its direction: NODE_CCW red, else NODE_CW blue,
// else black. The colour argument is kept for its callers and not used.
// Nodes are mapped through the mapping when given, else pixels; a loop of
// one node draws nothing.
void DrawNodeArrayOutlineByDirection(const PathNode* begin, const PathNode* end, DWORD colour,
                                     CDIBRenderSurface& surface, const EngineClipState* mapping,
                                     bool byDirection);
void DrawNodeArrayOutlineByDirection(const CNodeArray& nodes, DWORD colour,
                                     CDIBRenderSurface& surface, const EngineClipState* mapping,
                                     bool byDirection);
