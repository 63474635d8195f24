// The slot of an object a graphic owns but nearly never uses until it is
// drawn or hit-tested: its node array, its generated nodes and its path,
// draw and polygon caches. A graphic that is only loaded, saved or imported never reads
// them, so each is made on first use: a slot is empty (no object, as a null
// pointer was), waiting (the graphic has a new object's state, made when
// first read) or holding the object. Reading a waiting slot through `->`,
// `*` or as a pointer makes the object; `Made` and the truth test do not.
//
// The slot is a plain record, copied byte for byte with the graphic's
// fields: a copy of a waiting slot still names the slot it waits in, so a
// view of a graphic (which shares its objects) makes the object in the
// graphic it views and shares it. Owning copies empty their slots
// (DropOwnedLinks) and make them wait for themselves.
//
// A waiting slot keeps one mark for the object it will make: a change the
// graphic made to the object's state while it was not made yet (a node
// array's rebuild mark).
#pragma once

#include <atomic>

#include "platform/windows/WinTypes.h"

template <class T>
class COwnedOnUse {
 public:
  // The object, made first when the slot waits; null when empty.
  T* Get() const {
    if (T* held = std::atomic_ref<T*>(object_).load(std::memory_order_acquire)) return held;
    return home_ ? MakeOnUse() : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }  // NOLINT: it stands for the pointer
  // True when the slot holds an object or waits for one.
  explicit operator bool() const { return object_ != nullptr || home_ != nullptr; }

  // The object without making it: null when empty or waiting. A copy of a
  // waiting slot answers for the slot it waits in.
  T* Made() const {
    if (T* held = std::atomic_ref<T*>(object_).load(std::memory_order_acquire)) return held;
    return home_ && home_ != this ? home_->Made() : nullptr;
  }
  // Holds the object (null empties the slot); the caller's object is owned
  // by the graphic as before.
  COwnedOnUse& operator=(T* object) {
    object_ = object;
    home_ = nullptr;
    mark_ = 0;
    return *this;
  }
  // Waits for a new object, made in this slot on first use.
  void Wait() {
    object_ = nullptr;
    home_ = this;
    mark_ = 0;
  }
  // The mark a waiting slot's object is made with (a copy of the slot
  // marks the slot it waits in).
  void MarkWaiting(BYTE mark) {
    if (home_ && home_ != this)
      home_->MarkWaiting(mark);
    else
      mark_ = mark;
  }
  // The object held, handed to the caller, and the slot emptied; null when
  // it was waiting (or empty).
  T* Take() {
    T* held = object_;
    object_ = nullptr;
    home_ = nullptr;
    mark_ = 0;
    return held;
  }
  // Deletes the object held (a waiting slot holds none) and empties the
  // slot.
  void Free();

 private:
  T* MakeOnUse() const;

  mutable T* object_ = nullptr;
  COwnedOnUse* home_ = nullptr;
  BYTE mark_ = 0;
};

class CNodeArray;
class CPolyPolyCache;
class CGenNodeList;
struct DRAWCACHE;
struct PATHCACHE;
extern template class COwnedOnUse<CNodeArray>;
extern template class COwnedOnUse<CPolyPolyCache>;
extern template class COwnedOnUse<DRAWCACHE>;
extern template class COwnedOnUse<CGenNodeList>;
extern template class COwnedOnUse<PATHCACHE>;
