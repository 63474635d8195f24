// Building the LED tube of a graphic laid with flexible tube modules: for
// every run, its path made again through the modules and two closed bands
// around it, the outer tube (1.2 module widths) and the inner core (0.3),
// kept in the graphic's tube outlines with the look settings.
// User-interface thread only.
#pragma once

class CBaseGraphic;
class CGraphic;

// Rebuilds the graphic's two outline lists from its runs. With
// onlyIfPresent and no outline lists yet, nothing. The tube colour is the
// first module's; while InnerFeather is 0 the seven look settings take
// their defaults from the module width W (inner feather 0.45 W, inner
// opacity 0.95, outer feather 0, outer opacity 0.9, glow opacity 0.8, glow
// softness 5 W, glow thickness W). Switches the tube outline and preview on
// (in memory) and regenerates the graphic.
void UpdateLEDTube(CGraphic* graphic, bool onlyIfPresent);
// UpdateLEDTube for a graphic with a closed loop whose runs have no source
// path (laid freehand); false, with nothing done, for any other.
bool UpdateLEDTubeIfEligible(CGraphic* graphic);
// The members refreshed, then every eligible part of the graphic (itself,
// or a group's members) given its tube; answers how many were.
int UpdateLEDTubesOfGroup(CBaseGraphic* graphic);
