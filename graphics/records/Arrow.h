// The arrow values of a graphic that is an arrow (`PF4_ARROW`): lengths and
// widths as percentages, and the angle (XML element "arrow").
#pragma once

struct ARROW {
  float InnerLength = 0;
  float Width = 0;
  float TipLength = 0;
  float StrokeWidth = 0;
  float TrunkAdjust = 0;
  double Angle = 0;
};
