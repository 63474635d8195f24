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

  // The inverse parameters: one inversion more, both scales their
  // reciprocals, the offsets negated; a slant or rotation that is not 0 is
  // negated with its tangent, or cosine and sine, made again (for a zero
  // angle the stored values stay).
  void Invert();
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
