#include "effects/extrude/CurveSettingsScope.h"

#include "core/LibSettings.h"
#include "geometry/GeometrySettings.h"
#include "core/GeomConstants.h"

CCurveSettingsScope::CCurveSettingsScope()
    : chordSpan_(GetChordAngleSpan()), threshold_(GetRoundPointyThreshold()) {}

CCurveSettingsScope::~CCurveSettingsScope() {
  SetChordAngleSpan(chordSpan_);
  SetRoundPointyThreshold(threshold_);
}

void CCurveSettingsScope::SetChordSpanDegrees(double degrees) {
  SetChordAngleSpan(degrees / kRadToDeg);
}

void CCurveSettingsScope::SetCornerThreshold(float degrees) { SetRoundPointyThreshold(degrees); }
