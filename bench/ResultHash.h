// A hash of a vector list's present elements, every field of each, for the
// benchmarks to show that a change left their results bit for bit as they
// were. Reported as a counter, so kept to the 48 bits a double holds
// exactly.
#pragma once

#include <cstdint>
#include <cstring>

#include "geometry/veclist.h"

inline double HashVecList(VECLIST& list) {
  std::uint64_t h = 1469598103934665603ULL;
  auto Add = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
  };
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    Add(&v->flags, sizeof v->flags);
    Add(&v->end, sizeof v->end);
    Add(&v->aux, sizeof v->aux);
    Add(v->last, sizeof v->last);
  }
  return static_cast<double>(h & ((std::uint64_t{1} << 48) - 1));
}
