// Smoothing of graphics by forced tangency: the "Smooth Vectors" command
// with its tolerance dialog and process window, the same smoothing for other
// tools without either, and the node smoothing of revectorized graphics.
// Each part of a group is smoothed on its own, with its own deep-copy undo
// action "Smooth"; a command opens one undo group, so that one undo restores
// every part. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;

// Flags of SmoothVectors.
constexpr DWORD kSmoothSinglePass = 0x1;  // at most one tangency pass per part
// Flags of ForceTangencyOnGraphic.
constexpr DWORD kSmoothKeepLines = 0x2;  // lines are not turned into arcs first

// The "Smooth Vectors" command: asks the tolerance, then per part turns its
// lines into arcs and repeats two tangency passes and a clean-up until the
// clean-up merges nothing. A cancel in the process window, or Escape after
// a pass, ends the part's repeats: what was corrected stays (and is undone
// with the rest), the remaining parts are still turned into arcs but not
// smoothed after a cancel. Answers 1, or 2 after a cancel (in the dialog:
// before any change).
int SmoothVectors(CBaseGraphic* graphic, DWORD flags);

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
