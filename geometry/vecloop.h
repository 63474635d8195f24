// VECLOOP: the record that names one loop of a vector list by its first and
// last element and keeps its element count and bounds. The loop edit tool
// cuts, copies and pastes loops through it, and the weld groups loops by
// their records.
//
// A record holds handles into its list: it is valid while those elements
// exist. Its buffer (copies of the loop's elements for cut and paste) is
// its own and goes with it.
#pragma once

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class VECLIST;
struct VEC;

struct VECLOOP {
  // Mode bit: a part marker right before the loop start belongs to the
  // loop.
  static constexpr int kWithPartMarker = 0x4;
  // Flag bit: the record belongs to the group being gathered.
  static constexpr DWORD kMarked = 0x2;
  // The distance within which points and elements count as the same.
  static constexpr double kSameTolerance = 0.001;

  VECLOOP(VECLIST* list, VEC* first, int mode);
  ~VECLOOP();
  VECLOOP(const VECLOOP&) = delete;
  VECLOOP& operator=(const VECLOOP&) = delete;
  VECLOOP(VECLOOP&& other) noexcept;
  VECLOOP& operator=(VECLOOP&& other) noexcept;

  // Fills the record for the loop that begins at first: last is its VT_END
  // element (or the list's last element), count the elements from first up
  // to last without a last VT_END element, bounds those of all its elements.
  // Any buffer is freed.
  void Init(VECLIST* list, VEC* first, int mode);
  // Empties the buffer (making it when missing) and fills it with copies of
  // the elements from first to last; returns how many.
  int CopyToBuffer();
  // Buffers the loop when the buffer is empty, then marks every element
  // from first to last absent (undo can restore them); returns how many, 0
  // without a first element.
  int Cut();
  // Inserts copies of the buffered elements (of the loop's own elements
  // when the buffer is empty) after the target loop's last element, or
  // before the first element of the target's list when the target has
  // none; returns the first element inserted.
  VEC* Paste(VECLOOP& target);

  VECLIST* list = nullptr;
  VECLIST* buffer = nullptr;  // owned; made on first use
  VEC* first = nullptr;
  VEC* last = nullptr;
  int count = 0;
  int reserved = -1;
  DWORD flags = 0;
  int mode = 0;
  FRECT bounds;

 private:
  // Calls f for each element from first to last; stops when f answers false.
  template <typename F>
  void ForEach(F f) const;
};
