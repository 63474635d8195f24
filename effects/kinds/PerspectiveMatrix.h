// The 4x4 float matrix of the perspective effect, row by row, identity when
// made. It is working data of the effect (never stored) and only copied
// whole, so a plain record serves until the geometry's own 4x4 matrix type
// takes its place.
#pragma once

struct PERSPECTIVEMATRIX {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
