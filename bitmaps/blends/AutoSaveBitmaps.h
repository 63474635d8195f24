// The blend bitmaps of an autosave: written beside the autosave file in the
// "Autosave" folder of the per-user data folder, named by the SHA-1 digest of
// their encoded bytes, so that an unchanged bitmap is written once and a
// file is only reused when its size and digest match what would be written.
// The blend record's writer and reader use them while an autosave runs.
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

// The folder of the autosave files and their bitmaps (made when missing).
std::string AutoSaveFolder();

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
// Set and cleared by the autosave around its run.
void SetAutoSaveBitmapsActive(bool on);
