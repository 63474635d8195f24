// The process-wide force-no-weld-outline flag: while it is set, dynamic
// outlines skip welding (fast previews while a value is dragged). The
// value-drag control clears it when its button is released.
// User-interface thread only.
#pragma once

// Sets the flag and traces "Globals.ForceNoWeldOutline %d".
void SetForceNoWeldOutline(bool on);
bool IsForceNoWeldOutline();
