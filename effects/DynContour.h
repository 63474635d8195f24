// The settings of a graphic's dynamic contour, the cut path generated
// around it for print-and-cut work (the `DynContour` record of its blend
// record): option bit 0x1 on, 0x2 keep holes, 0x4 a bar switch kept with
// the record, 0x8 set by every update, 0x10 rounded and 0x20 mitred
// corners, 0x80 no fill; `Width` the offset, `Spread` the growth of a soft
// shadow and `StrokeWidth` the painted stroke, layout units. The contour
// graphic itself is built by CGraphic::UpdateDynamicContour.
#pragma once

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

#include <memory>
#include <vector>

struct DynEffectSettings;
class CGraphic;
class CGroup;

// The offset while the contour is on, else 0.
float DynContourOffset(const CGraphic& graphic);
// Applies the settings to the graphic's contour record, on or off, with an
// undo step of the name when asked: on rebuilds the contour at once; off
// with remove deletes the contour graphic.
void ApplyDynContourSettings(CGraphic* graphic, const DynEffectSettings& settings, bool on,
                             bool undo, bool remove, const char* name);
// Switches the graphic's contour off with an undo step "Dynamic Contour",
// its contour graphic deleted. Without a graphic, the same for every
// member of the group, inside one undo group "Remove Contour", and the
// group's contour goes too.
void RemoveDynContour(CGraphic* graphic, CGroup* group = nullptr);
// Turns the contour graphic into a plain cut path: its record off, no
// group id nor links, no longer a dynamic dependant; a group contour is
// renamed "Contour Cut Path".
void MakeDynContourStatic(CGraphic* contour);
// Another graphic of the current part editor that owns registration marks
// (PF6_CP_REG_MARK_SRC) has the graphic's registration id.
bool IsRegMarkIdInUse(const CGraphic* graphic);

// The contour's path around the source, in layout units: the source's
// outline grown by its dynamic outline's reach (strokes included), joined
// with its soft shadow and its dynamic shadow, grown by the offset, and
// without holes unless they are kept. Null when nothing is left.
std::unique_ptr<CGraphic> DynContourShape(CGraphic& source);
// The contour's paint: with a stroke, a colour and an offset outward it is
// stroked with the colour and filled with it (unless no fill is asked
// for); otherwise it shows nothing and its own record forgets the colour.
void PaintDynContour(CGraphic& contour, const DynEffectSettings& settings);
// The group contour around the members (in list order) of the group with
// the number: members whose region lies wholly inside another member's
// are left out; each member's outline is grown as its own contour would
// be, all are welded into one path, specks are filtered away, and the
// path is painted with the first member's stroke and colour that has
// both. The graphic is the one with the group's number as its contour
// group, else a new part (created with the flag). Null without members.
CGraphic* ContourCutGraphics(const std::vector<CGraphic*>& members, DWORD groupNumber,
                             CGroup* group, bool createFlag);
