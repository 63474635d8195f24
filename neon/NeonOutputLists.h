// The vector lists of a neon graphic's data graphics while its neon data is
// generated: the tube outlines, housings, blackouts, housing holes, tube
// supports, their holes and tiny centre lines, and the LED data. The
// regeneration fills them just before it runs the generator and empties them
// right after; outside a generation every list is null. A null list drops
// its output. The lists belong to the regeneration, never to this record;
// a graphic's fields are copied as bytes, so a copy made during a
// generation holds the same pointers until the regeneration resets them.
#pragma once

class VECLIST;

struct NeonOutputLists {
  float Reserved1 = 0;
  VECLIST* Tubes = nullptr;
  float Reserved2 = 0;
  VECLIST* Housings = nullptr;
  VECLIST* Blackouts = nullptr;
  VECLIST* HousingHoles = nullptr;
  VECLIST* TubeSupports = nullptr;
  VECLIST* TubeSupportHoles = nullptr;
  VECLIST* TinyLines = nullptr;
  VECLIST* LED = nullptr;

  void Reset() {
    Reserved1 = Reserved2 = 0;
    Tubes = Housings = Blackouts = HousingHoles = nullptr;
    TubeSupports = TubeSupportHoles = TinyLines = LED = nullptr;
  }
};
