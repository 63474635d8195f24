// The debug output of the next-generation placement: draws the radars of
// its placement state (red where a wire cut them, teal for a balanced pair,
// magenta for the chosen one) and the centre points the population test
// accepted. Owned by its state.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "led/freehand/nextgen/PFDebugOutput.h"
#include "ledtools/freehand/FreeHandDraw.h"

class NGPlaceState;

class CRudevUvedTool::CNGPopDB : public CPFDebugOutput {
 public:
  // The state's module becomes the module given.
  CNGPopDB(NGPlaceState* state, CLEDModule* module);
  // Empties the state's radars.
  void Clear() override;
  // Nothing without a view.
  void Draw(CRealWnd* view) override;

  NGPlaceState* pState = nullptr;
  std::vector<FPOINT> CenterPoints;
};
