// Paths of the program's data files and the start-up log.
#pragma once

// Number of buffers in the data-file path ring.
constexpr int kDataFilePathRingSize = 10;

// The full path of a data file: in the per-user data folder when
// limited-user mode is on and programFolder is false, else in the program
// folder. Backslashes of the name become "/", and a name whose letter case
// differs from the files on disk finds them. The result (at most 259
// characters) is one of ten ring buffers, valid for ten further calls.
const char* GetDataFilePath(const char* name, bool programFolder = false);

// The path of the start-up log "startup.log".
const char* GetStartupLogPath();

// Appends "[hh:mm:ss] text" to the start-up log. Mode 0 writes only while
// the log exists and is writable, 1 creates it when needed, -1 writes like
// mode 0 and then deletes the log.
void WriteStartupLog(const char* text, int mode);
