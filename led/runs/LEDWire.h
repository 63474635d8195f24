// The wire between two consecutive placed modules of a run. A module
// string has a fixed length of wire between its modules; the wire leaves
// the first module at its exit point along its heading, enters the second
// at its entry point from behind, and is bent until its length is the
// length of wire there is. It is one cubic curve or two halves; modules
// whose drawing has a second conductor get a second wire the same way.
#pragma once

#include "geometry/curves/bez.h"
#include "geometry/fpoint.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class VECLIST;

// Bit of `WireFlags`: the first module ends a maximum-length stretch.
constexpr DWORD LEDWIRE_END_OF_MAX = 0x1;
// The most curve evaluations of one fitting loop.
constexpr int LEDWIRE_MAX_EVALUATIONS = 1001;

struct LEDWIRE {
  // Every point (0, 0), the flags, bytes and lengths 0.
  LEDWIRE() = default;

  // The first wire from a to b and, when a's drawing has a second wire,
  // the second; grow and shrink scale the curve's arms while fitting.
  // testOnly skips the growing and bowing that a wire longer than its
  // curve would need. Answers GetLength, or 0 for coincident attachment
  // points and where testOnly stops early.
  double CalcModuleWire(CLEDModule* a, CLEDModule* b, double wireLength, float grow, float shrink,
                        bool testOnly);
  // The second wire alone; answers GetLength2 or 0.
  double CalcModuleWire2(CLEDModule* a, CLEDModule* b, float wireLength, float grow, float shrink,
                         bool testOnly);
  // The tolerant test of the population: the first calculation in its
  // test-only mode (grow 1.01, shrink 0.99) with the limit; true when no
  // wire failed.
  bool CalcModuleWireTolerant(CLEDModule* a, CLEDModule* b, double limit);

  // The curves' lengths by 20 chords each.
  double GetLength() const;
  double GetLength2() const;
  bool IsFailed() const { return Failed1 || Failed2; }
  bool IsFailed1() const { return Failed1 != 0; }
  bool IsFailed2() const { return Failed2 != 0; }
  // The last calculation found a wire that does not fit: either wire too
  // long or too short for the wire there is.
  bool DoesNotFit() const { return IsFailed(); }
  bool IsEndOfMax() const { return (WireFlags & LEDWIRE_END_OF_MAX) != 0; }
  // The point lies within tol of the first wire (a failed wire is the
  // straight line between its ends); hit is the nearest point found.
  bool HitTest(FPOINT pt, float tol, FPOINT& hit) const;

  // The four curves and the four state bytes into a module's wire block,
  // marked valid; and back. The flags, `Valid` and the lengths of this
  // record are not part of the block.
  void SaveToCache(BYTE (&cache)[LEDMODULE_WIRE_SIZE]) const;
  void LoadFromCache(const BYTE (&cache)[LEDMODULE_WIRE_SIZE]);

  // ---- Output (LEDWire_ps.cpp). Bez[0] and Bez[1] are the first part
  // (Bez[1] present with TwoPart1), Bez[2] and Bez[3] the second part
  // (Bez[3] present with TwoPart2); Failed1 and Failed2 mark a part that is
  // too long for the wire there is. The points are the graphic's own. A
  // wire has a second part when its first module's drawing has a second
  // conductor (CLEDModule::HasSecondWire).
  // "Wire": the first part, red (220) without its continuation when too
  // long, else black, stroked.
  void PSDraw(CGraphic* graphic) const;
  // "Wire 2": the second part as its own path element.
  void PSDrawSecond(CGraphic* graphic) const;
  // The wire's curves flattened into the vector list, in layout units: the
  // first part, and the second when asked.
  void AppendToVectors(VECLIST& list, const CGraphic* graphic, bool secondPart) const;

  // ---- Drawing (LEDWire_draw.cpp) on the device context through the
  // mapping of the graphic's editor window; curve points are in the
  // graphic's units. A width of 0 is the thinnest line; no colour gives
  // (160, 160, 160). On the screen (device off) curves are anti-aliased;
  // on a printer or metafile (device on) they are drawn with GDI pens of
  // whole pixels, and fitted and failed wires only while
  // "Globals.IncludeWiresInMetaFiles" is on.

