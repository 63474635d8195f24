// Single-tube neon: one centre line along the middle of every stroke of a
// letter, to be bent as one tube per stroke. For each polygon of the letter
// (an outer loop with its holes) the strokes are filled with stroke-centre
// nodes found between successive inlines, the single-line router chains the
// nodes into centre-line strokes, and the smoothed result becomes a new
// neon centre-line graphic beside the letter (CGraphic::CreateSingleTubeNeon).
// The single LED path (SingleLEDPath.h) uses the same node builder, router
// call and smoothing.
//
// The single-tube flags are one program-wide array of fifteen integers,
// read from the settings "pSTNFlags[0]" to "pSTNFlags[14]" at every run.
// Lengths are the graphic's local units; the router call works in integers
// of 1/10000 of them. User-interface thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/windows/WinTypes.h"

class CEditorLink;
class CGraphic;
class VECLIST;

// The single-tube flags (defaults 1, but 0 for flags 6 and 14). Flag 2 off
// shows the router's memory report; flag 5 off passes the nodes through
// unrouted, flag 6 then cuts them in two at the middle; flags 10, 12 and 13
// run the clean-up, the collinear merge and the arc fit of FilterNeon;
// flag 14 appends the raw nodes to the working graphic for inspection.
using SingleTubeFlags = std::array<int, 15>;
SingleTubeFlags& STNFlags();
// Reads the fifteen flags from the settings store.
void ReadSingleTubeFlags();
// Sets the flags to their defaults, whatever the settings hold.
void SetDefaultSingleTubeFlags();

// One router call: raw nodes, the result and the outline, all in 1/10000
// of the unit, with the spacing W, the flags, the progress window and the
// tube diameter and clearance (in the unit).
struct STNRouteCall {
  std::vector<POINT> nodes;
  std::vector<POINT> result;
  std::vector<BYTE> resultFlags;
  int spacing = 0;
  std::vector<POINT> outline;
  std::vector<BYTE> outlineFlags;
  int* flags = nullptr;
  void* passThrough[3] = {nullptr, nullptr, nullptr};
  HWND progress = nullptr;
  float diameter = 0;
  float clearance = 0;
  bool limitReached = false;  // the router stopped a pass at its limit

  // The outline's element end points times 10000 (truncated) and the low
  // byte of each element's flag word.
  void SetOutline(const VECLIST& list);
  // Runs the router (flag 5 set) or the pass-through and fills the result;
  // answers 1.
  int Route();
};

// The stroke-centre nodes of the working vectors: successive inlines at
// the step a (the first at firstInline when it is not 0; a copy of it goes
// to firstInlineOut), each chorded, freed of loops smaller than 2|a| and cut
// into pieces of the spacing, give a node wherever a probe ray of the
// spacing from an inline point reaches the inline across the stroke. The
// display graphic, when given, shows the inlines. Answers a new node list
// (groups of three elements, the node on the loop start) owned by the caller.
VECLIST* GetNeonNodes(CGraphic* working, VECLIST* vecs, VECLIST* firstInlineOut, CGraphic* display,
                      double step, double firstInline, double spacing, CGraphic* scratch,
                      HWND progress, double tinyLoop);
// Appends the node groups found on the chorded inline; answers how many.
int AddStrokeCentreNodes(VECLIST& nodes, VECLIST& inlineList, double spacing);
// Routes the nodes against the outline and replaces the node list's
// contents by the routed path (one element per point). Answers false when a
// router pass stopped at its limit (the path is then what was reached).
bool RouteSingleTube(VECLIST& nodes, const VECLIST& outline, double spacing, double diameter,
                     double clearance, CEditorLink* editor);
// Smooths the path (flags 13, 12, 10) and makes it the graphic's vectors;
// the graphic takes the path.
void FilterNeon(CGraphic& graphic, VECLIST* path, double height);
// Takes the Escape key presses waiting in the input queue.
void DiscardWaitingEscapes();

// The working part of a run: the source itself when it is a part (its
// letter starts marked, normalised with the options), else a normalised
// copy kept in `made`; zero-length lines removed and the source's tube
// diameter and clearance kept on it. Null when there is nothing to trace.
CGraphic* PrepareSingleTubePart(CGraphic& source, DWORD normalizeOptions,
                                std::unique_ptr<CGraphic>& made);

// The round/pointy corner threshold at 180 degrees for the scope, with the
// Escape key presses that waited before it discarded.
class CSingleTubeCornerScope {
 public:
  CSingleTubeCornerScope();
  ~CSingleTubeCornerScope();
  CSingleTubeCornerScope(const CSingleTubeCornerScope&) = delete;
  CSingleTubeCornerScope& operator=(const CSingleTubeCornerScope&) = delete;

 private:
  float m_saved;
};
// The letter size of single-tube neon: the largest bounding-box height
// among the graphic's loops, times its scale.
double GetSingleTubeLetterSize(CGraphic& graphic);

// One run of the centre-line tracer over a working graphic: the inline
// step (negative, inward), the first inline, the node spacing W, the tube
// diameter and clearance handed to the router, the tiny-loop size and the
// height that scales the smoothing. The source letter (may be null) is the
// outline the neon stroke ends are placed against.
struct SingleTubeRun {
  CGraphic* source = nullptr;
  double step = 0;
  double firstInline = 0;
  double spacing = 0;
  double diameter = 0;
  double clearance = 0;
  double tinyLoop = 0;
  double height = 0;
  HWND progress = nullptr;
  bool removeSpurs = false;   // end segments running into inline corners go
  bool smooth = true;         // FilterNeon; else the routed path as it is
  bool adjustEnds = true;     // stroke ends placed against the source
  bool limitReached = false;  // set when a router pass stopped at its limit
};

// Traces every polygon of the working graphic (already a normalised part
// with its loops in nesting order) and appends one centre-line graphic per
// polygon that gives a path, each a copy of the polygon's chorded outline
// with the path as its vectors, marked a neon centre line. Answers the
// number appended.
int TraceSingleTubeLines(CGraphic& working, SingleTubeRun& run,
                         std::vector<std::unique_ptr<CGraphic>>& out);
