// The colour tables that layout files carry for their working palette, in
// the three forms of the file versions, all little-endian and written field
// by field:
// - full (versions 6 and 7): a 32-bit count, then that many 57-byte colour
//   records;
// - compact (version 5 and the clip-art packages): a 32-bit count, then
//   that many 52-byte entries: name (28 bytes), palette text (20 bytes),
//   the colour as a 32-bit COLORREF (red in the low byte);
// - fixed (version 4): 80 bytes, 20 entries of red, green, blue and 0.
// Readers check the count against what is left of the file and throw
// CFileFormatError (the palette unchanged) when the table does not fit;
// writers answer whether every byte was written.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CBinFile;
class CColorPalette;

constexpr std::size_t kColorTableEntrySize = 52;
constexpr int kFixedColorTableEntries = 20;

// The compact table's entry.
struct CColorTableEntry {
  char name[28] = {};
  char palette[20] = {};
  COLORREF color = 0;

  // An empty name becomes "Black" for the colour 0, "White" for 0xFFFFFF,
  // else "<red>,<green>,<blue>" (at most 26 characters).
  void MakeAutoName();
};

bool WriteColorTable57(const CColorPalette& palette, CBinFile& file);
// Replaces the palette's colours; a count below 1 gives an empty palette.
bool ReadColorTable57(CColorPalette& palette, CBinFile& file);
bool WriteColorTable(const CColorPalette& palette, CBinFile& file);
bool ReadColorTable(CColorPalette& palette, CBinFile& file);
// The screen colours of the first 20 colours; the other entries zero.
bool WriteColorTable20(const CColorPalette& palette, CBinFile& file);
// 20 RGB colours without names; zero entries give black.
bool ReadColorTable20(CColorPalette& palette, CBinFile& file);
