// A magnet of the magnetic adjustment: a module's wire entry or exit point,
// or a node of the letter's outline, with the strength it pulls with.
#pragma once

#include "geometry/curves/fpolar.h"
#include "geometry/fpoint.h"

class CLEDModule;
class CRealWnd;

class Magnet {
 public:
  enum Kind { kOutline = 0, kEntry = 1, kExit = 2 };

  Magnet() = default;
  Magnet(const FPOINT& at, float pull, int type, CLEDModule* owner)
      : position(at), strength(pull), kind(type), module(owner) {}

  // The pull of g on this magnet: towards g, strength / (3 x distance).
  // None from itself or from a magnet of the same module, and none from a
  // magnet standing on this one (it has no direction to pull in).
  FPOLAR Pull(const Magnet& g) const;
  // An inverting square of the pixel size at the magnet.
  void Draw(CRealWnd& view, int size) const;

  FPOINT position{0, 0};
  float strength = 0;
  int kind = kOutline;
  CLEDModule* module = nullptr;  // null for an outline magnet
};
