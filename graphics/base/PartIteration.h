// Iteration over the parts of a graphic with a cursor held by the caller,
// so that loops over one group can nest.
#pragma once

class CBaseGraphic;

// A part yields itself once (the cursor becomes the part); a group yields
// its members in order through its member iteration; anything else, and a
// null graphic, yields null. The cursor is null at the start.
CBaseGraphic* GetNextPart(CBaseGraphic* graphic, void*& position);
// Whether the graphic is a neon graphic; false for null.
bool IsNeonGraphic(CBaseGraphic* graphic);
