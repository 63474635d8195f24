// A colour transform between two ICC profiles at one intent (LittleCMS),
// with the colour map of the whole RGB cube that a whole bitmap is looked
// up in. The map (2^24 entries, 64 MiB) is built only on request
// (BuildColorMap); single colours and colour tables go through the
// transform itself, which gives the same colours.
//
// GetColorTransform keeps one transform per source file, destination file
// and intent for the life of the program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CColor6;

class CBitmapCM {
 public:
  // Names are the source and destination profile paths (at most 259
  // characters; empty for the built-in sRGB profile); intent is ICC's.
  CBitmapCM(const char* sourceName, const char* destinationName, int iccIntent);
  ~CBitmapCM();
  CBitmapCM(const CBitmapCM&) = delete;
  CBitmapCM& operator=(const CBitmapCM&) = delete;

  // Opens both profiles and makes the transform; false (traced) when a
  // profile cannot be opened or the transform cannot be made.
  bool Create();
  // The transform exists ("holds pixels").
  bool IsAllocated() const { return transform_ != nullptr; }
  bool IsInputCMYK() const { return inputCMYK_; }
  const char* GetSourceName() const { return sourceName_; }
  const char* GetDestinationName() const { return destinationName_; }
  int GetIntent() const { return intent_; }

  // ---- The colour map: entry (r << 16) | (g << 8) | b holds blue in bits
  // 16 to 23, green in 8 to 15 and red in 0 to 7.
  // Builds the map from the transform; false without an RGB transform.
  bool BuildColorMap();
  bool HasColorMap() const { return !map_.empty(); }
  // The map's 2^24 entries, or null before BuildColorMap.
  const std::uint32_t* ColorMap() const { return map_.empty() ? nullptr : map_.data(); }
  bool Enabled = true;
  bool Bypass = false;
  // False when the input is CMYK or the map is not built (or disabled or
  // bypassed); else the colour becomes the map's entry at its low 24 bits
  // (byte 0 + byte 1 * 256 + byte 2 * 65536).
  bool LookupColor(COLORREF& color) const;

  // ---- Direct translation through the transform.
  // A COLORREF (0x00BBGGRR) translated, its top byte kept; unchanged
  // without an RGB transform.
  COLORREF TranslateColor(COLORREF color) const;
  // COLORREFs translated in place, each keeping its top byte.
  void TranslateColors(COLORREF* colors, std::size_t count) const;
  // The screen colour of a Process or Spot record through the CMYK input
  // (percentages scaled by 2.55 to bytes), or the record's plain screen
  // colour without a CMYK input; the top byte of the result is 255.
  COLORREF TranslateCMYKColor(const CColor6& record) const;
  // Pixels of four ink bytes (cyan, magenta, yellow, black; 255 full ink)
  // into three bytes each (red, green, blue); false without a CMYK input.
  bool TranslateCMYKPixels(const std::uint8_t* cmyk, std::uint8_t* rgb, std::size_t count) const;

 private:
  char sourceName_[260] = {};
  char destinationName_[260] = {};
  int intent_ = 0;
  void* transform_ = nullptr;  // cmsHTRANSFORM: RGB or CMYK in, RGB out
  bool inputCMYK_ = false;
  std::vector<std::uint32_t> map_;
};

// The cached transform for the triple, made on first request; null when it
// cannot be made (a failure is not retried).
CBitmapCM* GetColorTransform(const char* sourceFile, const char* destinationFile, int iccIntent);
