// The palette files of the data folder: ".PAL" texts of colour lines
// (header "KV6 PAL <version> <count>") and ".CLR" vinyl colour lists of
// fixed 44-byte records. Readers check the header's count against the
// lines present, each line's length and model, and a vinyl list's length;
// a damaged file loads nothing and names the line at fault. Writers write
// a temporary file beside the target and rename it over the target.
// Palettes named by a name (rather than a path) live in the data folder's
// palette folder "Palettes"; such a name is a plain base name, and one with
// a folder separator or ".." is refused. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/Color6.h"

class CColorPalette;

// The longest colour line after its model code, in characters.
constexpr std::size_t kPaletteLineLimit = 198;
// Bytes of one ".CLR" record, and the most colours read from one file.
constexpr std::size_t kVinylRecordSize = 44;
constexpr int kVinylColorLimit = 200;

// The base name of a palette name: without folder and extension. A
// plain name is that base name itself: not empty, no "/" or "\\", no "..".
std::string PaletteBaseName(const std::string& name);
bool IsPlainPaletteName(const std::string& name);

// The data folder's palette folder, "Palettes".
std::string PaletteFolderPath();
// The data-folder path of "Palettes/<base name of name>.PAL", of the
// palette's own name when name is null; empty when that name is not plain.
std::string PalettePath(const CColorPalette& palette, const char* name);
bool PaletteFileExists(const CColorPalette& palette, const char* name);

// The colours of a ".PAL" text in file order, print colours included.
// False, with `error` naming the line, for a bad header, a count larger
// than the colour lines present, a line over kPaletteLineLimit or a line
// whose model code is not one of 1 to 6 (5 and 6 are skipped). A short
// colour line still gives its colour, with what could be read.
bool ParsePaletteText(const std::string& text, std::vector<CColor6>& colors, std::string& error);
// The ".PAL" text of the colours in order; a colour without a model writes
// no line and is not counted.
std::string FormatPaletteText(const std::vector<CColor6>& colors);

// Loads the ".PAL" file at PalettePath(text) with asName, else at the path
// text. On success the palette's name is the file name of text and its
// colours those of the file, print colours held apart. On failure the
// palette keeps its colours; with report the reason is shown (a system
// error box for a file that cannot be read, else the damage found).
bool LoadPaletteFile(CColorPalette& palette, const char* text, bool asName, bool report);
// Writes the palette, print colours in place, to PalettePath(text) with
// asName, else to the path text; false without a message when it cannot.
bool SavePaletteFile(CColorPalette& palette, const char* text, bool asName);

// The colours of ".CLR" bytes: separator records (27 dashes) skipped, at
// most kVinylColorLimit colours, each named by its first 26 characters and
// palette-tagged with `paletteText`. False, with `error`, for bytes whose
// length is not a multiple of kVinylRecordSize.
bool ParseVinylColors(const std::string& bytes, const std::string& paletteText,
                      std::vector<CColor6>& colors, std::string& error);
// The ".CLR" bytes of the colours (name blank-padded, "%3d %3d %3d").
// Only the tests call it; defined in tests/support/probes.
std::string FormatVinylColors(const std::vector<CColor6>& colors);
// Replaces the palette's colours with those of the ".CLR" file; the
// palette's name becomes the path. An unreadable or damaged file is
// reported and leaves the palette as it was.
bool LoadVinylColors(CColorPalette& palette, const char* path);
