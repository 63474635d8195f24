// The process-wide non-zero (winding) fill mode of outline fills: while it
// is on, outlines are filled by the winding rule instead of even-odd. The
// value-drag control switches it on for a press and restores it at the
// release. User-interface thread only.
#pragma once

void SetNonZeroFillMode(bool on);
bool IsNonZeroFillMode();
