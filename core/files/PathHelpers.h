// Path helpers. Paths are plain texts of at most 260 characters. Stored
// paths may carry backslashes and drive letters, so every helper takes both
// "/" and "\" as separators; new separators are "/". A drive part ("C:") is
// recognised when a path carries one; Linux paths have none.
//
// Results that are not written into a caller's buffer live in static
// buffers shared by these helpers and stay valid only until the next call
// that uses the same buffer: the splitting helpers share one set of split
// buffers and two result buffers (folders, names); JoinPath rotates through
// ten buffers. They belong to the user-interface thread.
#pragma once

#include <cstdint>

#include <cstddef>
#include <string>

// Size of the path buffers (the system's path limit of the stored formats).
constexpr int kPathBufferSize = 260;
// Number of buffers in the JoinPath ring.
constexpr int kJoinPathRingSize = 10;

// Copies at most size - 1 characters and always terminates; nothing when a
// pointer is null or size is 0.
void SafeStrCopy(char* destination, const char* source, std::size_t size);

// Folder and name joined by "/" unless the folder is empty or ends in a
// separator or a colon; at most 259 characters; in the next ring buffer.
const char* JoinPath(const char* folder, const char* name);

// Drive and folder of the path, with the trailing separator.
const char* GetFileFolder(const char* path);
// The same without the trailing separator, except right after a drive colon
// or when the folder is the root "/".
const char* GetFileFolderTrimmed(const char* path);
// Drive and folder joined with the base name (the path without extension).
const char* GetPathWithoutExtension(const char* path);
// Base name and extension.
const char* GetFileNameFromPath(const char* path);
// Base name only.
const char* GetFileBaseName(const char* path);
// The extension with its dot, lower-cased when asked.
const char* GetFileExtension(const char* path, bool lowerCase);
// The extension with its dot, through split buffers of its own.
const char* GetFileExtension(const char* path);
// The path (at most 255 characters) with everything from its last dot
// replaced by the extension, or the extension appended when it has no dot.
const char* ChangeFileExtension(const char* path, const char* extension);
// True when the path's extension equals the given one, ignoring case.
bool HasFileExtension(const char* path, const char* extension);

// Makes the path the current folder (a trailing separator is ignored); false
// for a path with a drive letter (there are no drives) or when the folder
// cannot be made current.
bool SetCurrentFolder(const char* path);
// The current folder, at most size - 1 characters; returns the buffer.
char* GetCurrentFolder(char* buffer, int size);
// True for a drive ("C:", "C:\") and for an existing folder; a trailing
// separator is ignored.
bool IsFolder(const char* path);
// True when a file or folder of that name exists.
bool FileExists(const char* path);
// The file's last write time as a Windows file time (100-nanosecond steps
// since 1601-01-01 UTC); 0 when there is no such file.
std::uint64_t GetFileWriteTime(const char* path);

// The path as the system takes it: backslashes become "/".
std::string NativePath(const std::string& path);
// The path with each component that does not exist as written replaced by an
// entry of its folder whose name differs only in letter case, so that data
// files named with mixed case ("led\" and "LED\") are found. Components with
// no match are kept as written. Returns the native path.
std::string ResolvePathCase(const std::string& path);

// A new empty file with a unique name beginning with the prefix in the
// system's temporary folder; its path, or empty when none could be made.
std::string MakeTempFileName(const char* prefix);
