// The raster-effects default of new graphics ("Globals.LockRasterEffectsDefault",
// read by the base part's construction and creation) kept while a hold is
// open on this thread: read at the first graphic made and kept for the
// others, as a creation scope keeps the other settings a new graphic takes.
// Holds nest; the last one closed forgets the value.
#pragma once

void HoldRasterEffectsDefault(bool hold);
