// Helpers over the modules of LED runs that the freehand LED tool and its
// population share: module lists, joining two runs at their end modules,
// and the look-up of a node's x bucket. User-interface thread only.
#pragma once

#include <map>
#include <vector>

#include "geometry/frect.h"
#include "geometry/fpoint.h"
#include "led/runs/LEDRun.h"

class CGraphic;
class CLEDModule;
class CLEDRuns;

// Every module of the runs, run by run (flag as CLEDRuns::CollectModules's
// clearStart).
CLEDModulePtrList BuildModuleListOfRuns(CLEDRuns* runs, bool flag);
// The same for one run.
CLEDModulePtrList BuildModuleListOfRun(CLEDRun* run, bool flag);
// The same for the runs of a graphic; empty without runs.
CLEDModulePtrList BuildModuleListOfGraphic(CGraphic* graphic);
// Joins the run of a and the run of b at those modules: the longer run
// first, a's run turned so a is its last module and b's so b is its first,
// a lone b turned so that its back point is the one nearer to a; b's
// modules are moved onto a's run, which takes b's path when it has none,
// and b's run is removed from the runs. Answers a's run. Null when a module
// is in no run of the runs, and for two modules of the same run (with
// showMessage, string 16077 is shown first).
CLEDRun* JoinRunsAtModules(CLEDRuns& runs, CLEDModule* a, CLEDModule* b, bool showMessage);
// The index range of a node's x among buckets: the map holds each bucket's
// first x and first index, in order of x. For the bucket whose x is at most
// x and whose successor's is above it: from the previous bucket's index
// (its own for the first bucket) to the successor's index minus 1; for the
// last bucket up to lastIndex. False, nothing set, when x lies before every
// bucket or there is none.
bool FindIndexRange(const std::map<float, int>& buckets, int lastIndex, float x, int& first,
                    int& last);
// The share of the module's largest centre-to-centre distance below which
// its modules are not laid: for a module that gives its smallest
// centre-to-centre distance, that distance (at least its length) and half
// its width, so that neighbours on a curve keep clear of each other (at
// most 1); for one that gives none, fallback.
float SmallestSpacingFactor(const CLEDModule& module, float fallback);
