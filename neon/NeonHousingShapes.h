// The drawings of a neon graphic's electrode housings and tube supports.
//
// A housing handle (a VT_HOUSING_WORD element of the graphic's list, see
// geometry/vec.h) names the housing wanted at a tube end; the regeneration
// turns it into a shape by kind in the Housings list of the graphic's
// NeonOutputLists, with holes in Housing Holes. A centre-line element
// flagged VT_NEONTUBESUPPORT gets a support cross in Tube Supports, a hole
// in Tube Support Holes and a tiny drilling mark in the tiny-lines list.
//
// Sizes are real-world inches divided by the graphic's scale factor; every
// built element carries VT_NEONTUBE (the regeneration clears it on the data
// graphics). User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
class VECLIST;
struct FPOINT;
struct NeonOutputLists;
struct VEC;

// One step of a step path: op 0 ends the table; 1 turns, moves with the pen
// up and starts a new loop; 2 turns and draws a line; 3 draws an arc of
// radius `length` whose centre lies a quarter turn to the right, sweeping
// by the angle; 4 draws a line back to the path's start and ends it; 5 turns
// and moves with the pen up.
struct PATHSTEP {
  int op;
  double turn;   // radians
  float length;  // real-world inches
};

// The step tables of the tube support cross and the two boots.
extern const PATHSTEP kTubeSupportSteps[];
extern const PATHSTEP kBootDoublebackSteps[];
extern const PATHSTEP kBootStraightSteps[];

// Runs a step table from the start point and direction, lengths divided by
// the scale, inserting the elements after `after` (each after the previous)
// or appending them. Count -1 runs up to and including the first op 4,
// count -2 up to op 0 and gives the last element VT_END; a positive count
// runs that many steps. Answers the last element made (null when none).
VEC* DrawStepPath(VECLIST& list, const FPOINT& start, double direction, VEC* after,
                  const PATHSTEP* steps, int count, double scale);

// Builds the housing of the handle's kind at the tube end p pointing along
// theta. With a Housings list a copy of the handle goes there and the shape
// is built after it (the graphic's list is untouched) and the handle is
// answered; otherwise the handle itself becomes the shape's first element in
// the graphic's list and the last element built is answered. A handle of no
// kind builds nothing and answers the handle. A custom housing whose id the
// housings library does not hold builds nothing.
VEC* BuildNeonHousing(CGraphic& graphic, VEC* handle, const FPOINT& p, double theta,
                      const NeonOutputLists& lists);

// The tube end that the handle belongs to and its housing: for NHA_PREV
// the end of the centre line before it (which gets VT_END), for NHA_NEXT the
// start of the one after it (pointing away from the tube). Answers the
// element after which the generator goes on.
VEC* BuildNeonHousingAtHandle(CGraphic& graphic, VEC* handle, const NeonOutputLists& lists);

// A support at the centre-line point: the cross (two lines of 2 inches at
// plus and minus 45 degrees) into Tube Supports; with
// "Globals.CreateTubeSupportHoles" a hole of "Globals.TubeStandoffHoleSize"
// "Globals.TubeSupportVertShift" above the point into Tube Support Holes and,
// when that list exists, the tiny mark from its centre into Tiny Lines.
void AddNeonTubeSupport(CGraphic& graphic, const FPOINT& point, const NeonOutputLists& lists);

// The debug text of a housing word: the names of its set bits in the order
// of their values, each followed by a blank; unnamed bits are left out.
// Only the tests call it; defined in tests/support/probes.
const char* HousingWordText(WORD word);
