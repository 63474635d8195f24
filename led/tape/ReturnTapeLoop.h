// One loop of a channel letter laid flat as a strip of return tape: the
// lengths of its elements in path order with the bend at the end of each
// (TapeLength), and the strip graphic built from them: a rectangle as long
// as the loop plus the overlap and as high as the tape, a small picture of
// the loop with notches at its bends and an arrow at its start, the loop's
// number, a mark at every bend (three short ticks for a slight bend, a
// solid line for a right turn over 45 degrees, eight ticks for a left turn
// over 45 degrees or a tool-radius corner, the last two with the angle) and
// the radius over every arc. Lengths are inches. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "geometry/veclist.h"

class CGraphic;

struct TapeLength {
  VEC vec;
  float length = 0;  // from the previous node, times the letter's scale
  float radius = 0;  // an arc's radius, else 0
  int bend = 0;      // |angle| above 45 degrees
  int skip = 0;      // the bend at the end gets no mark
  int counter = 0;   // a left turn (negative angle)
  int atRadius = 0;  // this element or the next is a tool-radius arc
  double angle = 0;  // the turn at the end, radians, a left turn negative
};

class ReturnTapeLoop {
 public:
  ReturnTapeLoop(float tapeWidth, float shortLength, float letterHeight, int number);
  ReturnTapeLoop(const ReturnTapeLoop&) = delete;
  ReturnTapeLoop& operator=(const ReturnTapeLoop&) = delete;

  // The lengths of the loop that starts at start in the list (the loop's
  // copy kept in the outline), the lengths times the scale factor.
  void BuildLengths(VECLIST& list, VEC* start, float scaleFactor);
  // The skip rule over the lengths: a short element that bends at most 6
  // degrees, or one followed by a short element bending over 45 degrees.
  void MarkSkips();
  float TotalLength() const;
  // Builds the strip into the empty graphic (its vectors, bounds and
  // origin at the lower left corner of its rectangle).
  void MakeStrip(CGraphic& strip, float overlap);
  // The radius label over element i, which ends at x.
  void AddRadius(CGraphic& strip, float x, int i);

  // The label texts and their heights, as they are drawn.
  static std::string RadiusText(float radius, float* height);
  static std::string AngleText(double angle);

  CGraphic* strip = nullptr;
  float shortLength;
  VECLIST outline;
  int number;
  float tapeWidth;
  float letterHeight;
  std::vector<TapeLength> lengths;

 private:
  void AddLoopPicture(CGraphic& strip);
  void AddNotches(CGraphic& strip);
  void AddStartArrow(CGraphic& strip);
  void AddBendMark(CGraphic& strip, float x, int i);
};

// Adds the text's outline to the graphic's vectors: the text's origin at
// the point (centred on it horizontally when asked), turned 90 degrees
// about it when asked. The height is in inches as drawn.
void AddTapeLabel(CGraphic& strip, const std::string& text, const FPOINT& at, float height,
                  bool rotate, bool centred);
