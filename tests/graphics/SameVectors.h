// Element-by-element comparison of two vector lists: flags, points and the
// arc or curve data, exactly.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "geometry/veclist.h"

inline ::testing::AssertionResult SameVectors(VECLIST& a, VECLIST& b) {
  if (a.GetCount() != b.GetCount())
    return ::testing::AssertionFailure() << a.GetCount() << " elements against " << b.GetCount();
  int i = 0;
  for (VEC *u = a.GetFirst(), *v = b.GetFirst(); u && v; u = a.GetNext(u), v = b.GetNext(v), ++i) {
    if (u->flags != v->flags || u->end.x != v->end.x || u->end.y != v->end.y ||
        u->aux.x != v->aux.x || u->aux.y != v->aux.y ||
        std::memcmp(u->last, v->last, sizeof u->last) != 0)
      return ::testing::AssertionFailure() << "element " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}
