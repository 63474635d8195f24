// The normalisation every edit of a group ends with: the group's placement
// goes into its members and its own placement becomes neutral.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;

// Normalises a group with the options (0 records no undo step) and traces
// the member count and how many members were normalised; any other graphic
// is answered unchanged (null for null).
CBaseGraphic* NormalizeGrp(CBaseGraphic* graphic, DWORD options);
