// Auto-connect of an LED letter's runs: the letter's open loops, each
// carrying one run, are joined end to end by straight lines where the
// shortest clear connection between two runs' ends crosses neither another
// run nor a neighbouring graphic's outline, one join per pass, the letter's
// LED data rebuilt from the joined path after every pass.
// User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "geometry/curves/lineseg.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CLEDRun;
class CLEDRuns;
class CEditorLink;

// "Auto Connect LED Runs" of the LED menu, on the current part.
constexpr UINT IDM_LED_AUTOCONNECT = 25630;

// Which ends a connection joins.
enum LEDConnectionKind : int {
  kConnectNone = 0,
  kConnectStartToStart = 1,
  kConnectEndToStart = 2,
  kConnectStartToEnd = 3,
  kConnectEndToEnd = 4,
};
// "None", "ClearStartToStart", "ClearEndToStart", "ClearStartToEnd",
// "ClearEndToEnd", "Unknown" for any other kind.
// Only the tests call it; defined in tests/support/probes.
const char* LEDConnectionKindName(int kind);

struct LEDRunEnd;

// One candidate join from a run to another.
struct LEDConnection {
  LEDRunEnd* From = nullptr;
  LEDRunEnd* To = nullptr;
  int Kind = kConnectNone;
  float Length = 0;
};

// One run's working record during a pass, in the letter's own
// coordinates.
struct LEDRunEnd {
  FPOINT Start;
  FPOINT End;
  CLEDRun* Run = nullptr;  // not owned
  LEDRunEnd* Partner = nullptr;
  CLEDModule ModuleType;   // a copy of the run's first module
  std::vector<std::unique_ptr<LEDConnection>> Candidates;  // by ascending length
};

// Joins the letter's runs until no clear join is left, within as many
// passes as the letter had runs at the start (every join removes one).
// With undo the whole command is one deep-copy step "Auto Connect LED
// Runs". Nothing, and no step, for a graphic that is no LED letter.
// Answers the last pass's joins (0 after a completed run).
int AutoConnectLEDRuns(CEditorLink& editor, CGraphic* graphic, bool withUndo);
// One pass: at most one join, then the letter's LED data rebuilt; answers
// the joins made (0 or 1), also written to count.
int AutoConnectPass(CEditorLink& editor, CGraphic* graphic, int& count);
// The outline segments, in layout coordinates, of the editor's other
// graphics whose rotated bounds overlap the letter's; LED letters and
// graphics carrying modules are left out.
std::vector<LINESEG> CollectObstacleSegments(CGraphic* graphic, CEditorLink& editor);
// The segment crosses one of the obstacles.
bool ObstaclesCrossSegment(const std::vector<LINESEG>& obstacles, const LINESEG& segment);
