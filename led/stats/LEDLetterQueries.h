// What the LED statistics and the LED summary ask of a graphic and of a
// list of graphics: power-supply objects, LED letters filled with modules
// and their reading order.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGraphics;
class CLEDRuns;

// Bit of a graphic's `Flags2`: a power-supply graphic, whose record is
// `LEDParams.PowerSupply`.
constexpr DWORD kPowerSupplyGraphicFlag = 0x10000000;

// The power-supply bit and a power-supply record with non-zero watts.
bool IsPowerSupplyObject(const CGraphic* graphic);
// Some loop of the vector list is closed.
bool HasClosedLoop(const CGraphic* graphic);
// A closed loop, an LED runs object and an empty source path: a letter
// filled with modules, as opposed to a centre-line object.
bool HasEmptyLEDRuns(const CGraphic* graphic);
// `PF3_LED`, vectors and at least one module over all runs.
bool HasLEDModules(const CGraphic* graphic);
// The LED runs object, or a shared empty one when there is none.
const CLEDRuns& GetLEDRuns(const CGraphic* graphic);

// The single graphics of the list, in list order.
std::vector<CGraphic*> GraphicsOf(const CGraphics& list);
// What the layout statistics count, in order, each graphic once: the LED
// letters (no power-supply objects, and HasEmptyLEDRuns) and every other
// graphic that is no power-supply object and carries placed modules
// (HasLEDModules): a letter filled along its centre line, or a separate
// centre-line object, as the LED summary counts them.
std::vector<CGraphic*> KeepLEDStatsObjects(const std::vector<CGraphic*>& graphics);
// Reading order by rotated bounds (y up): two graphics whose vertical
// extents overlap lie in one row, the smaller left edge first; otherwise
// the higher centre first.
void SortReadingOrder(std::vector<CGraphic*>& graphics);
