// The program-wide switch that makes screen drawing return at once while
// the layout is rendered into an off-screen bitmap. No rendering in the
// program turns it on, so it stays off. User-interface thread only.
#pragma once

bool IsScreenDrawingSuspended();
