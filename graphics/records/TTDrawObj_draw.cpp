// Drawing, measuring and fitting of a template-text object. Logical units
// are layout units x 2000 with y growing downwards: logical y = log height -
// layout y x 2000, where the log height is the world height x 2000.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/StringHelpers.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/records/TTDrawObj.h"
#include "platform/gdi/Gdi.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr double kLogicalPerUnit = 2000.0;
// The measuring mapping of FitGraphic: pixels per layout unit.
constexpr int kMeasurePixelsPerUnit = 200;

LONG Logical(double value) { return static_cast<LONG>(std::lround(value * kLogicalPerUnit)); }

}  // namespace

CTTDrawObj::CTTDrawObj() {
  Colors[0] = CColor6(nullptr, nullptr, 0xFFFFFF);
  Colors[1] = CColor6(nullptr, nullptr, 0x000000);
  Colors[2] = CColor6(nullptr, nullptr, 0x000000);
}

// Without a graphic only the string changes, and Bounds keeps the last measurement.
void CTTDrawObj::SetText(const std::string& text, CGraphic* graphic) {
  Text = text;
  if (graphic) FitGraphic(*graphic);
}

void CTTDrawObj::SetTemplate(const std::string& text, CGraphic* graphic) {
  Template = text;
  if (graphic) FitGraphic(*graphic);
}

// Maps the world onto the window, measures the text, paints it if asked and converts the result
// back into Bounds. Without a device context, or with an empty world or window, it returns early
// and Bounds keeps its old value.
void CTTDrawObj::Draw(CRealWnd& editor, CGraphic* graphic, float scale, bool measureOnly,
                      bool withBorder) {
  HDC dc = editor.GetDeviceContext();
  if (!dc) return;
  const FRECT& world = editor.GetWorld();
  const RECT window = editor.GetDeviceRect();
  const double worldWidth = std::fabs(world.right - world.left);
  const double worldHeight = std::fabs(world.top - world.bottom);
  const int windowWidth = window.right - window.left;
  const int windowHeight = window.bottom - window.top;
  if (worldWidth <= 0 || worldHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;

  // The matching RestoreDC takes back the mapping, background mode and text colours set below.
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_ISOTROPIC);
  Value = static_cast<float>(worldHeight * kLogicalPerUnit);
  Values[0] = static_cast<DWORD>(windowHeight * 2000);
  // Read back from the float member, so the conversions use exactly the height that is kept.
  const double logHeight = Value;
  // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because GDI fits
  // the viewport to it to keep both axes at one scale.
  SetWindowExtEx(dc, Logical(worldWidth), Logical(worldHeight), nullptr);
  SetViewportExtEx(dc, windowWidth, windowHeight, nullptr);
  SetWindowOrgEx(dc, Logical(world.left),
                 static_cast<int>(std::lround(logHeight)) - Logical(world.top), nullptr);
  SetViewportOrgEx(dc, window.left, window.top, nullptr);
  // Layout units per window pixel.
  const double unitsPerPixel = worldHeight / windowHeight;

  const std::string face = Globals.LEDStatsFont.empty() ? "Arial" : Globals.LEDStatsFont;
  // A negative height asks GDI for the character height rather than the cell height. Size 0.5 at
  // scale 2 gives -2000.
  HFONT font = CreateFont(-Logical(static_cast<double>(FontSize()) * scale), 0, 0, 0, FW_DONTCARE,
                          0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face.c_str());
  HGDIOBJ oldFont = SelectObject(dc, font);

  auto toLogicalY = [&](float y) {
    // In a world 10 units high, logHeight is 20000 and y = 9 becomes 2000.
    return static_cast<LONG>(std::lround(logHeight - y * kLogicalPerUnit));
  };
  RECT text{Logical(Rect.left), toLogicalY(Rect.top), Logical(Rect.right), toLogicalY(Rect.bottom)};
  // Copied before DT_CALCRECT resizes the text rectangle: background and border follow the box,
  // not the measured text.
  RECT box = text;
  LONG margin = 0;
  if (Values[1] != 0) {
    // A pixel margin takes precedence over the fraction. With 10 units over 500 pixels, 5 pixels
    // are 0.1 units, or 200 logical units.
    margin = Logical(Values[1] * unitsPerPixel);
  } else if (PctMargin != 0) {
    // The text rectangle still has the full box height here, which is what the fraction refers to.
    margin = static_cast<LONG>(std::lround((text.bottom - text.top) * PctMargin));
  }
  box.left -= margin;
  box.top -= margin;
  box.right += margin;
  box.bottom += margin;

  // Every "&" doubled, so that none is taken as a prefix mark.
  const std::string shown = ReplaceAll(Text, "&", "&&");
  DrawText(dc, shown.c_str(), -1, &text, DT_CALCRECT | DT_LEFT | DT_TOP);
  text.right += (text.right - text.left) / 20;
  if (!measureOnly) {
    if (!IsTransparent()) {
      HBRUSH brush = CreateSolidBrush(BackColor().ToCOLORREF());
      FillRect(dc, &box, brush);
      DeleteObject(brush);
    }
    SetBkMode(dc, IsTransparent() ? TRANSPARENT : OPAQUE);
    SetBkColor(dc, BackColor().ToCOLORREF());
    if (Values[2] != 0 && withBorder) {
      const LONG stroke = Logical(Values[2] * unitsPerPixel);
      // GDI centres the pen on the rectangle's edge, so without this shift its inner half would
      // cover the filled area.
      box.left -= stroke;
      box.top -= stroke;
      box.right += stroke;
      box.bottom += stroke;
      HPEN pen = CreatePen(PS_SOLID, stroke, StrokeColor().ToCOLORREF());
      HGDIOBJ oldPen = SelectObject(dc, pen);
      // The null brush keeps Rectangle from painting over the background.
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, box.left, box.top, box.right, box.bottom);
      // The old objects go back in first, since a pen must not be deleted while it is selected.
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
    SetTextColor(dc, TextColor().IsSet() ? TextColor().ToCOLORREF() : 0x000000);
    DrawText(dc, shown.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_NOCLIP);
  }
  Bounds.left = static_cast<float>(text.left / kLogicalPerUnit);
  Bounds.right = static_cast<float>(text.right / kLogicalPerUnit);
  Bounds.top = static_cast<float>((logHeight - text.top) / kLogicalPerUnit);
  Bounds.bottom = static_cast<float>((logHeight - text.bottom) / kLogicalPerUnit);

  SelectObject(dc, oldFont);
  DeleteObject(font);
  RestoreDC(dc, saved);
}

