#include "geometry/curves/arcchords.h"

#include <new>

#include "geometry/curves/arcpoly.h"

namespace {

// The shared buffer: an ARCPOLY's capacity holds every count the chord rule
// allows.
ARCPOLY& SharedChords() {
  static ARCPOLY shared(ARC(), 0, false);
  return shared;
}

ARCCHORDS FromShared() {
  ARCPOLY& shared = SharedChords();
  return ARCCHORDS{shared.points, shared.count};
}

}  // namespace

ARCCHORDS ARCCHORDS::Build(const ARC& arc, double step, bool exact) {
  new (&SharedChords()) ARCPOLY(arc, step, exact);
  return FromShared();
}
