// The error a render surface raises when it cannot be made while the
// program renders for output; its text says which surface and why.
#pragma once

#include <stdexcept>
#include <string>

class CRenderSurfaceError : public std::runtime_error {
 public:
  explicit CRenderSurfaceError(const std::string& text) : std::runtime_error(text) {}
};
