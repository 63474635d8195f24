// The inside of a channel letter (between its walls and its counters), in
// layout units, and the test that a placed module's body lies inside it,
// set in by a clearance. Loops are taken as they are and filled even-odd,
// so a counter is a hole whichever way it runs.
#pragma once

#include <memory>

#include "geometry/fpoint.h"

class CGraphic;
class CLEDModule;

class CChannelBounds {
 public:
  // The closed loops of the channel's outline (curves flattened, neon
  // tubes and open paths left out). Empty for no graphic.
  explicit CChannelBounds(CGraphic* channel);
  ~CChannelBounds();
  CChannelBounds(const CChannelBounds&) = delete;
  CChannelBounds& operator=(const CChannelBounds&) = delete;

  bool IsEmpty() const;
  // The polygon (layout units) lies inside the channel: what of it lies
  // outside has no more area than a square of a thousandth of an inch.
  bool Contains(const FPOINT* polygon, int count) const;
  // The module of the LED letter, its body grown by the clearance on every
  // side (shrunk for a clearance below 0), lies inside the channel.
  bool ContainsModule(const CLEDModule& module, const CGraphic* letter, float clearance) const;

 private:
  struct Region;
  std::unique_ptr<Region> region_;
};

// The clearance (layout units) between a module's body and the walls of
// its channel: a tenth of the module's width.
float ChannelClearance(const CLEDModule& module);

// Of an LED letter made from a channel (its source graphic is an LED
// channel), every placed module whose body, grown by the clearance, does
// not lie inside the channel is left out, with a trace line; then, unless
// overlapping modules are allowed in full auto mode, every module that
// overlaps one kept (modules of longer runs kept first), so that no two
// modules share a place. Answers how many went; 0 for any other graphic.
// A negative clearance is each module's ChannelClearance.
int LeaveOutModulesThatDoNotFit(CGraphic* letter, float clearance = -1.0f);
