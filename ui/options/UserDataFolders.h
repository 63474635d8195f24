// Limited-user mode's program functions: moving the program's folder
// settings to the per-user folders and copying the settings files there.
// The main folder is the program's own data set (the install folder's
// "data"); the application data folder is the per-user data folder
// (ApplicationFolders::DataFolder). User-interface thread only.
#pragma once

#include <string>

#include "services/DataFolderSeed.h"

// The program's own data set: the source the settings files are copied
// from.
std::string MainDataFolder();

// The Directories page's main folder: the folder the program reads its data
// files from (the per-user data folder while data is kept per user), on
// which the other folders' defaults and "Use Main directory as base" rest.
std::string DataFilesFolder();

// Copies the main folder's files ending in ".dat", ".lex", ".sup", ".clr",
// ".pal" or ".et" (letter case aside) into the application data folder:
// regular files of the folder itself only, links never followed, a file the
// folder already has never overwritten. Each attempt is traced with its
// result.
DataSeedResult CopySettingsToAppFolder(const std::string& mainFolder, const std::string& appFolder);

// Switches the folders to the per-user ones: the settings files are copied
// first (CopySettingsToAppFolder); then "Globals.AppDataFolder" becomes the
// per-user data folder, plots its "Plots", layouts the documents folder's
// "Layouts" (made when missing), backups that folder's "Backups", and the
// settings are saved. A copy that fails is shown with the file and the
// system's reason, limited-user mode is switched off again and nothing
// else changes; false then.
bool SwitchToUserDataFolders();
