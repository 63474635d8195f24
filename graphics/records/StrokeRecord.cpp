#include "graphics/records/StrokeRecord.h"

#include <cstring>

void CopyStrokeRecord(STROKE& target, const STROKE& source) {
  target.Style = source.Style;
  target.Width = source.Width;
  target.Color = source.Color;
  target.EndCap = source.EndCap;
  target.Join = source.Join;
}

void CopyStrokeIfSet(STROKE& target, const STROKE& source) {
  if (source.IsSet()) CopyStrokeRecord(target, source);
}

bool StrokeRecordsEqual(const STROKE& a, const STROKE& b) {
  // The colour record is packed and has no padding, so its bytes are its
  // stored form; the numbers are compared by their bit patterns.
  return std::memcmp(&a.Style, &b.Style, sizeof a.Style) == 0 &&
         std::memcmp(&a.Width, &b.Width, sizeof a.Width) == 0 &&
         std::memcmp(&a.Color, &b.Color, sizeof a.Color) == 0 &&
         std::memcmp(&a.EndCap, &b.EndCap, sizeof a.EndCap) == 0 &&
         std::memcmp(&a.Join, &b.Join, sizeof a.Join) == 0;
}
