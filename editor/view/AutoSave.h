// Autosave: a copy of the open layout written to an ".ASL" file in the
// "Autosave" folder of the per-user data folder, so that work survives a
// crash, with a "Backup of " copy in the backup folder. While the
// per-graphic state store keeps the layout safe ("Globals.UseRobustAS",
// on by default) nothing is written.
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "bitmaps/blends/AutoSaveBitmaps.h"

class CLayoutEditor;

// The answers of AutoSave beside the save's own.
constexpr int kAutoSaveNothing = 0;
constexpr int kAutoSaveWritten = 1;
constexpr int kAutoSaveTooLarge = 3;

// Writes the autosave file: 0 while the robust store is in use, 3 when the
// layout's estimated size is above "Globals.LargestToAutoSave" megabytes
// and force is off, else the save's answer (1 written). With backup and
// "Globals.CreateBackupFiles" on, the file is copied to the backup folder.
int AutoSave(CLayoutEditor* editor, bool force, bool backup);

// The crash backup of a modified layout when the program is made to stop
// (a logout, a shutdown): the per-graphic state store when it is in use,
// which then stays on disk for the next start to offer, else the autosave
// file, whatever the size limit and the store setting say, which the close
// then keeps. The save's answer (1 written).
int WriteCrashBackup(CLayoutEditor* editor);

// The autosave files that runs which did not end normally left in the
// autosave folder (this instance's own and those of instances still
// running, which hold their lock from their first autosave, aside; the
// locks of ended instances are removed), offered one by one with
// string 7349 in name order: Yes renames the file to the ending ".lyt" and
// opens it, which ends the offer; No deletes it. True when a layout was
// opened.
bool OfferAutoSaveFiles(CLayoutEditor* editor);
// The crash-recovery step: the active store's restore and, when that
// restores nothing, the autosave files' offer. 1 when a layout was
// restored, else 0.
int RecoverCrashedLayout(CLayoutEditor* editor);

// "<name>(<n>)<ending>" for a layout with a file, else
// "Untitled(<n>)<ending>", in the autosave folder; n tells running
// instances apart.
std::string GetAutoSaveFileName(const std::string& layoutPath, const char* ending);
// Deletes the autosave file of the layout of that path (none: untitled).
void DeleteAutoSaveFile(const std::string& layoutPath);
// The backup file of an autosave file: "Backup of <base>.lyt" in the
// backup folder (the autosave file's own folder when none is set).
std::string GetAutoSaveBackupName(const std::string& autoSavePath);
// The instance number of the names; the process id unless a test set one.
int AutoSaveInstanceNumber();
// Only the tests call it; defined in tests/support/probes.
void SetAutoSaveInstanceNumber(int number);

// For the length of an autosave: embedded bitmaps are written as side files
// (format 2) and, with "Globals.IdleTimeAutoSaving" on, tiled images are
// embedded and the bitmap switch is set. Every exit, a throw too, puts the
// two settings back (in the record and the settings store) and clears the
// switch.
class AutoSaveSettingsGuard {
 public:
  AutoSaveSettingsGuard();
  ~AutoSaveSettingsGuard();
  AutoSaveSettingsGuard(const AutoSaveSettingsGuard&) = delete;
  AutoSaveSettingsGuard& operator=(const AutoSaveSettingsGuard&) = delete;

 private:
  int bitmapFormat_;
  int embedTiled_;
};
