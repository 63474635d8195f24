/*
 * Draws a hue wheel with a saturation/value square inside and turns mouse points back into
 * colours. Render copies the ring into the composite, has RenderField paint the square and fill
 * the grid, then adds the hue line and blits. GetColorPicked works on the rectangles and the grid
 * that the last render left behind, so a render has to come first. A marker placed by a pick or by
 * SetMarkerFromColor becomes visible at the next render, and lastHue_ carries the hue over to
 * colours that have none.
 */
#include "ui/colour/HSVRampModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "geometry/fpoint.h"
#include "graphics/devicedata/NodeArray.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "raster/HueWheelFill.h"
#include "render/DIBRenderSurface.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kStep = 3.14159265358979323846 / 60;  // 3 degrees

// 0xRRGGBB of a screen colour (0x00BBGGRR).
DWORD RGBValueOf(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// A closed polygon of the circle: the point at angle 0, then one every 3
// degrees while the angle is at most a full turn.
void AddCircle(CNodeArray& nodes, double cx, double cy, double radius) {
  const std::size_t first = nodes.Nodes.size();
  // The angle is a running sum, so rounding decides whether a last point at the full turn is
  // added. It would coincide with the first point and leave the shape as it is.
  for (double angle = 0; angle <= 2 * 3.14159265358979323846; angle += kStep) {
    // The array may already hold another circle, so the start node is recognised by the size on
    // entry, not by index 0.
    nodes.Nodes.emplace_back(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius,
                             nodes.Nodes.size() == first ? NODE_START : NODE_LINE);
  }
  nodes.Nodes.back().flags |= NODE_END;
}

}  // namespace

HSVRampModel::HSVRampModel() = default;
HSVRampModel::~HSVRampModel() = default;

// Makes both surfaces and renders the ring into the first. Afterwards either both exist or neither
// does, which Render checks before it draws.
void HSVRampModel::BuildRing(int width, int height, DWORD background) {
  ring_ = std::make_unique<CDIBRenderSurface>();
  composite_ = std::make_unique<CDIBRenderSurface>();
  if (!ring_->Create(width, height, RS_TOPDOWN, "HSVWheelRing") ||
      !composite_->Create(width, height, RS_TOPDOWN, "HSVWheel")) {
    ring_.reset();
    composite_.reset();
    return;
  }
  view_.Attach(ring_.get(), 0);
  if (HDC dc = ring_->GetMemDC()) SetICMMode(dc, IsColorManaged() ? ICM_ON : ICM_OFF);
  for (int y = 0; y < view_.GetHeight(); ++y)
    for (int x = 0; x < view_.GetWidth(); ++x) view_.SetPixel(x, y, background);
  // The integer division puts the centre on a whole pixel, as Render does for the hue line, so
  // ring and line share one centre.
  const double cx = width / 2;
  const double cy = height / 2;
  CNodeArray nodes;
  // At 200 by 200 the radii are 94 and 66, a band 28 pixels wide around (100, 100).
  AddCircle(nodes, cx, cy, 0.47f * width);
  AddCircle(nodes, cx, cy, 0.33f * width);
  RenderHueWheel(nodes, ring_.get());
  view_.Attach(composite_.get(), 0);
}

void HSVRampModel::Render(HDC dc, int x, int y, int width, int height, const CColor6& color) {
  width = std::min(width, height);
  // GetColorPicked takes the wheel's centre from this rectangle.
  placement_ = RECT{x, y, x + width, y + height};
  if (width <= 0 || height <= 0) return;
  const int cx = width / 2;
  const int cy = height / 2;
  const float inner = 0.33f * width;
  const float outer = 0.47f * width;
  const DWORD background = RGBValueOf(GetSysColor(COLOR_BTNFACE));
  if (!HasRing()) {
    BuildRing(width, height, background);
    // The path marks the ring as built, also when its surfaces failed.
    markerPath_.move_to(0, 0);
  }
  if (!ring_ || !composite_) return;
  // The two surfaces share the size of the first render.
  DWORD* from = ring_->GetBitsInt();
  // The copy wipes the hue line, field and cross of the previous paint; both surfaces use 4 bytes
  // a pixel.
  DWORD* to = composite_->GetBitsInt();
  if (from && to)
    std::memcpy(to, from, static_cast<std::size_t>(ring_->GetWidth()) * ring_->GetHeight() * 4);
  view_.Attach(composite_.get(), 0);
  const float hue = RenderField(view_.GetWidth(), view_.GetHeight(), color);
  // Hue 0 points right. Because y runs down, hue 90 (about 1.571 radians) points straight down.
  const double radians = hue / kDegreesPerRadian;
  // The path has to be refilled right after it is emptied: HasRing counts its vertices, and an
  // empty path would make the next render build the ring again.
  markerPath_.remove_all();
  markerPath_.move_to(cx + std::cos(radians) * inner, cy + std::sin(radians) * inner);
  markerPath_.line_to(cx + std::cos(radians) * outer, cy + std::sin(radians) * outer);
  CColor6 black;
  black.InitFromCOLORREF(0);
  DrawPathToPixelView(view_, markerPath_, black, CColor6());
  if (dc) composite_->BlitToDCAt(dc, x, y);
  // Stored last, because RenderField still needs the previous hue to convert a colour without one.
  lastHue_ = hue;
}

