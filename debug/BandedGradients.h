// Banded linear gradients (a part flagged PF6_RASTERIZE_GRAD whose vectors
// are a row of loops, each starting with a colour element) turned into one
// rectangle with a native linear gradient sampled from the bands.
#pragma once

class CPartEditor;

struct BandedGradientCounts {
  int converted = 0;  // moved onto the other member of a two-member group
  int skipped = 0;    // not convertible (arcs in the bands)
  int inPlace = 0;    // converted where they are
};

// Converts the banded gradients of the editor's current object as one undo
// step and reports "%d banded linear gradients to converted to native
// gradients\n%d other gradient types skipped.". A gradient of fewer than
// five loops samples every band (its first colour gives both the first two
// stops); at most 20 stops are written. A gradient whose group holds it and
// one other graphic moves onto that graphic: the group is dissolved, the
// other graphic gets the gradient with its stops where they lay on the
// layout and takes the group's place in its owner, and the banded graphic
// is deleted.
BandedGradientCounts ConvertBandedGradientsToNative(CPartEditor& editor);