  // The first wire: after a module ending a maximum-length stretch a
  // dashed straight line in (50, 50, 50); a failed wire as its plain
  // curve in (220, 0, 0); else the fitted curves. Then the second wire
  // (Draw2) when it is there.
  void Draw(HDC dc, CGraphic* graphic, float width, const COLORREF* colour, bool device) const;
  void Draw2(HDC dc, CGraphic* graphic, float width, const COLORREF* colour, bool device) const;
  // One curve mapped to window pixels, anti-aliased with round joins.
  static void DrawCurveAA(HDC dc, CGraphic* graphic, const BEZ& curve, float width,
                          COLORREF colour);
  // The first wire as interactive feedback: a dotted blue line after the
  // end of a maximum stretch, the fitted curves in not-XOR (with their
  // control points marked when handles is set), a failed wire as a red
  // curve. DrawFeedbackCopy draws the fitted curves with the context's
  // current raster operation, a failed wire as a dashed straight line in
  // (250, 0, 0), and no marks.
  void DrawFeedback(HDC dc, CGraphic* graphic, bool handles) const;
  void DrawFeedbackCopy(HDC dc, CGraphic* graphic) const;

  BEZ Bez[4];
  DWORD WireFlags = 0;
  BYTE Valid = 0;
  BYTE TwoPart1 = 0;
  BYTE TwoPart2 = 0;
  BYTE Failed1 = 0;
  BYTE Failed2 = 0;
  double Length1 = 0;
  double Length2 = 0;
  double Excess1 = 0;  // two fixed-wire modules: measured minus wire length
  // Curve evaluations of the last fitting loop, for diagnosis.
  int Evaluations = 0;
  // The fitting loops measure the curve at every pass, also where a bound
  // on its length already says whether the pass goes on; the fitted wire is
  // the same either way, only slower.
  bool MeasureEveryPass = false;

 private:
  double Fit(CLEDModule* a, CLEDModule* b, double wireLength, float grow, float shrink,
             bool testOnly, bool second);
};

// The multiplier of every module spacing: 1.0 for every index.
double GetLEDSpacingFactor(int index);

// Whether the wire drawing chains module b to module a, the module before it
// in its graphic's module list: both there, a not alone on its run (a lone
// module gets stubs), b not the start of a run, and the two fed by one
// supply.
bool ModulesWired(const CLEDModule* a, const CLEDModule* b);
// The wire a module string has between module a and the next: the wire
// between two modules at their largest centre-to-centre spacing, in the
// units of a graphic of that scale factor.
double StringWireLength(const CLEDModule& a, float scale);
// The length of the wire drawn from module a to the next module b: the wire
// that the spacing a was laid at leaves between them (its largest
// centre-to-centre spacing times its spacing factor), so that the slack of
// modules laid closer than their largest spacing lies folded and is not
// drawn as loops; never shorter than the straight gap from a's exit to b's
// entry with a little to spare, so a module moved farther on stays wired,
// and never longer than the string's wire. Two fixed-wire modules, and
// modules laid at their largest spacing or beyond, get the string's wire.
double DrawnWireLength(const CLEDModule& a, const CLEDModule& b, float scale);

// Byte offsets in a module's wire block: the four curves (a 32-bit kind and
// four points each), this module's two exit points and the partner's two
// entry points at the time of caching, a link slot, then the valid mark
// and the two-part and failed bytes of both wires.
constexpr int LEDWIRE_CACHE_CURVE_SIZE = 36;
constexpr int LEDWIRE_CACHE_EXIT = 144;
constexpr int LEDWIRE_CACHE_EXIT2 = 152;
constexpr int LEDWIRE_CACHE_ENTRY = 160;
constexpr int LEDWIRE_CACHE_ENTRY2 = 168;
constexpr int LEDWIRE_CACHE_TWOPART1 = LEDMODULE_WIRE_SECOND_CURVE;
constexpr int LEDWIRE_CACHE_TWOPART2 = 182;
constexpr int LEDWIRE_CACHE_FAILED1 = 183;
constexpr int LEDWIRE_CACHE_FAILED2 = 184;
