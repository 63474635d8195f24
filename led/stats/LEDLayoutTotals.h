// The layout totals from the layout's LED letters and power-supply graphics
// and from one pass of the statistics store (CLEDStatsQuery): the provider
// the variable-text update uses unless another is installed.
#pragma once

#include "led/stats/LayoutTotals.h"

class CGraphics;

// The totals of the editor's graphics, in list order.
LayoutTotals ComputeLEDLayoutTotals(CEditorLink& editor);
// The same over a list of graphics.
LayoutTotals ComputeLEDLayoutTotals(const CGraphics& graphics);
// The layout luminance of the last computation (cd/m²), which the layout
// keeps until the next update.
double GetLayoutLuminance();
