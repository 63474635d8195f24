// Session history logs of sessions that ended without an orderly exit, and
// their ZIP archives.
#pragma once

#include <string>

// True when the last lines of the log show no orderly stop: of the last
// three lines (the first line of the file never counts), the middle one
// lacks "STOPPED: ". A log that cannot be read, or that has fewer lines,
// indicates no crash.
bool DoesLogIndicateCrash(const std::string& path);

// The registry value that names the newest crash archive, below
// HKEY_LOCAL_MACHINE: the crash mail sends the file it names.
constexpr const char* kCrashDumpKey = "SOFTWARE\\Microsoft\\DrWatson";
constexpr const char* kCrashDumpValue = "CrashDumpFile";

// Packs the log into "<log without extension>.zip" beside it; with move the
// archive then goes to "logs/crash" and is registered as the newest crash
// archive (kCrashDumpValue), with truncate the log is left empty. Answers
// the archive's path, or the log's own path when packing failed (after
// telling the user).
std::string MoveToZIP(const std::string& path, bool truncate, bool moveToCrashFolder);

// Archives every crashed session log into "logs/crash" and empties it. When
// the scan took longer than a second, every session log is moved into
// "logs/archived" so that the next start has less to read.
void ScanCrashLogs();

// Scans taking longer than this (milliseconds) move the logs aside.
constexpr long kSlowCrashScanMs = 1000;
