// CBorderDragger, the drag helpers of the border tool: one for each side
// of the border's rectangle and one for the corner handles. A side dragger
// moves its side to the pointer, or in thickness mode (Shift at the press,
// or a press on the thickness line) sets the thickness from the side it
// started at; a corner dragger sets the corner height (handles 2, 3, 6, 7,
// moving vertically) or width (the others) from the inner rectangle's
// line. Each change redraws the border without undo.
//
// Ownership: the tool makes one at a press and deletes it at the release.
#pragma once

#include "geometry/fpoint.h"

class CBorderTool;
class CGraphic;

class CBorderDragger {
 public:
  CBorderDragger(CBorderTool* tool, bool thicknessMode);
  virtual ~CBorderDragger() = default;
  CBorderDragger(const CBorderDragger&) = delete;
  CBorderDragger& operator=(const CBorderDragger&) = delete;

  // The pointer in layout units.
  virtual void Move(float x, float y) {
    (void)x;
    (void)y;
  }
  bool IsThicknessMode() const { return thicknessMode_; }

 protected:
  CBorderTool* tool_;
  CGraphic* graphic_;
  FPOINT start_;
  bool thicknessMode_;
};

// The four side draggers: the side's coordinate is the one start_ keeps.
class CBorderLeftDragger : public CBorderDragger {
 public:
  CBorderLeftDragger(CBorderTool* tool, bool thicknessMode);
  void Move(float x, float y) override;
};

class CBorderTopDragger : public CBorderDragger {
 public:
  CBorderTopDragger(CBorderTool* tool, bool thicknessMode);
  void Move(float x, float y) override;
};

class CBorderRightDragger : public CBorderDragger {
 public:
  CBorderRightDragger(CBorderTool* tool, bool thicknessMode);
  void Move(float x, float y) override;
};

class CBorderBottomDragger : public CBorderDragger {
 public:
  CBorderBottomDragger(CBorderTool* tool, bool thicknessMode);
  void Move(float x, float y) override;
};

class CBorderCornerDragger : public CBorderDragger {
 public:
  CBorderCornerDragger(CBorderTool* tool, int handle);
  void Move(float x, float y) override;

 private:
  bool vertical_;
  float base_;
};
