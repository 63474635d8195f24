// Smoothing by forced tangency: at every joint between a line and an arc, or
// between two arcs, whose turn is small enough to be meant as smooth, the
// joint point is moved a little and kept where the turn is smallest. The
// clean-up of the vector list then merges what has become collinear or
// co-circular.
//
// The two angle settings, the reference height and the correction counts of
// one run travel in a CTangencyRun that the caller owns, never in statics,
// so that runs on different lists do not see each other's values.
#pragma once

#include "platform/windows/WinTypes.h"

class VECLIST;
struct VEC;

// The working values of one smoothing run.
struct CTangencyRun {
  // Largest turn at a joint that is corrected ("nMaxTanToCorrect"), radians.
  double maxTanToCorrect = 0;
  // The smoothing tolerance of the dialog ("nMaxTanAllowed"), radians.
  double maxTanAllowed = 0;
  // Reference height H: the radial slide between two arcs reaches 0.5 % of it.
  double refHeight = 0;
  // Joints corrected between two arcs (radial slide), and by sliding along
  // the first element.
  int arcJoints = 0;
  int slides = 0;
};

// Used defaults of the two angle settings when the stored value is 0.
constexpr double kDefaultMaxTanToCorrect = 0.34906584;  // 20 degrees
constexpr double kDefaultMaxTanAllowed = 0.05235988;    // 3 degrees

// Reads "nMaxTanToCorrect" and "nMaxTanAllowed" (radians; a stored 0 gives
// the used default) into the run.
void LoadTangencySettings(CTangencyRun& run);
// The same into a fresh run, counts and height zero.
CTangencyRun LoadTangencySettings();
// Limits (radians) that LoadTangencySettings answers in place of the stored
// ones for the rest of the session; the settings store is not written.
// Zero or less for a limit takes the stored one again.
void SetTangencyLimitsInMemory(double maxTanAllowed, double maxTanToCorrect);

// The joint between e and next, e starting at prev's end: an arc followed by
// an arc slides radially (similar radii) or along e; a line followed by an
// arc that turns consistently slides along the line. Answers the number of
// corrections, 0 or 1; 0 when any of the three elements is missing, for
// other element pairs, and for turns above the run's limit. The scale and
// the maximum deviation bound the radial slide (deviation 0:
// "Globals.MaxDeviation").
int ForceTangencyAtNode(CTangencyRun& run, VEC* e, VEC* prev, VEC* next, double scale,
                        double maxDeviation);

// Whether the arc next, leaving the line e (from prev's end) at the joint,
// has its centre on the side towards which its end lies; false when its end
// lies almost straight ahead.
bool LineArcTurnsConsistently(const VEC* prev, const VEC* e, const VEC* next);

// Moves the joint of two arcs along e's radius, at most the deviation
// divided by the scale, in ten steps each way; a position that would turn
// e's sweep the other way is never kept. Answers 1 when the joint moved
// (e then carries VT_TANGENT by the tangency angle), else 0 with both arcs
// as they were.
int SlideArcJoint(CTangencyRun& run, VEC* prev, VEC* e, VEC* next, double scale,
                  double maxDeviation);

// Slides the joint of e (a line or an arc) and the arc next along e, up to
// 15 % of the shorter of the two either way, and keeps the position of the
// smallest turn. Answers 1 when it found a better one, else 0 with both
// unchanged.
int SlideJoint(CTangencyRun& run, VEC* prev, VEC* e, VEC* next);

// The plain smoothing of a bare list: passes times every joint (scale 1, no
// deviation given), then VECLIST::Cleanup with the angle (degrees) for lines
// and arcs, minimum length 0.0008, no options, no deviation and a tiny turn
// of 0.5 degrees. No passes only loads the settings. Answers the joints
// corrected; 0 for a missing list.
int ForceTangencyOnList(VECLIST* list, double angle, int passes);
int ForceTangencyOnList(CTangencyRun& run, VECLIST* list, double angle, int passes);
