// The timing test of a plain autosave: the layout's graphics written as
// they are held in memory, with their elements and bitmap pixels, to
// "autosave.dat" in the data folder. Nothing reads the file back.
#pragma once

#include <string>

class CLayoutEditor;

// Writes, every integer 32-bit little-endian: the number of graphics, then
// for each graphic in list order its record as the editor's list holds it
// (the list's item size), its element count and the 28-byte elements, and
// 1 with the width, height and whole pixel buffer of its bitmap's surface,
// or 0 without one. The file is written beside the target and renamed over
// it; then "Fast Autosave time: %d ms" is shown. Answers the file's path,
// empty (and nothing shown) when it could not be written.
std::string TimeFastAutosave(CLayoutEditor& editor);
