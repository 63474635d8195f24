// The warp presets: the saved warp shapes of the text file "WARPS.DAT" in
// the data folder, one program-wide list shared by the warp bar and its
// preset combo box.
//
// The file: a first line with the version ("%d", written as 3; presets are
// read only above 2), then per preset one line "WARP: " with, for each of
// the four edges, "%d, %.3f %.3f, %.3f %.3f, %.3f %.3f, %.3f %.3f " (its
// flags, then p0 to p3), and the shape's rectangle "[%.3f %.3f %.3f %.3f]"
// in the order left, bottom, right, top; an empty line follows each preset.
// Names are not stored: the list shows presets by index ("Warp 0" ...).
// A preset line that does not parse is skipped and reading goes on at the
// next "WARP:" line.
#pragma once

#include <string>
#include <vector>

#include "effects/kinds/WarpEffect.h"

std::vector<WARPSHAPE>& GetWarpPresets();

// Reads the file into the list. A missing file keeps the list and answers
// false; a version of 2 or less leaves it empty.
bool LoadWarpPresets(const std::string& path, std::vector<WARPSHAPE>& list);
// The presets as the file's text, and parsed from such a text (true unless
// the text has no version line).
std::string WarpPresetsText(const std::vector<WARPSHAPE>& list);
bool ParseWarpPresets(const std::string& text, std::vector<WARPSHAPE>& list);
// Writes the file through a temporary file renamed over it; false when it
// could not be written (the old file stays).
bool SaveWarpPresets(const std::string& path, const std::vector<WARPSHAPE>& list);
// The program-wide list and "WARPS.DAT" of the data folder.
bool LoadWarpPresets();
bool SaveWarpPresets();
// The names the preset list shows, in file order: "Warp 0", "Warp 1", ...
std::vector<std::string> WarpPresetNames(const std::vector<WARPSHAPE>& list);
