/*
 * Copies a character record member by member: the outline is cloned, so that no two records own
 * the same one, while the caches are shared.
 */
#include "text/fonts/FontCharRecord.h"

#include <cstring>

FONTCHARREC& FONTCHARREC::operator=(const FONTCHARREC& other) {
  if (this == &other) return *this;
  Code = other.Code;
  Code2 = other.Code2;
  Width = other.Width;
  Height = other.Height;
  Bounds = other.Bounds;
  Count = other.Count;
  std::memcpy(Table, other.Table, sizeof Table);
  // A source without an outline drops the one held here.
  Outline.reset(other.Outline ? other.Outline->Clone() : nullptr);
  OutlineAt = other.OutlineAt;
  OutlineCount = other.OutlineCount;
  OutlineVersion = other.OutlineVersion;
  PointCache = other.PointCache;
  PathCache = other.PathCache;
  return *this;
}
