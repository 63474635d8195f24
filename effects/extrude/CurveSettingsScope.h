// CCurveSettingsScope: the program-wide chord angle span and round/pointy
// corner threshold saved when the scope opens and put back when it closes,
// on every way out (a return or an exception). Operations that flatten
// curves or outline corners at a precision of their own set the values
// inside the scope; everything flattened meanwhile follows them.
#pragma once

class CCurveSettingsScope {
 public:
  CCurveSettingsScope();
  ~CCurveSettingsScope();
  CCurveSettingsScope(const CCurveSettingsScope&) = delete;
  CCurveSettingsScope& operator=(const CCurveSettingsScope&) = delete;

  // The chord angle span in degrees for the rest of the scope.
  void SetChordSpanDegrees(double degrees);
  // The round/pointy corner threshold in degrees for the rest of the scope.
  void SetCornerThreshold(float degrees);

 private:
  double chordSpan_;  // radians
  float threshold_;
};
