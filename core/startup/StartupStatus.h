// Where the start-up reports its steps: every status text goes to the
// start-up log and moves the installed step display (the splash's progress
// bar, while the splash is up) one step. The areas that load at start-up
// report here without knowing the splash. User-interface thread only.
#pragma once

// Writes the text to the start-up log, then steps the installed display.
void ShowStartupStatus(const char* text);

// What moves the display one step; the splash installs its own when it is
// made. Null removes it: the statuses then go to the log alone.
using StartupStatusStep = void (*)();
void SetStartupStatusStep(StartupStatusStep step);
