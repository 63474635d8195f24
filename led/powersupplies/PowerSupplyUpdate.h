// The figures of the placed power supplies of a layout, taken again from the
// modules that the LED letters' runs assign to them: the module counts
// alone (RecountPowerSupplyModules), or the load and the count of every
// supply (UpdateAllPowerSupplies). A module or run belongs to a supply when
// its power-supply record is in use and carries the supply's link.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "geometry/frect.h"

class CGraphic;
class CLEDModule;
class CEditorLink;
class CRealWnd;
struct CLEDPowerSupply;
struct LINKID;

// The layer that placed supplies are put on.
constexpr const char* kPowerSupplyLayer = "LED PS";

// What the placed supplies ask of the editor they cannot call: its redraw,
// and the interactive placing of a new supply with the mouse. Installed by
// the freehand LED tool's support; empty means no editor to ask.
struct PowerSupplyEditorHooks {
  std::function<void()> redraw;
  // Starts the placer on the supply; false when it could not start.
  std::function<bool(CGraphic* supply)> startPlacer;
};
PowerSupplyEditorHooks& GetPowerSupplyEditorHooks();

// A new placed supply from the record on the layer "LED PS" (made when
// missing), one undo step of the editor: the record copied with a new link,
// a Long_Dimension x Short_Dimension rectangle filled RGB(245,245,245) and
// stroked black at "Globals.PowerSupplyStrokeWidth", named "Power Supply",
// its upper-right corner at the page centre; with a nearby graphic it is
// centred below it instead, its top 0.1 of that graphic's height below its
// bottom. Answers the added graphic, null when none could be added.
CGraphic* CreatePowerSupplyGraphic(CEditorLink& editor, const CLEDPowerSupply& record,
                                   const CGraphic* nearGraphic);
// The first placed supply of the current layout with the record's link.
CGraphic* FindPowerSupplyGraphic(const CLEDPowerSupply& record);
// Makes the graphic (or none) the current supply: PSF_SELECTED on it alone,
// its list entry selected, labels drawn with device stroke 2 on it and 1
// on the others, the runs of every LED graphic marked, then a redraw.
void SelectPowerSupplyGraphic(const CEditorLink& editor, CGraphic* graphic);
// PSF_SELECTED on the graphic alone, the wire caches of every supply's run
// modules dropped; with update every supply whose bit changed is updated.
void SetSelectedPowerSupplyFlags(const CEditorLink& editor, CGraphic* graphic, bool update);
// The current supply; when none is, the least loaded (by load over watts)
// becomes current. Null without supplies.
CGraphic* GetSelectedPowerSupplyGraphic(const CEditorLink& editor);
// The data box of a placed supply (GetPowerSupplyBoxRect).
FRECT GetPowerSupplyAnchorBox(const CGraphic& graphic);
// The drawing of a graphic with a label in the TrueType statistics mode on
// the window: a placed supply's label red when overloaded and black
// otherwise, its data box filled with the fill colour and framed in
// RGB(50,50,50) (twice as wide for the current supply while the boxes are
// shown) and united into its WireBounds; the label drawn for other graphics
// and, while the data boxes are shown, for supplies. False when nothing is
// drawn this way (no label, or not in that mode).
bool DrawPowerSupplyGraphic(CGraphic& graphic, CRealWnd& window);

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
// The watts the layout's LED letters (supplies left out) draw from the
// supply: each module fed by it at its own watts, or with perRun a run
// attached to the supply as a whole at the run's own watts; the module
// count (each module of an attached run once) stored when asked. With
// includeSelected the selected modules count as fed by a selected supply.
float SumPowerSupplyLoad(const CEditorLink& editor, const CLEDPowerSupply& supply, int* moduleCount,
                         bool perRun, bool includeSelected);
// UpdatePowerSupplyData for every placed supply; with updateStatistics the
// LED statistics are refreshed afterwards.
void UpdateAllPowerSupplies(const CEditorLink& editor, bool updateStatistics);
