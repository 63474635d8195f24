// The figures of the placed power supplies of a layout, taken again from the
// modules that the LED letters' runs assign to them: the module counts
// alone (RecountPowerSupplyModules), or the load and the count of every
// supply (UpdateAllPowerSupplies). A module or run belongs to a supply when
// its power-supply record is in use and carries the supply's link.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

class CGraphic;
class CLEDModule;
class CEditorLink;
struct CLEDPowerSupply;

// Appends the placed power supplies of the editor, in its graphic order;
// answers how many were appended.
int CollectPowerSupplyGraphics(const CEditorLink& editor, std::vector<CGraphic*>& list);
// The module is fed by the supply.
bool IsModuleOfPowerSupply(const CLEDModule& module, const CLEDPowerSupply& supply);
// Every placed supply's ModuleCount becomes the number of placed modules of
// the LED letters (PF3_LED, vectors and modules) that it feeds; nothing
// else changes.
void RecountPowerSupplyModules(const CEditorLink& editor);
// A placed supply's Load and ModuleCount, unless PSF_FIXED_LOAD keeps
// those automatic assignment set: a run attached to the supply brings its
// modules at its first module's watts each, any other run those of its
// modules whose own record names the supply. Then its label (created on
// first use) takes the info text at font size 1.5, device stroke 2 and no
// background, is laid out at scale 1, and the supply's outline becomes one
// rectangle of the label's size with the supply's top-left corner kept and
// scale 1; the label's margin becomes 0.02 of its height. Nothing for a
// graphic that is no placed supply.
void UpdatePowerSupplyData(const CEditorLink& editor, CGraphic& supply);
// The label text of a supply: "Globals.PowerSupplyInfoText" (or, when that
// is empty, the same lines without the per-cent sign) with "$PCT_LOAD",
// "$MOD_COUNT", "$MOD_WATTS", "$SAFE_PS_WATTS", "$MAX_PS_WATTS", "$PS_NAME"
// and "$COST" (the locale's currency symbol, "$" when it has none, and the
// database price) replaced in that order.
std::string GetPowerSupplyInfoText(const CLEDPowerSupply& record);
// UpdatePowerSupplyData for every placed supply; with updateStatistics the
// LED statistics are refreshed afterwards.
void UpdateAllPowerSupplies(const CEditorLink& editor, bool updateStatistics);
