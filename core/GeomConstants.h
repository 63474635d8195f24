// Constants shared by all geometry code. Angles are radians counter-clockwise
// from the positive x axis with y pointing up. The program has always used
// these exact decimal values of pi and its multiples; exact comparisons with
// a quarter or three quarters of a turn are made against them.
#pragma once

constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kThreeHalfPi = 4.712388981;
constexpr double kTwoPi = 6.283185308;
// An eighth of a turn, 45 degrees, as the program writes it.
constexpr double kQuarterPi = 0.7853981635;

// Pi and a full turn to double precision, for the computations that were
// written with them (the newer weld's turns, shape and bitmap angles).
constexpr double kPiExact = 3.14159265358979323846;
constexpr double kTwoPiExact = 6.283185307179586;
constexpr double kHalfPiExact = 1.5707963267948966;

// The angle of a vertical guide.
constexpr double kVerticalGuideAngle = kHalfPi;

// Radians to degrees, and one degree in radians.
constexpr double kRadToDeg = 57.29577950560105;
constexpr double kOneDegree = 0.017453292522222223;

// Stands for an infinitely far distance, a vertical slope or a missing value.
constexpr double kInfinite = 10000000.0;
