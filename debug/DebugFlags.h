// The developers' debug flags file, "KV32_DEBUG.INI", section "DebugFlags":
// one "name=value" line per switch. It lies in the user's configuration
// folder, beside the registry file.
#pragma once

// The file's path, in a buffer of 260 characters that each call rewrites;
// a longer path is cut to fit.
const char* GetDebugIniPath();

// Opens the flags file with the desktop's text editor. A missing file is
// created first with an empty "[DebugFlags]" section, so that the editor
// has something to open. Answers whether the file was handed on.
bool EditDebugFlags();

// The value of a named flag. The switches are fixed at their defaults:
// the answer is the default, whatever the file holds. The weld reads
// "INLINE_COINC1" (0), "SORT_ADJUST" (1), "AFC_MOD1" (0),
// "COMBINE_SEGMENTS" (1) and "COMBINE_SEGMENTS_SIZE" (100).
int GetDebugFlag(const char* name, int defaultValue);
