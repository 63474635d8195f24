// The wiring order of the turbo fill's modules. The analysis places them
// in chain order, first-row cells across the whole letter before the
// others, which is no order for a wire. Here every module is taken to the
// wall it was measured from: the nearest point of the letter's outline runs
// (the runs the LED rebuild cuts from the outline, CGraphic::MakeOutlineRuns:
// loops in their order, each along its path). The modules of one row (band)
// along one wall run form a run in its direction: rows are cut where the
// rebuild cuts its runs (at sharp turns, where a wire would bow out of the
// letter round the corner), where the next module lies farther than the
// limit, and where the wire to it would cross a wall (across a notch of the
// letter); the ring of a loop without sharp turns starts after its widest
// gap. Runs follow the
// loops' order, rows from the wall inward. Each module is turned to face
// the next one of its run (the last one away from the one before), so that
// every wire leaves a module's front for the next module's back.
#pragma once

#include <vector>

#include "led/channel/turbo/TurboGrid.h"

class CLEDRuns;

std::vector<std::vector<TurboModule>> TurboWallRuns(const std::vector<TurboModule>& placed,
                                                    const CLEDRuns& walls, double limit);
