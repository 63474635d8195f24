// Values of the anti-aliased drawing classes (colours with alpha, points,
// rectangles and drawing modes), with their customary numeric values.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;

// Success is zero, so a Status used as a condition is true on failure.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8
};

enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4
};

enum PixelOffsetMode {
  PixelOffsetModeInvalid = -1,
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4
};

enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
// The values follow LineCap: flat is 0, round 2 and triangle 3 in both. The gap at 1 is where
// LineCap has its square cap, which dashes lack.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum DashStyle {
  DashStyleSolid = 0,
  DashStyleDash = 1,
  DashStyleDot = 2,
  DashStyleDashDot = 3,
  DashStyleDashDotDot = 4,
  DashStyleCustom = 5
};
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

// A colour kept as one packed word, 0xAARRGGBB.
class Color {
 public:
  Color() = default;
  // Three components give an opaque colour. With four, alpha comes first, not last.
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  // The word is taken as it is, alpha included: 0x00FF0000 is a fully transparent red, not an
  // opaque one.
  explicit Color(ARGB argb) : argb_(argb) {}

  // MakeARGB(255, 16, 32, 48) gives 0xFF102030. Each shifted byte is widened to ARGB first,
  // because a BYTE promotes to int and 255 << 24 does not fit in a signed 32-bit int.
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) |
           (static_cast<ARGB>(g) << 8) | b;
  }
  BYTE GetA() const { return static_cast<BYTE>(argb_ >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(argb_ >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(argb_ >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(argb_); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB argb) { argb_ = argb; }
  // From a 0x00BBGGRR colour, opaque.
  void SetFromCOLORREF(COLORREF c) {
    // Red is the lowest byte here, so 0x00332211 becomes 0xFF112233. The top byte of the input is
    // ignored.
    argb_ =
        MakeARGB(255, static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16));
  }

 private:
  // A default colour is opaque black, not transparent.
  ARGB argb_ = 0xFF000000;
};

struct PointF {
  PointF() = default;
  PointF(REAL px, REAL py) : X(px), Y(py) {}
  REAL X = 0;
  REAL Y = 0;
};

struct Point {
  Point() = default;
  Point(int px, int py) : X(px), Y(py) {}
  int X = 0;
  int Y = 0;
};

// Position and size, not two corners: the right edge is X + Width.
struct RectF {
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
};

}  // namespace Gdiplus
