// The default fill and stroke colours that new graphics and shapes get, and
// the colour file "DEFCLR.DAT" of the data folder that keeps them between
// runs: a fixed persistent array of colour records under the tag 601.
#pragma once

#include "services/FixedPersistentArray.h"
#include "bitmaps/Color6.h"

template <>
struct FixedRecordTraits<CColor6> {
  static constexpr std::size_t kSize = COLOR6_RECORD_SIZE;
  // The stored copy: texts cut to their limits and padded with zero bytes.
  static void Write(const CColor6& color, std::vector<std::uint8_t>& out) {
    CColor6 stored;
    color.MakeStoredCopy(stored);
    stored.Write(out);
  }
  static void Read(CColor6& color, const std::uint8_t* data) { color.Read(data, kSize); }
  static bool IsSet(const CColor6& color) { return color.IsSet(); }
};

constexpr std::uint16_t kDefaultColorsTag = 601;
using CColorArray = FixedPersistentArray<CColor6, kDefaultColorsTag>;

// The stored defaults as they are (RGB black at start).
CColor6& DefaultFillColor();
CColor6& DefaultStrokeColor();

// Copies of the defaults converted by "Globals.DefaultColorModel": 0 RGB,
// 1 Process, 2 Spot, 3 HSV; other values leave the copy as it is.
void GetDefaultFillColor(CColor6& out);
void GetDefaultStrokeColor(CColor6& out);
// Replace a default when the colour is set; nothing otherwise.
void SetDefaultFillColor(const CColor6& color);
void SetDefaultStrokeColor(const CColor6& color);

// Reads "DEFCLR.DAT": its first colour becomes the default fill colour, its
// second the default stroke colour, each only when the file holds it.
// False (defaults unchanged) when the file is missing or has another tag.
bool LoadDefaultColors();
// Writes the two defaults that are set, fill first, to "DEFCLR.DAT"; with
// neither set the file is left as it was. False when it cannot be written.
bool SaveDefaultColors();
