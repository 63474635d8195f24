// Autosave: a copy of the open layout written to an ".ASL" file in the
// "Autosave" folder of the per-user data folder, so that work survives a
// crash, with a "Backup of " copy in the backup folder. While the
// per-graphic state store keeps the layout safe ("Globals.UseRobustAS",
// on by default) nothing is written.
//
// Blend bitmaps written beside an autosave go into the same folder, named
// by the SHA-1 digest of their encoded bytes, so that an unchanged bitmap
// is written once and a file is only reused when its size and digest
// match what would be written.
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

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

// The folder of the autosave files and their bitmaps (made when missing).
std::string AutoSaveFolder();
// "<name>(<n>)<ending>" for a layout with a file, else
// "Untitled(<n>)<ending>", in the autosave folder; n tells running
// instances apart.
std::string GetAutoSaveFileName(const std::string& layoutPath, const char* ending);
// The backup file of an autosave file: "Backup of <base>.lyt" in the
// backup folder (the autosave file's own folder when none is set).
std::string GetAutoSaveBackupName(const std::string& autoSavePath);
// The instance number of the names; the process id unless a test set one.
int AutoSaveInstanceNumber();
void SetAutoSaveInstanceNumber(int number);

// The side file of a blend bitmap: its encoded bytes are written to
// "<sha1>-kv7-bitmap.tmp" in the autosave folder unless a file of that
// name with the same size and digest is there already. Answers the path
// (empty for no bytes, or when the file could not be written) and in
// sizeOut the size of the file written now, 0 when an identical file was
// reused.
std::string AutoSaveBitmapFile(const std::string& encoded, std::int64_t* sizeOut);
// The bytes of the side file that an autosaved layout names: only a file
// of the side-file name form, looked up by its name in the autosave folder
// (a layout never makes the program read another file), whose bytes have
// the digest of its name and, when size is not 0, that size. Empty, with
// the reason in error, for a missing, cut or changed file.
std::string ReadAutoSaveBitmapFile(const std::string& storedPath, std::uint32_t size,
                                   std::string* error);
// Set while an autosave runs with "Globals.IdleTimeAutoSaving": the blend
// bitmap writer then hands its bitmaps to AutoSaveBitmapFile.
bool AutoSaveBitmapsActive();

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
