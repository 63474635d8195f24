// Angle arithmetic shared by every direction, tangent and sweep computation.
// Angles are radians counter-clockwise; a positive sweep turns
// counter-clockwise.
#pragma once

// a - b brought into [-pi, pi) for angles in [0, 2pi]; a half turn gives -pi.
double AngleDifference(double a, double b);

// a + b brought into [0, 2pi] with at most ten corrections each way; a sum of
// exactly 2pi stays 2pi.
double AddAngles(double a, double b);
// The same with as many corrections as needed.
double AddAnglesUnbounded(double a, double b);

// Sweep from b to a turning in the given direction (> 0 counter-clockwise,
// < 0 clockwise, 0 the plain difference).
double SweepBetween(double a, double b, int direction);

// The direction halfway from b to a the short way.
double MidAngle(double a, double b);

// True when the angle lies strictly inside the arc from start to end turning
// in the sweep's direction; the inclusive form counts the limits as inside.
bool IsAngleBetween(double angle, double start, double end, double sweep);
bool IsAngleBetweenInclusive(double angle, double start, double end, double sweep);

bool IsAngleNear(double a, double b, double tolerance);

// 0, pi/2, pi or 3pi/2 when the angle is near one of them (tried in that
// order), else the angle itself.
double SnapAngleToAxis(double angle, double tolerance);

// The quarter of the turn starting at base (degrees) in which the angle
// (radians) lies, as 0, pi/2, pi or 3pi/2; an angle exactly on a quarter
// boundary is returned unchanged.
double QuadrantAngle(double angle, double baseDegrees);
