// The six lengths of the return tape, in inches, with their settings keys
// and the defaults of a first run; the flag bits the tape marks elements
// with. Plain values, no behaviour beyond reading and writing the settings.
#pragma once

#include "geometry/vec.h"

// An arc put into an inside corner by the offset step: the radius the
// cutting tool leaves there.
constexpr DWORD VT_TOOLRADIUS = 0x08000000;

struct ReturnTapeValues {
  float offset = 0.04f;
  float toolDiameter = 0.25f;
  float tapeWidth = 4.0f;
  float materialWidth = 10.0f;
  float gap = 1.0f;
  float overlap = 0.5f;

  // From the current settings store, each value with its default text
  // written back when it was missing.
  void Load();
  // Into the current settings store, with the split-anywhere switch the
  // dialog keeps (always 0: it has no control for it).
  void Store(int sepAnywhere) const;
  // The tool radius of the inside corners: half the tool diameter less the
  // offset.
  float CornerRadius() const { return toolDiameter / 2 - offset; }
};
