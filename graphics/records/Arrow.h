// The arrow values of a graphic that is an arrow (`PF4_ARROW`): the length
// in the graphic's own units, four shares of it (head width, tip length,
// trunk width, trunk adjustment) and the angle from the tail to the tip in
// layout units (XML element "arrow"). The graphic's outline is generated
// from them (Build): nine elements, the tail centre first at the own
// origin, the tip fifth and the barb corners fourth and sixth.
//
// The record of a graphic that is no arrow stays all zero, as the layout
// readers leave it for records that do not carry it; InitFromDefaults
// gives a new arrow its shares.
#pragma once

#include "geometry/fpoint.h"

class CGraphic;

struct ARROW {
  float InnerLength = 0;  // the length, own units
  float Width = 0;        // head width / length
  float TipLength = 0;    // head length along the axis / length
  float StrokeWidth = 0;  // trunk width / length
  float TrunkAdjust = 0;  // joint of trunk and head beyond the head's base / length
  double Angle = 0;       // radians, tail to tip

  // The shares a new arrow takes: "DefArrow.WidthPct", ".TipLengthPct",
  // ".StrokeWidthPct" and ".TrunkAdjustPct" (.5, .5, .2 and 0 when missing).
  void InitFromDefaults(float length);
  // The shares the arrow bar compares with: the same keys, defaults .4, .4,
  // .1 and 0.
  static ARROW ComparisonDefaults();
  // Stores the four shares as the defaults of new arrows.
  void SaveAsDefaults() const;

  // Keeps the actual head and trunk widths while the length changes, then
  // takes the actual tip length.
  // Only the tests call it; defined in tests/support/probes.
  void Resize(CGraphic& graphic, float actualTipLength, float newActualLength);
  void ScaleShares(float numerator, float denominator);
  // The drags measure the point (layout units) against the axis from the
  // tail point along the angle.
  void DragHeadWidth(CGraphic& graphic, const FPOINT& point, const FPOINT& tail);
  void DragTrunkWidth(CGraphic& graphic, const FPOINT& point, const FPOINT& tail);
  void DragTipLength(CGraphic& graphic, const FPOINT& point, const FPOINT& tail);
  void DragTrunkJoint(CGraphic& graphic, const FPOINT& point, const FPOINT& tail);

  float GetLength(const CGraphic& graphic) const;
  float GetTipLength(const CGraphic& graphic) const;
  bool HasLength() const { return InnerLength != 0; }
  // The angle from the first vector point to the fifth, in layout units;
  // nothing without vectors.
  void RecalcAngle(const CGraphic& graphic);
  // The fifth (clamped to the last) and the first vector point in layout
  // units; (0, 0) without vectors.
  FPOINT GetTipPoint(const CGraphic& graphic) const;
  FPOINT GetTailPoint(const CGraphic& graphic) const;
  FPOINT GetHeadBasePoint(const CGraphic& graphic) const;
  // Halfway between the tip and the first point: the move handle.
  FPOINT GetMiddle(const CGraphic& graphic) const;
  // Halfway between the first point and the middle of the barb corners:
  // the rotation handle.
  FPOINT GetShaftMiddle(const CGraphic& graphic) const;
  bool SameShape(const ARROW& other) const;
  // The graphic's vectors regenerated from the record.
  void Build(CGraphic& graphic) const;
  // The record read back from an outline that Build made (for layouts
  // whose format keeps the outline but not the record); false, the record
  // unchanged, when the graphic has fewer than nine elements or no length.
  bool FromOutline(const CGraphic& graphic);
};
