// The LED outline view: while the freehand LED tool is active, ordinary
// graphics show as unfilled grey outlines so that the LED runs placed on
// them stand out. The tool sets the flag when it starts and clears it when
// it ends; the colour queries of the drawing read it on every call.
// User-interface thread only.
#pragma once

void SetLedOutlineView(bool on);
bool IsLedOutlineView();
