// CPathGenerator: the clip graphics met while drawing one graphic, in the
// order they were met; the list does not own them.
#pragma once

#include <vector>

#include "geometry/frect.h"

class CBaseGraphic;

class CPathGenerator {
 public:
  CPathGenerator() = default;
  virtual ~CPathGenerator() = default;
  CPathGenerator(const CPathGenerator&) = delete;
  CPathGenerator& operator=(const CPathGenerator&) = delete;

  void Add(CBaseGraphic* graphic) { graphics_.push_back(graphic); }
  bool IsEmpty() const { return graphics_.empty(); }
  const std::vector<CBaseGraphic*>& Graphics() const { return graphics_; }

 private:
  std::vector<CBaseGraphic*> graphics_;
};
