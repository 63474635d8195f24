// Start-up and the event loop of the process's user interface.
#pragma once

// Creates the process's application object (once). When no display platform
// is named in the environment and no display is reachable, the offscreen
// platform is chosen, so tests and headless runs need no X server.
void PlatformStart(int& argc, char** argv);

// Destroys the application object; the end of main calls it, while Qt is
// still whole. Without it the object is left to the end of the process.
void PlatformStop();

// True once PlatformStart has run.
bool PlatformStarted();

// Runs the event loop until PlatformQuit; returns the exit code.
// Only the tests call it; defined in tests/support/probes.
int PlatformRun();

// Processes pending events without waiting (tests and long operations).
// Only the tests call it; defined in tests/support/probes.
void PlatformProcessEvents();

// Processes events for about the given time in milliseconds.
void PlatformProcessEventsFor(int milliseconds);
