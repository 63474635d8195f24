// Diagnostic logs: lines that only the diagnostic mode writes, to a named
// file of the logs folder.
#pragma once

// Appends the text as one line to logs/<fileName> opened with the mode
// ("at" appends), banner lines as AppendToLog writes them when flag is
// set. Does nothing unless the program runs in its diagnostic mode.
void WriteDeveloperLog(const char* fileName, const char* text, const char* mode, bool flag);
