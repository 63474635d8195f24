// VECLIST: the path data of all artwork, a LIST of 28-byte VEC elements.
//
// A loop is a VT_START element followed by segments (VT_LINE, VT_ARC,
// VT_BEZIER) up to and including the first element with VT_END; each segment
// runs from the end point of the element before it. A loop is closed when its
// end element is not the start itself and ends exactly on the start point.
// Elements with no type bit (colour elements, part markers, whose whole flag
// word is VT_NEWPART) lie between loops and carry no geometry.
//
// Elements are named by their handles (the addresses of their data); null
// stands for none. Lists that operations build for their results are named
// "VEC" and belong to the caller, who frees them with Destroy.
#pragma once

#include "geometry/frect.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "platform/WinTypes.h"

class VECLIST : public LIST {
 public:
  VECLIST() : LIST(static_cast<int>(sizeof(VEC)), "VECLIST") {}
  explicit VECLIST(const char* name) : LIST(static_cast<int>(sizeof(VEC)), name) {}

  // A new empty list named "VEC" for an operation's result.
  static VECLIST* NewResultList();
  // Frees the list when it exists; always null.
  static VECLIST* Destroy(VECLIST* list);

  // Typed iteration (the LIST walks: absent items are skipped).
  VEC* GetFirst() { return static_cast<VEC*>(LIST::GetFirst()); }
  VEC* GetLast() { return static_cast<VEC*>(LIST::GetLast()); }
  VEC* GetNext(VEC* v) { return static_cast<VEC*>(LIST::GetNext(v)); }
  VEC* GetPrev(VEC* v) { return static_cast<VEC*>(LIST::GetPrev(v)); }
  VEC* AddVec(const VEC& v) { return static_cast<VEC*>(AddTail(&v)); }
  void CopyFrom(const VECLIST* source) { LIST::CopyFrom(source); }
  // A new list of the same name holding copies of the present elements.
  VECLIST* Clone();

  // ---- Loops.
  // The element itself when it starts a loop, else the nearest loop start
  // before it; null when there is none.
  VEC* FindLoopStart(VEC* v);
  // The first VT_END element at or after v (after it for a neon housing
  // start); the list's last element when none follows.
  VEC* FindLoopEnd(VEC* v);
  VEC* NextLoopStart(VEC* v);
  // The next loop start after v that is a neon-housing loop (unless
  // skipHousing) or an open loop that is not a neon tube.
  VEC* NextOpenLoop(VEC* v, int skipHousing);
  // The number of loop starts strictly before v.
  int GetLoopIndex(VEC* v);
  // The n-th loop start from 0; null when there are fewer loops.
  VEC* GetLoopStartAt(int n);
  int CountLoops();

  // ---- Loop queries.
  bool IsLoopClosed(VEC* v);
  // Closed, or some element of the loop carries every bit of the mask.
  bool IsLoopClosedOrMarked(VEC* v, WORD mask);
  // Open loops (single-node loops included); closed loops through closed.
  int CountOpenLoops(int* closed = nullptr);
  // True when some loop's end element ends away from its start point.
  // Single-node loops do not count. The cursor is kept.
  bool HasOpenLoops();
  // Sums the element lengths of v's loop up to its end element, which it
  // returns (null when the list ends first).
  VEC* GetLoopLength(VEC* v, float* length = nullptr, int* segments = nullptr,
                     VEC** endOut = nullptr);
  // The lengths of the elements after from (default: v's loop start) up to
  // and including v, stopping at an end element.
  float GetLengthTo(VEC* v, VEC* from = nullptr);
  // The first VT_SHARP_TURN element and its 1-based position.
  VEC* FindSharpTurn(int* position = nullptr);
  bool HasNeonTubeFlag();

  // ---- Bounds and flags.
  // The bounding rectangle; the walk ends after the first drawable element
  // sharing a bit with stopMask. An empty list gives all zeros; a list with
  // nothing drawable the inverted rectangle (10,000,000 ... -10,000,000).
  FRECT GetBounds(WORD stopMask = 0);
  // The bounds of one part: from v (the first element for null; the one
  // after a part marker) up to the next part marker.
  FRECT GetPartBounds(VEC* v);
  void ClearFlags(DWORD bits);
  void SetFlags(DWORD bits);
  void SetFlagsWhere(DWORD bitsToSet, DWORD bitsToTest);

  // ---- Direction.
  // Marks the closed loop VT_CW or VT_CCW by its total turning, refreshes
  // its VT_TANGENT bits and answers whether the direction changed. An open
  // loop loses its direction and answers false.
  bool CalcLoopDirection(VEC* start);
  void ClearLoopDirection(VEC* start);

  // ---- Transforms and copies.
  void Offset(float dx, float dy);
  // About the origin; loops that end within 0.001 of their start are closed
  // exactly afterwards.
  void Scale(double factor);
  void ScaleXY(double sx, double sy);
  // About the origin, counter-clockwise for a positive angle (radians).
  void Rotate(double angle);
  // x becomes 2 x0 - x with mirrorX, y becomes 2 y0 - y with mirrorY; a
  // single mirror turns arcs the other way. Direction bits are not touched.
  void Mirror(float x0, float y0, bool mirrorX, bool mirrorY);
  VECLIST* ScaledCopy(double factor);
  // Everything but the elements of open loops.
  VECLIST* CopyClosedLoops();
  // Copies the element at the index and all after it; returns the count.
  // The buffer holds them.
  int CopyToArray(VEC* buffer, int startIndex);
  void AppendArray(const VEC* elements, int count);

 private:
  // Moves each loop end that lies within 0.001 of its start onto it.
  void SnapLoopEnds();
};
