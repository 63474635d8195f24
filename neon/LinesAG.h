// The straight lines of a letter outline, flattened into short chords, that
// neon automatic spacing casts its probe rays against: each line knows the
// outline element it came from, so that a ray that only meets the near
// edge's own element or its neighbours can be told apart from one that
// reaches the far edge of the stroke.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

// One flattened element: its flag word (arc chords carry VT_ARC_START,
// VT_ARC_MID or VT_ARC_END), its end point and the index of the outline
// element it was made from.
struct FLATNODE {
  DWORD flags = 0;
  FPOINT end;
  std::uint16_t source = 0;
};

// The list's elements with every arc cut into chords of the angle step
// (degrees) and Beziers flattened; part markers are left out. Chords of one
// element share its index; the chords of an arc are marked first, inner
// and last, an arc of one chord carrying both the first and last mark.
std::vector<FLATNODE> FlattenWithSources(VECLIST& list, double chordDegrees);

// The crossing of two segments: none when they are parallel, share an end
// point, or meet outside either of them.
bool SegmentsCross(const LINESEG& a, const LINESEG& b, FPOINT& out);

class CLinesAG {
 public:
  // The lines of the outline flattened at the angle step: one per element
  // that is not a loop start, from the previous element's end to its own,
  // with the element's source index (in `order`) and flags (`value`), plus
  // VT_START when it leaves a loop start; every line of an element that
  // closes a loop carries VT_END.
  CLinesAG(VECLIST& outline, double chordDegrees);

  const std::vector<LINESEG>& Lines() const { return lines_; }
  int GetCount() const { return static_cast<int>(lines_.size()); }
  float GetMaxExtent() const { return width_ > height_ ? width_ : height_; }
  // The bounds of all end points; an empty set gives left and bottom
  // 10,000,000 and right and top -10,000,000.
  FRECT GetBounds() const;

  // The crossing with the set nearest the probe's start; lines starting at
  // either end of the probe or sharing an end point with it do not count.
  bool NearestCrossing(const LINESEG& probe, FPOINT& point, int& index) const;
  // With fan set, n + 1 probes of the length spread evenly over the spread
  // about the centre angle, else one at the centre: the nearest crossing
  // (and its line) and the farthest one. False when nothing is crossed or
  // the nearest crossing lies within 0.001 of the origin.
  bool ProbeFan(const FPOINT& origin, int n, double spread, double centre, float length, bool fan,
                FPOINT& nearest, int& index, FPOINT& farthest) const;
  // Lines of one element or of neighbouring ones (a loop's closing element
  // neighbours its first).
  bool AreNeighbours(int a, int b) const;
  int FirstLineOfLoop(int index) const;

  static DWORD Flags(const LINESEG& l) { return static_cast<DWORD>(l.value); }

 private:
  bool AreNeighboursFrom(int end, int other) const;

  std::vector<LINESEG> lines_;
  float width_ = 0;
  float height_ = 0;
};
