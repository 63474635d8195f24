// Repairs the outlines of a graphic in one undo step "Clean": a rough
// outline (error-to-length ratio above 300) is traced again, open loops are
// joined and nearly closed ones closed, the rest is normalised with its
// Beziers turned into arcs; for a group, open parts whose ends meet are
// joined and holes that lie loose are moved into their parts first. Every
// part then has its loops in nesting order and becomes a plain part (its
// text flag cleared). User-interface thread only.
#pragma once

class CBaseGraphic;

// Whether the graphic needs cleaning: a group with both open parts to join
// and loose holes; a part that is rough or has open loops (after the user
// answered Yes to "The selected graphic appears to need cleaning."); a
// part with Beziers. The outs, when given, receive the group's findings.
bool NeedsCleaning(CBaseGraphic* graphic, bool* orphans, bool* openParts);
// Cleans the graphic when it needs it; true when cleaning ran. reload,
// when given, is set to 1 when open parts of a group were joined.
bool CleanIfNeeded(CBaseGraphic* graphic, int* reload);
