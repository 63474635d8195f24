// The transform parameters of the engine's bitmap scaler: scales, offsets,
// a slant and a rotation with their tangent, cosine and sine, and how many
// times the parameters were inverted.
#pragma once

struct ScalingParams {
  double scaleX = 1;
  double scaleY = 1;
  double offsetX = 0;
  double offsetY = 0;
  double slantAngle = 0;  // radians
  double rotation = 0;    // radians
  double cosRotation = 0;
  double sinRotation = 0;
  double tanSlant = 0;
  int inversions = 0;
};

// The transformer of AGG's span_interpolator_linear when the scaler
// resamples a bitmap: (x, y) maps to ((x + offset x) x scale x,
// (y + offset y) x scale y).
struct ScaleOffsetTransform {
  double scaleX = 1;
  double scaleY = 1;
  double offsetX = 0;
  double offsetY = 0;

  void transform(double* x, double* y) const {
    *x = (*x + offsetX) * scaleX;
    *y = (*y + offsetY) * scaleY;
  }
};
