// What the module renderers did since the counters were last reset: drawn
// points built again and drawn points only shifted. For diagnosis and the
// tests.
#pragma once

struct LEDDRAWCOUNTERS {
  int rebuilds = 0;
  int shifts = 0;
};

// Only the tests call it; defined in tests/support/probes.
LEDDRAWCOUNTERS& GetLEDDrawCounters();
