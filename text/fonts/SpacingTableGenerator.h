// The automatic spacing tables of a font being edited: each character's ink
// is measured at a set of heights from the left and right edges of its
// advance cell, and every ordered pair of characters gets the spacing byte
// that brings its visual gap close to an ideal gap taken from the font's
// average capital width. The byte of the pair (Y, X) goes into the table of
// X at the list position of Y; a byte v moves X by (v - 150) x 0.02 units.
// User-interface thread only: the generation dispatches pending messages.
#pragma once

#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

// Spacing modes, the dialog's radio buttons.
constexpr int kSpacingModeSkipLowerCase = 207;
constexpr int kSpacingModeNoKerning = 208;
constexpr int kSpacingModeUniform = 209;
constexpr int kSpacingModeAll = 210;
constexpr int kMaxSpacingSlices = 51;

// True for the small letters of the program's code page (Windows-1252).
bool IsLowerCaseCode(int code);

class CSpacingTableGenerator {
 public:
  // The ink distances of one character at each slice height.
  struct Profiles {
    CGraphic* part = nullptr;
    float left[kMaxSpacingSlices] = {};
    float right[kMaxSpacingSlices] = {};
  };

  int sliceCount = 31;
  // Without a progress control, the generation shows the process dialog
  // over this window (its Cancel stops it) when showProcess is set.
  bool showProcess = false;
  HWND processOwner = nullptr;
  std::string excluded = ".,-'<>";
  int mode = kSpacingModeAll;

  // The tables of the characters in list order, written into their parts;
  // the map entry of each character becomes its 1-based list position.
  // Modes 208 and 209 set every byte to 150 or 200. Progress goes to the
  // progress control when one is given (range 0 to the count + 1); a set
  // cancel flag stops at the next check. 1 when done, 0 when cancelled.
  int Generate(const std::vector<CGraphic*>& chars, float averageCapWidth, BYTE charMap[256],
               HWND progress, const LONG* cancel);

  // The height of slice i of a letter of height h: called for i = 0, 1, 2,
  // ... in order (it keeps its angle from call to call). The weight, when
  // asked for, is the share of the height in per cent between it and the
  // slice below (0 for slice 0).
  float SliceHeight(float h, int i, float* weight);
  // Where the ink of the part first meets the horizontal line at height y,
  // looking from the left edge (startX 0: the leftmost crossing, w without
  // one) or from the right edge (startX w: the rightmost, 0 without one);
  // clamped to 0 to the advance width w.
  float SideDistance(CGraphic& part, float startX, float y);
  void MeasureProfiles(Profiles& profiles, CGraphic& part);

 private:
  // Whether the pass should stop: one pending message dispatched, then the
  // cancel flag read.
  static bool Stopped(const LONG* cancel);
  bool skipLowerCase_ = false;
  double angle_ = 0;
  float previous_ = 0;
};
