// The single LED path: the centre line through every stroke of a letter,
// along which the freehand LED tool strings modules. The call's values are
// one record, in the order the router takes them; the centre lines come
// back as free graphics owned by the caller.
//
// The single-line router that traces the centre lines is not part of the
// program yet: CalcSingleLEDPath answers no centre line, and its callers
// treat that as a letter without centre paths.
#pragma once

#include <memory>
#include <vector>

class CGraphic;
class CGraphics;
class CWnd;

struct SingleLEDPathParams {
  CGraphic* letter = nullptr;     // the letter whose strokes are traced
  bool centreLine = true;         // the results are neon centre lines
  bool newNeon = true;            // the results are marked as new neon
  bool interactive = false;       // regenerate, draw and ask as the user works
  int spare = 1;                  // kept for the router; no effect
  CWnd* progress = nullptr;       // the progress window, or none
  CGraphics* group = nullptr;     // the group the results join, or none
  float ringBase = 0;             // b: the first inline's base distance
  float ringCount = 0.5f;         // c: inline rings added to the base
  float ringSpacing = 0;          // d: spacing of those rings
  float moduleLength = 0;         // e: with f, the size of loops too small to trace
  float moduleWidth = 0;          // f
  bool addToLayout = false;       // g: results go into the layout as well
  bool recalculateBounds = false;  // h: bounds recomputed in place
  bool removeSpurs = false;       // l: end segments running into corners go
  float spacingFactor = 2.1f;     // m: node spacing as a multiple of the inline step
  bool noSmoothing = false;       // the routed path is kept unsmoothed
};

// The centre lines of the letter's strokes, appended to out. Answers the
// number of centre lines made; 0 without a letter, and 0 until the
// single-line router traces them.
int CalcSingleLEDPath(const SingleLEDPathParams& params,
                      std::vector<std::unique_ptr<CGraphic>>& out);
