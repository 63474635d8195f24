// One entry of the LED library manager's work list: a font, a letter size,
// a density in modules per foot, a can-depth range and a module series for
// which a library population is made. A copyable value.
#pragma once

#include <string>

class CLEDSpec {
 public:
  CLEDSpec() = default;
  // From the sheet's texts: font, size and series as given; the density is
  // the number at the start of its text (0 for none); the depth range text
  // is split at "-" (no trimming) and only exactly two pieces set the
  // range, else it is 0 to 0.
  CLEDSpec(const std::string& depthRange, const std::string& font, const std::string& mpfText,
           float size, const std::string& series);

  // "<font>-<size %.0f>-<mpf %.1f>-<start %.1f>-<stop %.1f>-<series>.lm".
  std::string GetPopSourceName() const;
  // The pop source file exists in the folder.
  bool IsPopSourcePresent(const std::string& folder) const;
  // "Library/<brand>/<font>/<size %.0f>/<start %.1f> - <stop %.1f>/<series>.xml"
  // of the data folder; empty when the brand, font or series is no plain
  // file name (such a spec has no library file).
  std::string GetLibraryFilePath(const std::string& brand) const;
  // Whether that file (or a folder of that name) exists; the path is handed
  // out when asked. The diagnostic mode logs each test to "ledlibspec.log".
  bool IsLibraryFilePresent(const std::string& brand, std::string* pathOut, int index) const;

  // Font (byte-wise), then size, density, depth start and depth stop.
  bool operator<(const CLEDSpec& other) const;

  std::string font;
  float size = 0;
  float mpf = 0;
  float depthStart = 0;
  float depthStop = 0;
  std::string series;
};