void CTTDrawObj::FitGraphic(CGraphic& graphic) {
  // Measuring must come first: it reads the rotated bounds and scale that the following lines
  // replace.
  Measure(graphic, graphic.scale);

  const float oldScale = graphic.scale;
  graphic.ClearVectors();
  graphic.Org = FPOINT(0, 0);
  graphic.scale = 1;
  graphic.xScale = 1;
  graphic.AddRectLoop(Bounds.left, Bounds.top, Bounds.right, Bounds.bottom);
  graphic.RecalcBoundsAndOrigin(2, 0, nullptr);
  // Size 0.5 at scale 2 becomes size 1 at scale 1, so the text keeps its visible height and a
  // repeated fit does not enlarge it.
  SetFontSize(FontSize() * oldScale);
}

void CTTDrawObj::Measure(CGraphic& graphic, float scale) {
  // A stand-alone mapping over a memory device context whose world is the
  // page-sized square around the box.
  const FRECT placed = graphic.GetRotatedBounds();
  Rect = placed;
  // A box 3 by 1 with font size 0.25 at scale 1 gives max(1, 12, 4, 10) = 12 units, mapped to 2400
  // pixels.
  const float side =
      std::max({1.0f, std::fabs(placed.right - placed.left) * 4,
                std::fabs(placed.top - placed.bottom) * 4, FontSize() * scale * 40});
  HDC dc = CreateCompatibleDC(nullptr);
  const int pixels = static_cast<int>(std::ceil(side * kMeasurePixelsPerUnit));
  // One pixel is enough, because a measuring draw paints nothing.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  CRealWnd mapping;
  REALWNDSETUP setup;
  setup.dc = dc;
  setup.world.left = placed.left;
  setup.world.top = placed.top;
  setup.world.right = placed.left + side;
  setup.world.bottom = placed.top - side;
  setup.device = RECT{0, 0, pixels, pixels};
  mapping.Setup(setup);
  // This also overwrites Value and Values[0] with the heights of the temporary mapping.
  Draw(mapping, &graphic, scale, true, true);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
