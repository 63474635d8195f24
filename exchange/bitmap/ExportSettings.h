// CExportSettings: the bitmap export's chosen format, quality, bits per
// pixel and resolution, kept in the settings store ("m_nExportFormat",
// "m_nExportDPI", "m_nExportCompression", "m_BPPSupported") and the bits
// per pixel per format in the application profile (section
// "BitmapFormat2<code>", entry "BPP"). One program-wide instance,
// theExportSettings, loaded and saved around each export dialog.
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

class CExportSettings {
 public:
  // Imaging-library format code, default 10 (JPEG).
  std::int32_t Format = 10;
  // Per format, default 24.
  std::int32_t BitsPerPixel = 24;
  // Dots per inch, default 100.
  float Resolution = 100;
  // Pixels, set by the save dialog when it opens.
  float ImageWidth = 0;
  float ImageHeight = 0;
  // 0..100, default 95.
  std::int32_t Quality = 95;
  // The depth mask of the format (EXPORTFORMAT), default 0x34.
  std::int32_t SupportedDepths = 52;

  // Reads resolution and quality.
  void Load();
  // Format = code unless 0 (then the stored one), supported depths =
  // depthMask unless 0 (then the stored one), then the format's bits per
  // pixel from its profile section.
  void SelectFormat(int code, int depthMask);
  // Writes the bits per pixel to the format's section, then resolution,
  // format, supported depths and quality; then rebuilds the depth choices
  // (32 bits allowed).
  void Save();
  // JPEG (10): 255 minus the truncation of quality / 100 x 255 (95 gives
  // 13); every other format 0.
  int GetQualityFactor() const;
  // The depth texts a combo box offers, null-terminated, in a program-wide
  // array that the next call replaces: outside surface mode "1", "4", "8",
  // "16" for the mask bits 0x01 to 0x08; then "24" for 0x10; "32" for 0x20
  // only with allow32; "1" alone for an empty list. In surface mode only
  // "24" and "32" can appear.
  const char* const* GetBppChoices(bool allow32) const;
};

extern CExportSettings theExportSettings;

// Empties the combo box, puts the depth's decimal text into it alone and
// selects it.
void FillBppCombo(HWND dialog, int controlId, int bitsPerPixel);
