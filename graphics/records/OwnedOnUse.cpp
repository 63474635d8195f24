#include "graphics/records/OwnedOnUse.h"

#include "effects/DrawCache.h"
#include "graphics/devicedata/GenNodeList.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PolyPolyCache.h"

namespace {

// What a new graphic's creation made for each object, with the changes
// the mark stands for.
template <class T>
T* MakeNew(BYTE) {
  return new T;
}

template <>
CPolyPolyCache* MakeNew<CPolyPolyCache>(BYTE) {
  return new CPolyPolyCache("");
}

// The mark is the rebuild mark set while the array was not made.
template <>
CNodeArray* MakeNew<CNodeArray>(BYTE mark) {
  auto* nodes = new CNodeArray;
  nodes->Invalid = mark;
  return nodes;
}

}  // namespace

template <class T>
T* COwnedOnUse<T>::MakeOnUse() const {
  // A copy of a waiting slot (a view of the graphic) makes the object in
  // the graphic's own slot and shares it.
  if (home_ != this) return home_->Get();
  T* made = MakeNew<T>(mark_);
  T* expected = nullptr;
  // Two threads reading one waiting graphic make one object between them.
  if (!std::atomic_ref<T*>(object_).compare_exchange_strong(expected, made,
                                                            std::memory_order_acq_rel)) {
    delete made;
    return expected;
  }
  return made;
}

template <class T>
void COwnedOnUse<T>::Free() {
  delete object_;
  object_ = nullptr;
  home_ = nullptr;
  mark_ = 0;
}

template class COwnedOnUse<CNodeArray>;
template class COwnedOnUse<CPolyPolyCache>;
template class COwnedOnUse<DRAWCACHE>;
template class COwnedOnUse<CGenNodeList>;
template class COwnedOnUse<PATHCACHE>;
