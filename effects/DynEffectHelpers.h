// Small operations shared by the dynamic effects: the on bit and flag bits
// of a settings record, the PF5 dependant marks of graphics, the reference
// size the effects measure their fractions on, the program-wide default
// corner flags of new dynamic outlines ("DynOLFlagDefaults"), the easy
// bevel's apply and the contour's removal from one of its graphics.
// User-interface thread only.
#pragma once

#include "effects/DynEffectSettings.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGraphics;

// Switches a dynamic-effect record off (clears bit 0x1); the record.
DynEffectSettings& ClearOnBit(DynEffectSettings& record);
// Sets the mask bits of the word when on, else clears them.
void SetFlagBits(DWORD& word, DWORD mask, bool on);

// Bit 0x1 of the record: the effect is on.
bool IsDynOutlineEnabled(const DynEffectSettings& record);
bool IsBevelEnabled(const DynEffectSettings& record);
// The graphic's dynamic shadow is on; false for null or without a blend.
bool IsDynShadowOn(const CGraphic* graphic);

// Adds the PF5 bits when on, else clears them; nothing for null.
// Only the tests call it; defined in tests/support/probes.
void SetPF5FlagsIf(CBaseGraphic* graphic, DWORD mask, bool on);
// Only the tests call it; defined in tests/support/probes.
void ClearFlags5(CBaseGraphic* graphic, DWORD mask);
// SetPF5FlagsIf on every graphic of the list, in order.
// Only the tests call it; defined in tests/support/probes.
void SetPF5FlagsOnAll(CGraphics& list, DWORD mask, bool on);
// Marks the graphic a contour graphic (PF5_DYNCONTOUR_DEP).
// Only the tests call it; defined in tests/support/probes.
void MarkDynContourDep(CBaseGraphic* graphic);
// A contour graphic: a cut path (PF4_CONTOURCUTPATH) that is a contour
// dependant (PF5_DYNCONTOUR_DEP).
// Only the tests call it; defined in tests/support/probes.
bool IsDynContourGraphic(const CBaseGraphic* graphic);
// Copies the six dependant links (three outline rings, the shadow and the
// two bevel pieces) of the source into the target.
// Only the tests call it; defined in tests/support/probes.
void CopyDynLayerPointers(CGraphic& target, const CGraphic& source);

// The size the dynamic effects' fractions are taken of: a paragraph
// text's text height, ten times a text line's scale factor, else the
// height of the unscaled bounds times the scale factor.
float GetReferenceSize(CGraphic& graphic);

// The program-wide default flags of new dynamic outline records.
namespace DynOutlineDefaults {
// Reads the setting "DynOLFlagDefaults" (default 2) into the default.
// Only the tests call it; defined in tests/support/probes.
void LoadDefaultFlags();
// Sets or clears the mask bits of the record, then keeps its whole flag
// word as the default and as the setting "DynOLFlagDefaults".
// Only the tests call it; defined in tests/support/probes.
void SetFlagsIf(DynEffectSettings& record, DWORD mask, bool on);
}  // namespace DynOutlineDefaults
