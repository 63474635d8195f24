// File helpers: whole-file reads and writes, copy and move, folder chains,
// directory searches and folder listings. Paths may use "/" or "\".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Attribute bits of a directory-search entry.
constexpr std::uint32_t kFindAttrReadOnly = 0x01;
constexpr std::uint32_t kFindAttrSubdir = 0x10;
constexpr std::uint32_t kFindAttrArchive = 0x20;

// One entry found by a directory search. Files carry the archive bit,
// folders the folder bit; entries the user may not write are read-only.
struct FileFindData {
  std::uint32_t attrib = 0;
  std::int64_t timeCreate = 0;  // seconds since 1970; the system keeps no
  std::int64_t timeAccess = 0;  // creation time, so all three are the time
  std::int64_t timeWrite = 0;   // of the last change
  std::uint64_t size = 0;
  char name[260] = {};
};

// Moves a file. With replace, an existing file at the new path is replaced
// in one step (it is never deleted first); without, an existing new path
// makes the move fail. Works across file systems. Writes the move to the
// start-up log. True when the file was moved.
bool MoveFileTo(const char* oldPath, const char* newPath, bool replace);
// Creates the folders of a path to a file: every part but the last (the
// file's name) becomes a folder when it does not exist; empty parts are
// skipped and failures ignored. 1 when the path has at least two parts, 0
// (nothing created) otherwise.
int CreateFolderPath(const char* path);

// Writes the text (without terminator) as the whole file; true when written.
bool WriteStringToFile(const char* path, const std::string& text);
// The whole file; empty when it cannot be opened.
std::string ReadFileToString(const char* path);
// The whole file, read in binary mode, in place of the text; false (the
// text left as it was) when the file cannot be opened.
bool ReadFileIntoString(std::string& text, const char* path);
// The whole file into bytes; its size, 0 when it cannot be opened.
std::size_t ReadFileToByteArray(std::vector<std::uint8_t>& bytes, const char* path);

// Directory search, as the run time's find-first and find-next: the pattern
// is a folder and a name that may hold "*" and "?" (matched ignoring case;
// "*.*" matches every name). A search of a folder's entries finds "." and
// ".." first, then the entries ordered by name. FindFirstFileEntry answers
// true when nothing was found; FindNextFileEntry 0 when it found the next
// entry. The entry found is copied into the caller's record when one is
// given; without a handle the last search is used. A search ends (its
// handle is no longer valid) when FindNextFileEntry finds nothing more.
bool FindFirstFileEntry(const char* pattern, std::uint32_t attributeMask, FileFindData* found,
                        std::intptr_t* handle);
int FindNextFileEntry(FileFindData* found, std::intptr_t* handle);

// Appends the files (or the folders, when asked) of the folder that match the
// pattern and, when a filter is given, whose full path contains it: full
// paths, titles (names without extension) or names. With recursion every
// subfolder is searched too, for every file in it.
void FindFilesInFolder(std::vector<std::string>& found, const char* folder, const char* pattern,
                       bool folders, const char* filter, bool recurse, bool fullPaths, bool titles);
