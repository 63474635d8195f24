// The SQL layer's exception type. The layer itself reports failures by its
// results and never raises it; callers may use it around their own use of
// the layer.
#pragma once

#include <stdexcept>
#include <string>

namespace sql {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sql
