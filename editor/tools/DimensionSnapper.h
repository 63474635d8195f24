// CDimensionSnapper: the lines the dimension tool pulls a handle onto and
// the pull itself. The lines are collected once when the tool starts: the
// four page edges, the layout's guides, the edges of every graphic's
// rotated bounds and the bottom of its baseline box (each marked with the
// DIM_ALIGN_ bit of the edge and the graphic's link id), and, while vertex
// snapping is on, the lines along the straight elements of the graphics'
// outlines. A point is pulled onto the best-scoring line within the
// tolerance, or onto the crossing of the two best when they are not
// parallel. Pure geometry over the editor's graphics; user-interface
// thread only.
#pragma once

#include <vector>

#include "editor/guides/Guideline.h"
#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"
#include "graphics/base/LINKID.h"

class CEditorLink;
class CGraphic;

// Kind bits of a snap line's flag word (besides one DIM_ALIGN_ bit).
constexpr DWORD kDimSnapHorizontal = 0x1;
constexpr DWORD kDimSnapVertical = 0x2;
constexpr DWORD kDimSnapAngled = 0x40;

struct DIMSNAPTARGET {
  Guideline line;       // flags: kind | DIM_ALIGN_ bit
  LINKID link;          // the graphic the line comes from; empty for pages and guides
  LINESEG segment;      // what the line was made from
  bool hasSegment = false;
  // The state of the last test.
  double score = 0;
  double endDistance = 5000000;     // projected point to the segment's nearer end
  double cursorDistance = 5000000;  // point to its projection
  bool hit = false;
  FPOINT snapped;

  // An angled line: neither horizontal nor vertical, with the angled bit.
  bool IsAngled() const;
};

class CDimensionSnapper {
 public:
  // The result of a pull.
  struct Result {
    bool snapped = false;
    FPOINT point;
    // The flags of the lines used (the first, and the second at a
    // crossing).
    DWORD flags = 0;
    const DIMSNAPTARGET* first = nullptr;
    const DIMSNAPTARGET* second = nullptr;
  };

  void Clear() { targets_.clear(); }
  // A line; skipped when one with an identical segment is there already
  // (lines without a segment are always added).
  void Add(const DIMSNAPTARGET& target);
  void AddPageEdges(float width, float height);
  // Only the tests call it; defined in tests/support/probes.
  void AddGuide(const Guideline& guide);
  // The left, right, top and bottom edges of the rotated bounds and the
  // bottom of the baseline box.
  void AddGraphicEdges(const CGraphic& graphic);
  // A line along each straight element of the outline (layout units):
  // vertical, horizontal, or with diagonal an angled line along it.
  void AddVertexLines(const CGraphic& graphic, bool diagonal);
  // Every line of the layout: page, guides, the bounds of every graphic
  // that is not a dimension, and with vertexSnap their element lines.
  // When the element scan runs past the time limit (ms), it is taken back
  // and vertexSnap goes off.
  void Build(const CEditorLink& editor, float pageWidth, float pageHeight, bool& vertexSnap,
             bool diagonal, double limitMs = 500);

  // Tests every line against p; see the file comment.
  Result Snap(const FPOINT& p, double tolerance);

  const std::vector<DIMSNAPTARGET>& Targets() const { return targets_; }
  std::size_t Size() const { return targets_.size(); }
  void Truncate(std::size_t size) {
    if (size < targets_.size()) targets_.resize(size);
  }

 private:
  std::vector<DIMSNAPTARGET> targets_;
};
