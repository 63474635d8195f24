// Sets a field of the global settings record for the life of the object and
// puts the value it had back at the end: `ScopedGlobal` for the integer
// fields, `ScopedGlobalOf<T>` for a field of another type.
#pragma once

#include <cstdint>

template <typename T>
class ScopedGlobalOf {
 public:
  ScopedGlobalOf(T& field, T value) : field_(field), saved_(field) { field_ = value; }
  ~ScopedGlobalOf() { field_ = saved_; }
  ScopedGlobalOf(const ScopedGlobalOf&) = delete;
  ScopedGlobalOf& operator=(const ScopedGlobalOf&) = delete;

 private:
  T& field_;
  T saved_;
};

using ScopedGlobal = ScopedGlobalOf<std::int32_t>;
