// The edit-object core: where a graphic is on the page and how it is moved,
// sized, rotated and picked (CBaseGraphic, graphics/base/BaseGraphic_geometry.cpp),
// its owner links, group upkeep and flag helpers
// (graphics/base/BaseGraphic_owners.cpp, graphics/groups/NormalizeGrp.h), and the
// owner, group and colour undo actions.
#pragma once

#include <algorithm>

#include "geometry/device/RealWnd.h"
#include "graphics/actions/SetFillColorAction.h"
#include "graphics/actions/SetStrokeColorAction.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/GroupChange.h"
#include "graphics/groups/NormalizeGrp.h"
#include "graphics/groups/SetOwnerAction.h"
#include "platform/gdi/Gdi.h"

inline float MinOf4(float a, float b, float c, float d) { return std::min({a, b, c, d}); }
inline float MaxOf4(float a, float b, float c, float d) { return std::max({a, b, c, d}); }

// Inverts the handle square of 8 - shrink pixels centred on the layout
// point (its top left the point's pixel minus half the side); drawing it
// twice erases it.
inline void DrawHandleBox(CRealWnd& editor, const FPOINT& point, int shrink) {
  editor.PatBltSquare(point, 8 - shrink, DSTINVERT, true);
}
