// File operations that need the system's own calls: unique temporary files
// and writing a whole file so that the old content survives any failure.
#pragma once

#include <cstddef>
#include <string>

// Creates a new, empty file with a unique name that begins with the prefix
// in the given folder (the system's mkstemp); returns its path, or an empty
// text when no file could be made.
std::string PlatformCreateUniqueFile(const std::string& folder, const std::string& prefix);

// Writes the bytes to a temporary file beside the target, flushes it to the
// disk and renames it over the target in one step. On any failure the
// temporary file is removed, the target is left as it was and the result is
// false. A file that already exists keeps its permission bits.
bool PlatformWriteFileAtomically(const std::string& path, const void* data, std::size_t size);

// Renames a file to a new name that must not exist yet; false (and nothing
// changed) when the new name exists or the rename fails.
bool PlatformRenameNoReplace(const std::string& from, const std::string& to);
