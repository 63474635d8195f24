// Smoothing of graphics by forced tangency for the tools, and the node
// smoothing of revectorized graphics. Each part of a group is smoothed on
// its own, with its own deep-copy undo action "Smooth" when asked.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;

// Flags of ForceTangencyOnGraphic.
constexpr DWORD kSmoothKeepLines = 0x2;  // lines are not turned into arcs first

// The smoothing of other tools: per part (with an undo action when asked)
// lines into arcs at the line-merge angle (unless kSmoothKeepLines), then
// repeats k tangency passes at deviation maxDeviation and a clean-up with
// the line-merge angle, minimum length, options, deviation and tiny turn
// until the clean-up merges nothing. Answers 1, or 2 when Escape ended a
// part's repeats.
int ForceTangencyOnGraphic(CBaseGraphic* graphic, DWORD flags, bool recordUndo, int options,
                           double lineAngle, double maxDeviation, double minLength, int passes,
                           double tinyTurn);

// Smooths the nodes of a revectorized graphic (six passes at 0.02, and the
// second smoothing when asked) and marks it smoothed (PF5 0x1000).
void SmoothRevectorized(CBaseGraphic* graphic, bool recordUndo, bool secondSmoothing);
