// The single LED path: the centre line through every stroke of a letter,
// along which the freehand LED tool strings modules. The call's values are
// one record, in the order the router takes them; the centre lines come
// back as free graphics owned by the caller.
// It runs the single-tube tracer of SingleTubeNeon.h with the default
// single-tube flags, no tube diameter and no clearance, and, when asked,
// takes off end segments that run into the corners of the letter's inlines.
#pragma once

#include <memory>
#include <vector>

#include "geometry/fpoint.h"

class CGraphic;
class CGraphics;
class CWnd;
class VECLIST;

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

// The centre lines of the letter's strokes, appended to out (one graphic
// per polygon of the letter that gives a path); with addToLayout a copy of
// each goes into the current editor too. Answers the number of centre lines
// made; 0 without a letter or when no stroke gives a path.
int CalcSingleLEDPath(const SingleLEDPathParams& params,
                      std::vector<std::unique_ptr<CGraphic>>& out);

// With "Globals.FilterLEDSpurs" (1) on and a path of 3 elements or more:
// the first line of each loop and the line that ends it are removed when
// they run into corners of the inlines (turns above 100 degrees), the loop
// then starting at the removed first line's end. A path left with one
// element is emptied. Answers the segments removed.
int FilterLEDSpurs(VECLIST& inlines, VECLIST& path, double distance);
// The corners of the inlines: every joint turning by more than 100 degrees,
// and a loop's start when the turn from its last segment into its first
// does.
std::vector<FPOINT> FindInlineCorners(VECLIST& inlines);
// True when more than 0.4 of the samples along the segment (steps of 0.05
// of its length and its end) have corners within |1.5 distance|, corners
// within that radius of the one counted last for a sample counting once.
bool IsSpurNearCorners(const FPOINT& from, const FPOINT& to, const std::vector<FPOINT>& corners,
                       double distance);
