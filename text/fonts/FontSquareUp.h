// Squaring up a font character on the design grid (baseline y = 0, capital
// line y = 10): points near the two grid lines snap onto them, and lines
// within the angle tolerance of horizontal or vertical are made exactly so,
// each against the element before it (a loop's closing line against the
// loop's start).
#pragma once

class CGraphic;
class VECLIST;

// The tolerance ("MaxAngle", degrees, default 1) and the snap distance
// ("YSnap", design units, default 0.06) of the settings store.
struct SquareUpSettings {
  double maxAngleDegrees = 1.0;
  double ySnap = 0.06;
  static SquareUpSettings Read();
};

// Squares up the outline in place.
void SquareUpOutline(VECLIST& outline, const SquareUpSettings& settings);
// Squares up the character's outline and updates the character.
void SquareUpCharacter(CGraphic& character, const SquareUpSettings& settings);
