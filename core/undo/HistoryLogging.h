// The program's two history logs and the functions that write to them.
#pragma once

class CHistoryLog;

// The session history log and the print log.
CHistoryLog& GetSessionHistoryLog();
CHistoryLog& GetPrintLog();

// "Globals.LogHistory": the session history log is kept.
bool IsHistoryLoggingOn();
// "Globals.AnalyzeCrashLogs": crashed session logs are archived at start.
bool IsCrashLogAnalysisOn();

// Writes the text to the activity log (kind 0) while that is enabled, and as
// a done line to the session history log while history logging is on.
void LogHistoryText(const char* text);
// While a print job runs (the print log is open): "Printing: " and the
// system's error text for the step named by context.
void LogPrintStep(const char* context);

// The local date and time "MM/DD/YY hh:mm:ss" in a static buffer of 200
// characters.
const char* TimeDateString();
