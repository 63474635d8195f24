// The check of a weld's result before it is written back. A sound result
// is a set of closed loops that bound exactly the union of the input under
// the weld's rule (inside where the winding number is negative): outlines
// clockwise, holes counter-clockwise, nothing crossing or lying along
// anything. A result that fails is replaced by the union computed another
// way (geometry/weld/WeldFallbackUnion.h).
//
// Check, which the weld runs on every result, is cheap: the loops must be
// closed, and along scan lines across the bounds (more of them the more
// lines there are) the result must wind -1 exactly where the input winds
// below 0, and 0 elsewhere, but for the area the weld's coincident moves
// account for and a thousandth of the union. That finds loops lost or
// kept wrongly, loops overlapping or lying inside one another with the
// same direction, and loops crossing over more than a sliver.
//
// CheckLoops tests the loops alone, exactly: no two lines cross or lie
// along each other, no two passes of loops through one point cross there,
// and every loop lies where the other loops wind as its direction wants (an
// outline where they wind 0, a hole where they wind -1). It costs about
// twice as much as Check, more than the weld can spend on every result,
// and serves to tell what is wrong with a result. Its lines are filed in a
// grid over their bounds, each in the cells its bounds cover; pairs of
// lines are tested in one cell only, and the winding of the other loops at
// a point of each loop is counted along a ray through the cells of the
// point's row.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/weld/LineRec.h"

class CLinesList;

class CWeldResultCheck {
 public:
  // What the check found first.
  enum Fault {
    kSound = 0,
    kOpenLoop,        // a loop whose last line does not end at its start
    kCrossing,        // two lines cross, or one passes through the other's end
    kAlong,           // two lines lie along each other for more than a point
    kCornerCrossing,  // two passes through one point cross there
    kWrongWinding,    // a loop lies where the other loops wind otherwise
    kUncovered,       // the loops bound another region than the input's union
  };

  // Keeps a copy of the input's lines, for Check's comparison.
  void TakeInput(const CLinesList& lines);
  // The record of the inputs of segments welded unchecked, for one check of
  // the weld of all their results. AddToRecord appends the list's lines,
  // made at the scale factor given; TakeRecordedInput makes the record the
  // input at the factor of the weld to check, false when the record is not
  // whole (a segment was not welded) or does not fit that factor.
  void ClearRecord();
  void AddToRecord(const CLinesList& lines, float factor);
  void MarkRecordIncomplete() { recordWhole_ = false; }
  bool TakeRecordedInput(float factor);
  // The loops of the list, walked as ToVecList walks them, closed and,
  // when the input was taken, bounding its union (kOpenLoop, kUncovered).
  Fault Check(CLinesList& lines);
  // The loops of the list closed, simple and wound as the rule wants
  // (kOpenLoop, kCrossing, kAlong, kCornerCrossing, kWrongWinding).
  // Only the tests call it; defined in tests/support/probes, with the grid
  // functions below that only it uses.
  Fault CheckLoops(CLinesList& lines);

 private:
  struct Segment {
    std::int32_t x1, y1, x2, y2;
    std::int32_t loop;
    std::int32_t prev, next;      // within the loop, in the segment array
    std::int16_t c0, c1, r0, r1;  // the cells its bounds cover
  };

  // The loops of the list as segments, each linked within its loop.
  Fault Gather(CLinesList& lines);
  // CheckLoops' grid and tests (tests/support/probes).
  void BuildGrid();
  int Column(std::int64_t x) const;
  int Row(std::int64_t y) const;
  Fault TestPair(int a, int b) const;
  // Whether the two passes through the common start of lines a and b
  // cross there.
  bool PassesCross(int a, int b) const;
  // The winding of every loop but the segment's own at the midpoint of the
  // segment; false when another loop passes through that point.
  bool WindingOfOthers(int s, int& winding) const;

  // Along the scan lines, the area where the result and the union of the
  // input differ against what is allowed: false when they differ by more.
  bool CoversInput();

  struct Line4 {
    std::int32_t x1, y1, x2, y2;
  };
  struct Meet {
    double x;
    std::int8_t input, result;  // the winding's change, left to right
  };
  struct Span {
    std::int64_t x1, y1, x2, y2;
    std::int32_t k0, k1;
    bool fromInput;
  };
  // CoversInput's buffers, kept from one check to the next.
  std::vector<std::int64_t> scan_;
  std::vector<Span> spans_;
  std::vector<std::int32_t> scanStart_, scanFill_;
  std::vector<Meet> meets_;
  std::vector<Line4> input_;
  bool haveInput_ = false;
  std::vector<Line4> record_;
  struct RecordPart {
    std::size_t first;  // in record_
    float factor;
  };
  std::vector<RecordPart> recordParts_;
  bool recordWhole_ = true;
  std::vector<Segment> segments_;
  std::vector<std::int32_t> loopFirst_;  // first segment of each loop, and the end
  std::vector<std::int32_t> order_, starts_;
  std::int64_t left_ = 0, bottom_ = 0;
  double perCellW_ = 1, perCellH_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<std::int32_t> cellStart_;
  std::vector<std::int32_t> cellSegments_;
};
