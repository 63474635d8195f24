// How a handle operator ends its undo step: a drag that left the graphic's
// placement as it was records nothing.
#pragma once

class CAction;
class CBaseGraphic;

// True when the origin, scale factors, slants or rotation differ.
bool PlacementChanged(const CBaseGraphic& now, const CBaseGraphic& before);

// Commits the action when the graphic's placement changed since before,
// else deletes it; the pointer is cleared either way. Answers whether it
// was committed.
bool CommitOrDiscard(CAction*& action, const CBaseGraphic* graphic, const CBaseGraphic& before);
