// One guide line of a part editor, a plain record stored by value in the
// editor's guide list "Guideline": its flags, an anchor point on it and its
// angle. The helpers below draw it, find where it crosses the window and
// pull points onto it. User-interface thread only (drawing); the geometry
// helpers are pure.
#pragma once

#include "core/GeomConstants.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

// Guide flags.
constexpr DWORD kGuideHorizontal = 0x1;
constexpr DWORD kGuideVertical = 0x2;
constexpr DWORD kGuideSolid = 0x4;
constexpr DWORD kGuideFixed = 0x8;  // red; kept when the guide bar deletes all
constexpr DWORD kGuideLocked = 0x20;
constexpr DWORD kGuideShowAnchor = 0x40;
constexpr DWORD kGuideSelected = 0x80;
// Drawn dash-dot in green; a horizontal guide with it marks the row where
// the closed loops of neon centre lines open for their tube ends.
constexpr DWORD kGuideNeonStartRow = 0x100;
constexpr DWORD kGuideGreen1 = 0x200;
constexpr DWORD kGuideGreen2 = 0x400;
constexpr DWORD kGuideCompanion = 0x800;
constexpr DWORD kGuideEverySecond = 0x1000;
constexpr DWORD kGuideNotBlue = 0x8000;

// The angle of a vertical guide, pi / 2 to double precision.
constexpr double kGuideVerticalAngle = kHalfPiExact;

struct Guideline {
  DWORD flags = 0;  // kGuide... bits; neither 0x1 nor 0x2: angled
  float x = 0;      // anchor, layout units
  float y = 0;
  double angle = 0;  // radians

  // Stores the anchor and flags; the angle becomes pi / 2 with flag 0x2,
  // 0 with flag 0x1, and is kept otherwise.
  void Set(float anchorX, float anchorY, DWORD guideFlags);
  // A horizontal guide (flag 0x1: x = 0, y = position, angle 0) or a
  // vertical one (x = position, y = 0, angle pi / 2); the flags are kept.
  static Guideline FromPosition(DWORD guideFlags, float position);
  // The legacy 6-byte record of older layout files and the clipboard: a
  // 16-bit flag word (bit 0: horizontal) and a 32-bit float position, both
  // little-endian. The guide gets flags exactly 1 or 2; the other bits of
  // the word are dropped.
  static Guideline FromPacked(WORD flagWord, float position);

  bool IsHorizontal() const { return (flags & kGuideHorizontal) != 0; }
  bool IsVertical() const { return (flags & kGuideVertical) != 0; }

  // The line of the guide: the x where it crosses height y (1e7 when the
  // line is horizontal) and its y at x, both from t = tan(angle).
  double XAtY(double atY) const;
  double YAtX(double atX) const;
  // Where the two guides cross (each its anchor and slope tan(angle), a
  // slope above 10000 counting as vertical); false for parallel guides.
  static bool Intersect(const Guideline& a, const Guideline& b, FPOINT& out);

  // The pen style (PS_SOLID, PS_DASHDOT or PS_DOT) and colour of the guide.
  int GetPenStyle() const;
  COLORREF GetColor() const;
  // Draws the guide across the window with the raster operation and its
  // pen (width 1); the anchor mark (a 4-pixel inverted square) with
  // showAnchor or flag 0x40. Every setting is restored.
  void Draw(CRealWnd& window, int rop2, bool showAnchor) const;
  // The guide's stretch inside the window's world rectangle; false when it
  // does not cross it.
  bool GetVisibleSegment(const CRealWnd& window, FPOINT& a, FPOINT& b) const;
  // Invalidates that stretch grown by 5 pixels.
  void Invalidate(CRealWnd& window) const;

  // Pulls p onto the guide when it lies closer than distance: a vertical
  // guide (angle within 1e-5 of pi / 2 or 3 pi / 2) by x alone, any other
  // onto the foot of p on the line. False, p unchanged, otherwise.
  bool SnapPoint(FPOINT& p, double distance) const;
  // The foot of p on the guide's line, with no distance limit.
  FPOINT Project(const FPOINT& p) const;
};

static_assert(sizeof(Guideline) == 24, "guides are stored as 24-byte records");

// A segment between two points, for pulling points onto it.
struct LineSegment {
  FPOINT a;
  FPOINT b;
};