float HSVRampModel::RenderField(int width, int height, const CColor6& color) {
  CColor6 hsv = color;
  hsv.ConvertToHSV(lastHue_);
  const float hue = hsv.GetComponent(0);
  field_ = RECT{kFieldInset, kFieldInset, width - kFieldInset, height - kFieldInset};
  const int w = field_.right - field_.left;
  const int h = field_.bottom - field_.top;
  // The grid has one column and one row fewer than the field has pixels. For a wheel 240 wide the
  // field is 200 pixels across with 199 columns.
  grid_.Resize(field_.left, field_.top, field_.right, field_.bottom, w - 1, h - 1);
  // A field of one pixel or less has no steps to spread the values over.
  if (w < 2 || h < 2) return hue;
  CColor6 cell;
  for (int y = field_.top; y < field_.bottom; ++y) {
    // With h = 201, offset 0 gives value 100, offset 100 gives 50 and offset 200 gives 0.
    const float value = 100.0f - static_cast<float>(y - field_.top) / (h - 1) * 100.0f;
    const int row = std::min(y - static_cast<int>(field_.top), h - 2);
    for (int x = field_.left; x < field_.right; ++x) {
      const float saturation = static_cast<float>(x - field_.left) / (w - 1) * 100.0f;
      cell.SetHSV(hue, saturation, value);
      view_.SetPixel(x, y, cell.ToRGBValue());
      // The last two pixel columns share the last cell, and the later write wins, so that cell
      // ends with saturation 100. Rows do the same, and the last one ends with value 0.
      grid_.SetCell(std::min(x - static_cast<int>(field_.left), w - 2), row, cell);
    }
  }
  if (marker_.x >= 0 || marker_.y >= 0) {
    auto inField = [&](int px, int py) {
      return px >= field_.left && px < field_.right && py >= field_.top && py < field_.bottom;
    };
    // Each arm reaches 5 pixels both ways and is clipped pixel by pixel, so a marker near the edge
    // shows a partial cross. The centre pixel lies on both arms and is inverted twice.
    for (int py = marker_.y - 5; py <= marker_.y + 5; ++py)
      if (inField(marker_.x, py)) view_.InvertPixel(marker_.x, py);
    for (int px = marker_.x - 5; px <= marker_.x + 5; ++px)
      if (inField(px, marker_.y)) view_.InvertPixel(px, marker_.y);
  }
  return hue;
}

void HSVRampModel::SetMarkerFromColor(const CColor6& color) {
  // The search runs on the grid of the last render. Cell (50, 30) puts the marker at (70, 50).
  const POINT cell = grid_.FindNearest(color, lastHue_);
  marker_ = POINT{cell.x + kFieldInset, cell.y + kFieldInset};
}

CColor6 HSVRampModel::GetColorPicked(int x, int y, const CColor6& current, bool stayInField,
                                     bool stayOnRing) {
  const bool inField = x >= field_.left && x < field_.right && y >= field_.top && y < field_.bottom;
  // stayInField wins when both flags are set, so a point outside the square then gives an edge
  // cell and not a new hue.
  if ((!stayOnRing && inField) || stayInField) {
    marker_ = POINT{x, y};
    return grid_.GetCellAt(x, y);
  }
  const FPOINT centre(static_cast<float>(placement_.left + placement_.right) / 2,
                      static_cast<float>(placement_.top + placement_.bottom) / 2);
  const float hue = static_cast<float>(
      centre.AngleTo(FPOINT(static_cast<float>(x), static_cast<float>(y))) * kDegreesPerRadian);
  CColor6 hsv = current;
  hsv.ConvertToHSV(lastHue_);
  float saturation = hsv.GetComponent(1);
  float value = hsv.GetComponent(2);
  TraceMsg("GetColorPicked: hue %.3f  sat %.3f  val %.3f", hue, saturation, value);
  // At value 0 every hue is black, so a new hue would not show; 80 and 80 make it visible.
  if (value == 0) {
    saturation = 80;
    value = 80;
  }
  CColor6 picked;
  picked.SetHSV(hue, saturation, value);
  return picked;
}
