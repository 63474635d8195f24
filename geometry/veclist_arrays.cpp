// Element arrays filled from vector lists and back, and the element log.
#include <vector>

#include "core/logs/LogFile.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"

void VECLIST::ToVecArray(VECARRAY& array, bool clear) {
  if (clear) array = VECARRAY();
  array.AppendList(*this);
}

int VECLIST::FromVecArray(const VECARRAY& array, bool clear) {
  if (clear) RemoveAll();
  for (int i = 0; i < array.GetCount(); ++i) AddVec(array[i]);
  return GetCount();
}

int VECARRAY::AppendList(VECLIST& list) {
  elements_.reserve(elements_.size() + static_cast<std::size_t>(list.GetCount()));
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) elements_.push_back(*v);
  return GetCount();
}

int VECARRAY::AppendArray(const VECARRAY& other) {
  if (&other == this) {
    std::vector<VEC> copy = other.elements_;
    elements_.insert(elements_.end(), copy.begin(), copy.end());
  } else {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  }
  return GetCount();
}

VEC& VECARRAY::PushBack(const VEC& v) {
  elements_.push_back(v);
  return elements_.back();
}

void VECLIST::LogElements(const char* logName, const char* mode) {
  CLogFile log(logName, mode, false);
  for (VEC* v = GetFirst(); v; v = GetNext(v)) log.Write(VEC::Dump(v, false));
}
