// Basic bevel and relief shading: two service operations that shade a
// graphic as if lit from one direction. BasicBevel adds a grey copy of a
// graphic with an offset outline whose segments are classified lit or
// shaded against a light at 45 degrees; ShadeBitmapRelief darkens every
// pixel of a bitmap graphic by how far its brightness gradient turns away
// from a light at 120 degrees, which gives an embossed look.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
class CLeadBitmap;
class CPartEditor;
class CSavecList;

// Segment marks of the classification.
constexpr DWORD kBevelLit = 0x4;
constexpr DWORD kBevelShaded = 0x8;

// Marks each segment lit when its direction lies before the light's (a
// positive AngleDifference(pi/4, direction)), else shaded; answers the
// number lit. A segment along the light counts as shaded.
int ClassifyBevelSegments(CSavecList& segments);
// The grey copy of the graphic (a new part of the editor) holding its
// chord copy and the outline at the width; null without vectors.
CGraphic* BasicBevel(CPartEditor& editor, CGraphic& graphic, double width);
// The relief shading of one bitmap, in place, pixels rewritten as the walk
// goes (row 0 first, each row from column 0).
void ShadeRelief(CLeadBitmap& bitmap);
// ShadeRelief on the editor's current part's bitmap, then the part is
// regenerated; false without a current bitmap part.
bool ShadeBitmapRelief(CPartEditor& editor);
