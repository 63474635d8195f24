// CSavecList: a LIST of SAVEC segments named "SAVEC", the working form in
// which outline, neon and LED code walk a loop one segment at a time. The
// list owns its items; segments are copied in and out by value.
#pragma once

#include "geometry/savec/savec.h"
#include "geometry/list.h"

class CSavecList : public LIST {
 public:
  CSavecList() : LIST(static_cast<int>(sizeof(SAVEC)), "SAVEC") {}

  // Frees the list when it exists; always null.
  static CSavecList* Destroy(CSavecList* list) {
    delete list;
    return nullptr;
  }

  SAVEC* AddSavec(const SAVEC& s) { return static_cast<SAVEC*>(AddTail(&s)); }
  // The segment after the given one, the first for none, null at the end.
  SAVEC* GetNext(SAVEC* s) { return static_cast<SAVEC*>(LIST::GetNext(s)); }
  SAVEC* GetFirst() { return static_cast<SAVEC*>(LIST::GetFirst()); }
  SAVEC* GetLast() { return static_cast<SAVEC*>(LIST::GetLast()); }
  SAVEC* GetPrev(SAVEC* s) { return static_cast<SAVEC*>(LIST::GetPrev(s)); }
};
