// A graphic's outline rebuilt as a chain of cubic Beziers and lines within a
// tolerance (a share of its height), by the Bezier fit
// (tools/BezierFitEngine.h). User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;

// With withUndo the rebuild is one undo step "Recreate as Beziers" (a deep
// copy of the graphic). Progress goes to the progress control when one is
// given, else, with withProgress, to a bottom progress meter "Recreating
// with Beziers". With keepCentre the graphic's centre stays where it was.
void RecreateWithBeziers(CGraphic* graphic, float tolerance, bool withUndo, bool withProgress,
                         HWND progressControl, bool keepCentre);
