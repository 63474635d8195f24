// The union of a weld's input lines computed another way, for a result that
// fails its check (geometry/weld/WeldResultCheck.h): Clipper's union under
// the weld's rule (inside where the winding number is negative) of the
// input loops as the converter put them on the weld's integer grid, written
// as the weld writes its own result: clockwise outlines and
// counter-clockwise holes, each loop starting with a loop-start line, and
// the lines that are whole lines or chords of the input keeping their
// kind, so that arcs are fitted again where their chords survive.
#pragma once

class CLinesList;

class CWeldFallbackUnion {
 public:
  // Fills `result` with the union of the loops of `input`; false (and
  // `result` untouched) when a loop of the input is not closed, which
  // has no union, or the union could not be computed.
  static bool Compute(CLinesList& input, CLinesList& result);
  // How many welds of this process took the union from here.
  static int UsedCount();
};
