// Smooth open paths through the centres of placed modules: one cubic
// Bezier from each module to the next with its handles along the modules'
// directions, or two meeting at the direction lines' crossing where the run
// turns by 70 to 100 degrees (corner mode), or a straight one where it turns
// back further. "Convert LED Run to Open Center Path" replaces a letter's
// runs by such paths, the letter then being a plain vector graphic.
// User-interface thread only.
#pragma once

#include <vector>

#include "geometry/curves/bez.h"

class CGraphic;
class CLEDModule;

// What the rotation comes back as when a later module's rotation angle
// differs from the one passed in.
constexpr double kMixedModuleRotations = 10000000.0;

// Appends one Bezier per pair of consecutive modules (two at a corner in
// corner mode) and answers how many records the vector holds now. rotation
// comes in as the first module's rotation angle and becomes
// kMixedModuleRotations when another differs; the path is the same either
// way. With corners, every Bezier built in corner mode is also appended to
// it (screen feedback of the freehand tool). Logs its name to the activity
// log when that is on.
int CalcBezierPathFromModules(std::vector<BEZ>& segments, const std::vector<CLEDModule*>& modules,
                              double& rotation, bool cornerMode,
                              std::vector<BEZ>* corners = nullptr);

// Appends an open path (start, then a Bezier per record, the last element
// with VT_END) per run of two or more modules in corner mode, deletes every
// run and clears PF3_LED. With undo, a deep copy of the graphic ("Convert
// to Centered Run") is recorded in the open group. Nothing for no graphic
// or one whose runs hold no module; false then.
bool ConvertRunToCenterPath(CGraphic* graphic, bool withUndo);
