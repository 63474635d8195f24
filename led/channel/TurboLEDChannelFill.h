// The channel fill of "LED Channel": the modules of a channel letter are
// laid inside its walls.
//
// A module with row values (step and tolerances) is laid by the turbo
// analysis (led/channel/turbo/TurboGrid.h): rows of modules at the edge gap
// and a row step further in each, as far as the stroke holds them. The LED
// letter is then a copy of the channel's outline in manual mode whose runs
// hold those modules, each row wired along its wall (TurboRuns.h). Right
// below the channel goes its closeness picture ("Turbo LED": the letter
// black, its row lines red as they are close), and the analysis's cells
// show on the editor's window until it is next painted. The analysis shows
// the "Turbo LED" process dialog; Cancel leaves the channel as it was and
// makes no LED letter.
//
// A module without row values gets the placement along runs below, and the
// log tab says why. The letter's outline is analysed (loops in nesting
// order, its stroke width measured). Where the density guide gives the
// stroke one run at the freehand LED bar's can depth, or the stroke is too
// narrow for a row along each wall, the LED letter (manual mode) holds one
// run on each stroke's centre line, the line the freehand LED tool lays a
// single run along, at the guide's spacing, each module inside the channel
// (its edges touching the walls at most by the module's clearance), moved
// along or across the line to where it fits.
// Otherwise an LED letter is made from the outline: a
// copy of the outline set in from every wall by a quarter of the stroke
// width, so that each wall gets a row of modules and the two rows of a
// stroke stand half a stroke apart; at least by half the module's width and
// twice the clearance, so that a module on a row stays off the wall (a
// narrow stroke gets one row, or none when the module does not fit). Modules
// that do not fit inside the channel (on tight curves, at the ends of
// strokes) are left out by the placement. The LED letter carries the
// channel's module, or else the module database's current module, runs along
// its loops (full auto) and is rebuilt by the layout's LED rebuild, which
// places the modules along the runs; its source id is the channel's link id,
// as for every LED letter made from a channel outline. Every LED letter
// made, of runs laid by hand or not, ends with the LED rebuild that a load
// runs, so that it is drawn as after a reopen (its stroke given up, a
// hairline). The channel is shown as a channel afterwards: no fill, a thin
// yellow stroke. A letter filled before loses its earlier LED letter and
// closeness picture.
//
// User-interface thread only.
#pragma once

#include <vector>

class CEditorLink;
class CGraphic;

// Fills the channel letter in its editor; answers the LED letter made
// (null when nothing was placed: a graphic without a closed loop that is no
// neon tube, no module to place, no editor, or walls too close together to
// set a row in). Adding and deleting graphics are undo actions of the
// caller's open group. cancelled (may be null) tells whether the user
// cancelled the turbo analysis; then nothing was changed.
CGraphic* TurboLEDChannelFill(CGraphic* channel, bool* cancelled = nullptr);

// The LED letters made from the channel (their source id is its link id).
std::vector<CGraphic*> LEDLettersOf(CEditorLink& editor, const CGraphic* channel);
