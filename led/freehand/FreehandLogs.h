// The logs of the freehand LED tool and of the node lists and radar it
// sets up. User-interface thread only.
#pragma once

// Writes the text as one line to one of the freehand logs: a feature log
// always (with its banner when the log has one), a diagnostic log only in
// the diagnostic mode. False for a name that is no freehand log.
bool WriteFreehandLog(const char* name, const char* text);
