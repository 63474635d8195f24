// The seam through which the anti-aliased screen engine strokes curves for
// the editor's smooth drawing. While that engine is the current screen
// drawing engine it installs its stroker here; smooth drawing then hands it
// device points, and falls back to plain device-context drawing otherwise.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CSmoothStroker {
 public:
  virtual ~CSmoothStroker() = default;
  // Strokes the open polyline of device points (pixels, as floats) with
  // the colour and width onto the screen's render surface.
  virtual void StrokePolyline(const FPOINT* devicePoints, int count, COLORREF colour,
                              float width) = 0;
};

// Installs the stroker (null removes it); the caller keeps it alive while
// it is installed. User-interface thread only.
// Only the tests call it; defined in tests/support/probes.
void SetSmoothStroker(CSmoothStroker* stroker);
CSmoothStroker* GetSmoothStroker();
