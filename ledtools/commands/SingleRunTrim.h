// Single-run trimming: a single run (an LED graphic whose LED data carries
// LEDF_SINGLE_RUN) drawn over a letter that has its own LED graphic is cut
// down to the stretches that lie in the letter's open channel. Every point
// of the run is probed across it; a point stays where the probe meets the
// letter's outline before the other LED graphic's and no node of the other
// graphic is nearer than its module's largest spacing. The kept points are
// joined into paths, fitted with Beziers and the run's LED data rebuilt; a
// run that keeps nothing is deleted. User-interface thread only.
#pragma once

#include <vector>

class CBaseGraphic;
class CGraphic;
class CEditorLink;

// The first plain (non-LED) graphic of the editor that holds more than the
// threshold share of the LED graphic's element end points (each mapped
// through the layout into the graphic's own coordinates); null when none
// does.
CGraphic* FindSourceLetter(CEditorLink& editor, CGraphic& led, float threshold);

// The single run of the two parts trimmed against the other one's letter.
// Nothing unless the list holds exactly two graphics; the messages "No
// single run present - cannot continue.", "No non-single run present -
// cannot continue." and "Cannot find the original channel letter graphic."
// end it with nothing changed. The change of the run is recorded in the
// open undo group (its deletion as a step of its own).
void PairSingleRunWithLetter(CEditorLink& editor, const std::vector<CBaseGraphic*>& parts);
