// Registration of a document type with the desktop: a freedesktop MIME type
// and a desktop entry that opens files of that type with the program, both
// written under the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share). Nothing is written outside it.
#pragma once

#include <string>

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
