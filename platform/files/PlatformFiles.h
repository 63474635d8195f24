// File operations that need the system's own calls: unique temporary files
// and writing a whole file so that the old content survives any failure.
#pragma once

#include <cstddef>
#include <string>

// Creates a new, empty file with a unique name that begins with the prefix
// in the given folder (the system's mkstemp); returns its path, or an empty
// text when no file could be made.
std::string PlatformCreateUniqueFile(const std::string& folder, const std::string& prefix);

// The folder "<parent>/<prefix>-<user id>" for the current user alone:
// made with mode 0700, or, when it exists, kept only when it is a real
// folder (no link is followed) owned by this user, its mode then narrowed
// to 0700. Its path, or an empty text when the parent is missing or the
// name is taken by something else.
std::string PlatformPrivateUserFolder(const std::string& parent, const std::string& prefix);

// Writes the bytes to a temporary file beside the target, flushes it to the
// disk and renames it over the target in one step. On any failure the
// temporary file is removed, the target is left as it was and the result is
// false. A file that already exists keeps its permission bits.
bool PlatformWriteFileAtomically(const std::string& path, const void* data, std::size_t size);

// Reads the whole file, bytes as stored, into text; false (text untouched)
// when it cannot be opened or is a folder. When missing is given it tells
// why a read failed: true when nothing but a folder has the path, false
// when a file has it that cannot be read. A regular file is read in one
// call of the size the open file gives, growing beyond it if it grew.
bool PlatformReadFile(const std::string& path, std::string& text, bool* missing = nullptr);

// Renames a file to a new name that must not exist yet; false (and nothing
// changed) when the new name exists or the rename fails.
bool PlatformRenameNoReplace(const std::string& from, const std::string& to);

// Flushes the file's content to the disk (fsync); false when the file
// cannot be opened or the flush fails.
bool PlatformSyncFile(const std::string& path);

// Renames the file over the target in one step (the target, when it
// exists, is replaced, never deleted first), giving it the target's
// permission bits, and flushes the folder. On failure the target is as it
// was and the system's error code is in errno.
bool PlatformReplaceFile(const std::string& from, const std::string& to);
