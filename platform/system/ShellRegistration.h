// Registration of a document type with the desktop: a freedesktop MIME type
// and a desktop entry that opens files of that type with the program, and
// the thumbnailer entry through which the desktop asks the program for the
// files' thumbnails, all written under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share). Nothing is written outside it.
#pragma once

#include <string>

#include "platform/system/GlobalMemory.h"

struct ShellFileType {
  std::string typeId;       // the program's file type id, e.g. "Lumaform.Layout"
  std::string mimeType;     // e.g. "application/x-lumaform-layout"
  std::string displayName;  // e.g. "Lumaform Layout"
  std::string extension;    // with its point, e.g. ".lyt"
  std::string programPath;  // the program file that opens the documents
  bool claimExtension = true;  // the MIME type names the extension's files
};

// The MIME type the desktop's database gives files with the extension (with
// its point) by their name alone; empty when it knows none.
std::string PlatformMimeTypeForExtension(const std::string& extension);

// Writes "mime/packages/<typeId>.xml" (without the extension's pattern
// when the type does not claim it) and "applications/<typeId>.desktop"
// (the type id lower-cased, its points made dashes) and refreshes the user's
// MIME and desktop caches when the tools for that are installed. A file
// that holds the right text already is left alone (a start that finds the
// registration in place writes nothing and refreshes no cache). False when
// a field is empty or unfit for a file name or a MIME type (nothing is then
// written) or when a file cannot be written.
bool PlatformRegisterFileType(const ShellFileType& type);

// The files PlatformRegisterFileType writes for the type id.
std::string ShellMimePackagePath(const std::string& typeId);
std::string ShellDesktopEntryPath(const std::string& typeId);

// Writes "thumbnailers/<typeId>.thumbnailer" (the name as the desktop
// entry's), which has the desktop run the program as
// "<program> --thumbnail <input> <output PNG> <size>" for files of the
// MIME type. A file that holds the right text already is left alone.
// False when a field is unfit or the file cannot be written.
bool PlatformRegisterThumbnailer(const std::string& typeId, const std::string& mimeType,
                                 const std::string& programPath);
// Removes that file; true when it is not there afterwards.
bool PlatformUnregisterThumbnailer(const std::string& typeId);
std::string ShellThumbnailerPath(const std::string& typeId);

// Writes the picture of a packed DIB as a PNG file, scaled down to fit a
// square of size pixels (a smaller picture keeps its size; size 0 or less
// keeps it too). False for no picture or a file that cannot be written.
bool PlatformWriteThumbnailPng(HGLOBAL dib, const std::string& path, int size);
