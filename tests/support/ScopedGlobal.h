// Sets an integer field of the global settings record for the life of the
// object.
#pragma once

#include <cstdint>

class ScopedGlobal {
 public:
  ScopedGlobal(std::int32_t& field, std::int32_t value) : field_(field), saved_(field) {
    field_ = value;
  }
  ~ScopedGlobal() { field_ = saved_; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  std::int32_t& field_;
  std::int32_t saved_;
};
