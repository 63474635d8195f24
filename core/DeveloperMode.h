// The diagnostic mode of the program: trace output, developer logs and
// diagnostic markers are only produced while it is on.
#pragma once

// True when the program runs in its diagnostic mode. Worked out once from the
// environment variable LUMAFORM_DEVELOPER_MODE ("1" = on, anything else or
// missing = off) and cached; force works it out again.
bool IsDeveloperMode(bool force = false);

// Sets the cached answer directly, so tests can run with the mode on or off
// whatever the environment says. A later IsDeveloperMode(true) reads the
// environment again.
void SetDeveloperModeForTest(bool on);
