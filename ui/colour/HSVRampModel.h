// HSVRampModel: the HSV picker that the colour ramp control paints and picks
// with. The picture has three layers: a hue ring (every hue around a
// circle at saturation and value 90), a square saturation/value field of
// the current hue inset 20 pixels from the wheel's edges, and the markers
// (a black radial line across the ring at the current hue and an inverted
// cross in the field). The ring is rendered once by the raster engine into
// its own surface and copied on every paint; the field is recomputed pixel
// by pixel on every paint and mirrored in a grid of colour records, so that
// a click in the field gives exactly the colour painted under the mouse.
//
// The wheel owns its two surfaces, its pixel view and its marker path; it
// lives as long as its ramp control. Coordinates are wheel pixels, y down.
// User-interface thread only.
#pragma once

#include <memory>

#include <agg2/agg_path_storage.h>

#include "bitmaps/Color6.h"
#include "raster/PixelView.h"
#include "ui/colour/HSVColorGrid.h"

class CDIBRenderSurface;

class HSVRampModel {
 public:
  // The field's inset from every edge of the wheel.
  static constexpr int kFieldInset = 20;

  HSVRampModel();
  ~HSVRampModel();
  HSVRampModel(const HSVRampModel&) = delete;
  HSVRampModel& operator=(const HSVRampModel&) = delete;

  // Draws the wheel for the colour into the DC at (x, y). The wheel is
  // min(width, height) wide and `height` high. The ring is built on the
  // first render at that size and reused afterwards (also when the size
  // changes); a surface that cannot be made leaves the wheel without image.
  void Render(HDC dc, int x, int y, int width, int height, const CColor6& color);
  // Renders the field for the colour into the composite surface and fills
  // the grid; answers the field's hue (the colour's, or the last hue for a
  // colour without one).
  float RenderField(int width, int height, const CColor6& color);
  // Places the field marker for a colour set from outside: the grid cell
  // nearest it, plus the inset. Before the first render (empty grid) that
  // is (19, 19), outside the field, so no cross is drawn.
  void SetMarkerFromColor(const CColor6& color);
  // The colour for a mouse point. With `stayInField`, or without
  // `stayOnRing` and a point in the field, the marker moves there and the
  // answer is the field cell under it (clamped to the field's edge).
  // Otherwise the hue is the angle about the wheel's centre and saturation
  // and value are the current colour's, both 80 when its value is 0.
  CColor6 GetColorPicked(int x, int y, const CColor6& current, bool stayInField, bool stayOnRing);

  const RECT& GetFieldRect() const { return field_; }
  const RECT& GetPlacement() const { return placement_; }
  POINT GetMarker() const { return marker_; }
  float GetLastHue() const { return lastHue_; }
  const CHSVColorGrid& GetGrid() const { return grid_; }
  // The composite picture of the last render; null before the first.
  CDIBRenderSurface* GetComposite() const { return composite_.get(); }
  // Whether the ring has been built (the marker path holds vertices).
  bool HasRing() const { return markerPath_.total_vertices() != 0; }

 private:
  void BuildRing(int width, int height, DWORD background);

  RECT field_{0, 0, 0, 0};
  RECT placement_{0, 0, 0, 0};
  CHSVColorGrid grid_;
  POINT marker_{-1, -1};
  float lastHue_ = 0;
  std::unique_ptr<CDIBRenderSurface> ring_;
  std::unique_ptr<CDIBRenderSurface> composite_;
  CPixelView view_;
  agg::path_storage markerPath_;
};
