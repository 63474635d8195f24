// The program-wide switch that makes screen drawing return at once while
// the layout is rendered into an off-screen bitmap. User-interface thread
// only.
#pragma once

void SetScreenDrawingSuspended(bool suspended);
bool IsScreenDrawingSuspended();
