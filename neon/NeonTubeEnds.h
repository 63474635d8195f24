// The tube ends of a neon graphic's centre lines and the services the node
// editing tools ask of neon: doublebacks (the stretch at a tube end along
// which the tube runs back over itself), the generated tube elements that a
// centre-line edit removes, the tube diameter and the tube's regeneration.
//
// A doubleback at a tube start is the segment after the loop's VT_START,
// which then carries VT_NEONDOUBLEBACK; at a tube end it is the loop's
// VT_END element itself, flagged VT_NEONDOUBLEBACK. Lengths are the
// graphic's own units. User-interface thread only.
#pragma once

class CGraphic;
struct VEC;

// A neon graphic: a centre line (PF2_NEONCENTERLINE) or one with generated
// tube elements (VT_NEONTUBE).
bool IsNeonGraphic(const CGraphic* graphic);
// The graphic's tube diameter (its neon values), or for an LED stroke the
// stroke's width; 0 without a graphic.
float GetTubeDiameter(const CGraphic* graphic);
// Sets the graphic's neon tube diameter in millimetres; nothing without a
// graphic. The tube is not rebuilt.
void SetTubeDiameter(CGraphic* graphic, float millimetres);
// A doubleback at the loop start or end element, along which the tube
// runs back over its own path: at a start a new VT_START |
// VT_NEONDOUBLEBACK element is put before it, the doubleback length on
// along the start direction, and the old start becomes a line; at an end a
// VT_LINE | VT_END | VT_NEONDOUBLEBACK element is appended the length back
// along the end direction. With "Globals.AlwaysBlackoutDBs" (1)
// the doubleback is blacked out. Answers the element inserted, or null.
VEC* AddDoublebackAtEnd(CGraphic* graphic, VEC* element);
// Doublebacks at every loop end (and start with includeStarts) that has
// none and is no housing. With record it is one step "Add Doublebacks" that
// also takes the old tube off first and regenerates the tube after.
// Answers how many were added.
int AddDoublebacks(CGraphic* graphic, bool record, bool includeStarts);
// Takes the generated VT_NEONTUBE elements out of the list (housings stay,
// marked VT_END; loop starts lose VT_NEWPART). With a start element only
// the first generated loop after it goes, and the answer is 1 when one did.
int RemoveTubeElements(CGraphic* graphic, VEC* from);
// Invalidates the graphic's area in the editor that holds it (or the
// current one); nothing without a graphic or a mapped view.
void InvalidateGraphicInEditor(CGraphic* graphic);
// Invalidates the graphic's area in its editor and regenerates its tube
// (CGraphic::RegenNeonTube); answers the regeneration's result.
int RegenNeonTubeAndInvalidate(CGraphic* graphic, int recordUndo);
// The same without recording undo.
int RegenNeonTubeQuiet(CGraphic* graphic);
// Regenerates (without undo) a neon graphic, or an LED part with vectors
// and at least one run; answers the regeneration's result, else 0. Undo and
// redo of whole-graphic steps call it.
int RegenNeonIfNeeded(CGraphic* graphic);
