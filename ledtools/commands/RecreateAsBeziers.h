// "Recreate as Beziers - Tight / Medium / Loose" (commands 25622 to 25624):
// a graphic's outline rebuilt with Beziers at the tolerance of the command.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;

constexpr UINT IDM_LED_RECREATE_AS_BEZIERS_TIGHT = 25622;
constexpr UINT IDM_LED_RECREATE_AS_BEZIERS_MEDIUM = 25623;
constexpr UINT IDM_LED_RECREATE_AS_BEZIERS_LOOSE = 25624;

// 0.001, 0.003 or 0.005 of the graphic's height; 0.001 for any other id.
float RecreateAsBeziersTolerance(UINT id);

// The graphic rebuilt (RecreateWithBeziers, tools/RecreateWithBeziers.h) as
// one undo step, its progress on the control when one is given; then the
// current editor's window is repainted.
void RecreateAsBeziers(CGraphic* graphic, UINT id, HWND progressControl);
