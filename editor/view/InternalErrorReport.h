// The report of a serious internal error: a handler of the layout window
// threw. The user is told, and a layout with unsaved work is offered a
// backup save ("Backup of <name>") before anything else can go wrong.
// User-interface thread only.
#pragma once

// While a save runs: only the notice that the file on disk is the last
// saved one. Otherwise, when the layout editor holds graphics and undo
// steps: the error text with the offer (OK / Cancel) to save the layout as
// "Backup of " and its file name ("Untitled" with the extension of its
// format without one) in the backup folder, or beside the layout when no
// backup folder is set; the layout is saved there on OK. Otherwise the
// error text alone.
void ReportInternalError(const char* text);

// How many reports were made in this run (for diagnostics and tests).
// Only the tests call it; defined in tests/support/probes.
int GetInternalErrorReportCount();
