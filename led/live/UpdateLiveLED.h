// UpdateLiveLED: brings the live LED preview of one letter up to date. The
// face's cell grid is (re)built when missing, forced or of another cell
// size; every placed module gets a light (made, moved and relit, or kept);
// the lights of the letter are added onto the grid from the ambient reset
// and the cells coloured. Each update appends its timings to
// "update-live-led.log". User-interface thread only.
#pragma once

class CGraphic;
class CLEDModule;

// What one update did.
struct LiveLEDUpdateCounts {
  int cells = 0;    // cells of the face's grid
  int modules = 0;  // placed modules
  int created = 0;  // new lights
  int relit = 0;    // moved lights, or lights attached to a rebuilt grid
  int skipped = 0;  // lights kept as they were
  int applied = 0;  // lights added onto the grid
  bool rebuiltGrid = false;
  float brightest = 0;  // the largest intensity after the lights were added
};

// face: the letter whose face is lit; modules: the graphic holding the
// placed modules (the face when null); colour: the module whose Color the
// LEDs have (white when null); force rebuilds the grid and every light. A
// face without cells inside its outline ends with a trace and no preview.
void UpdateLiveLED(CGraphic* face, CGraphic* modules, const CLEDModule* colour, bool force,
                   LiveLEDUpdateCounts* counts = nullptr);
