// Folders the system knows about: the user's home, documents and temporary
// folders (the program's own folder is in platform/files/ProgramFolder.h).
#pragma once

#include <string>
#include <vector>

// The user's home folder ($HOME, else the password database's entry).
std::string PlatformHomeFolder();

// The user's documents folder as the desktop reports it (XDG documents).
std::string PlatformDocumentsFolder();

// The system's folder for temporary files ($TMPDIR, else /tmp).
std::string PlatformTempFolder();

// The ICC profile folders: "color/icc" in each of the system's XDG data
// folders, in their order, then in the user's data folder. Only folders
// that exist are listed.
std::vector<std::string> PlatformColorProfileFolders();

// True when the folder exists and this user may create files in it.
bool PlatformFolderIsWritable(const std::string& folder);
