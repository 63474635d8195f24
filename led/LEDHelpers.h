// Small helpers the LED command code shares: the LED graphics of an
// editor, the Bezier clean-up switch of LED letters and the placement's
// trace sink.
#pragma once

#include <vector>

class CEditorLink;
class CGraphic;

// Appends every graphic of the editor's list (in list order) that is an LED
// graphic (CBaseGraphic::IsLED); answers the list's size.
int CollectLEDGraphicsStrict(const CEditorLink& editor, std::vector<CGraphic*>& out);
// "Globals.UseNewBezierCleanupToolForLED" (default on): node editing of an
// LED letter uses the newer Bezier clean-up.
bool UseNewBezierCleanupForLED();
