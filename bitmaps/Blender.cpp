/*
 * Fills, copies and changes the blend record of a graphic and works out where its bitmap falls in
 * a window. Init sets the starting values; CopyFrom and CopySelected carry over all or some of
 * another record and share CopyBitmapFrom, which duplicates the bitmap so that each record can
 * free its own. The setters for colours, feather and control points raise RebuildMark, which tells
 * the drawing code that its cached rendering is out of date. CalcBitmapDeviceRect changes nothing
 * and reads only the record, its owner and the window mapping.
 */
#include "bitmaps/Blender.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "app/GlobalSettings.h"
#include "bitmaps/LeadBitmap.h"
#include "render/RealWnd.h"
#include "geometry/GeomConstants.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicHost.h"

CBlender::~CBlender() { FreeBitmap(); }

void CBlender::Init(CLeadBitmap* bitmap, LONG type, LONG kind, CGraphic* owner) {
  Owner = owner;
  // The constructor runs Init too, so this test relies on the null default of `Bitmap`. Passing
  // the bitmap the record already holds keeps it alive; freeing it here would leave the record
  // with a dangling pointer.
  if (bitmap != Bitmap) FreeBitmap();
  Bitmap = bitmap;
  BitmapRect = FRECT();
  Type = type;
  Kind = kind;
  Feather = 0;
  for (auto& set : ControlPoints)
    for (FPOINT& p : set) p = FPOINT(0, 0);
  ImageScale = 1.0f;
  ImageOffset = FPOINT(0, 0);
  PhotomaskPadding = Globals.PhotomaskPadding;
  RebuildMark = 0;
  std::memset(BitmapPath, 0, sizeof BitmapPath);
  StoreFlag = 0;
  CopyFailed = 0;
  Bevel = DynOutline = DynShadow = DynContour = DynOutline2 = DynOutline3 = DynEffectSettings();
  Colors[0] = Colors[1] = ColorSlot = CColor6();
  Transparency = TransparencyStrength = 0;
  TransparencyFlags = 0;
  TransparencyReverse = 0;
  TransparencyByte = 0;
  FileSettings = BLENDFILESETTINGS();
}

bool CBlender::CopyFrom(const CBlender& other) {
  // Copying a record onto itself must stop here, because CopyBitmapFrom frees this record's bitmap
  // before it reads the other's.
  if (&other == this) return true;
  BitmapRect = other.BitmapRect;
  Type = other.Type;
  Kind = other.Kind;
  Feather = other.Feather;
  std::memcpy(ControlPoints, other.ControlPoints, sizeof ControlPoints);
  ImageScale = other.ImageScale;
  ImageOffset = other.ImageOffset;
  PhotomaskPadding = other.PhotomaskPadding;
  RebuildMark = other.RebuildMark;
  std::memcpy(BitmapPath, other.BitmapPath, sizeof BitmapPath);
  StoreFlag = other.StoreFlag;
  Bevel = other.Bevel;
  DynOutline = other.DynOutline;
  DynShadow = other.DynShadow;
  DynContour = other.DynContour;
  DynOutline2 = other.DynOutline2;
  DynOutline3 = other.DynOutline3;
  Colors[0] = other.Colors[0];
  Colors[1] = other.Colors[1];
  ColorSlot = other.ColorSlot;
  CopyTransparencySettings(other);
  FileSettings = other.FileSettings;
  // Cleared before the bitmap is copied, since CopyBitmapFrom only ever sets the flag and the
  // answer below is read from it.
  CopyFailed = 0;
  CopyBitmapFrom(other);
  return CopyFailed == 0;
}

void CBlender::CopyBitmapFrom(const CBlender& other) {
  // The old bitmap goes first, even when the other record has none or the duplicate then fails, so
  // no old picture is left beside the newly copied settings.
  FreeBitmap();
  if (!other.Bitmap) return;
  auto* duplicate = new CLeadBitmap;
  if (duplicate->CopyFrom(*other.Bitmap) == LEAD_SUCCESS) {
    Bitmap = duplicate;
  } else {
    delete duplicate;
    CopyFailed = 1;
  }
}

void CBlender::CopyTransparencySettings(const CBlender& other) {
  Transparency = other.Transparency;
  TransparencyStrength = other.TransparencyStrength;
  TransparencyFlags = other.TransparencyFlags;
  TransparencyReverse = other.TransparencyReverse;
  TransparencyByte = other.TransparencyByte;
}

int CBlender::GetTransparencyPointCount() const {
  if (Type == 3 || Type == 4) return 3;
  return Type == 15 ? 4 : 2;
}

void CBlender::FreeBitmap() {
  delete Bitmap;
  // Clearing the pointer makes a second call harmless, as deleting null does nothing.
  Bitmap = nullptr;
}

bool CBlender::HasAnyDynamicEffect() const {
  return Bevel.IsOn() || DynOutline.IsOn() || DynShadow.IsOn() || DynContour.IsOn();
}

// The colours, control points and effect settings stay; only the kind, the type and the bitmap are
// cleared.
void CBlender::Delete() {
  Kind = BLEND_KIND_NONE;
  Type = 0;
  FreeBitmap();
  RebuildMark = 1;
}

void CBlender::InitKind(LONG kind) {
  if (kind != BLEND_KIND_LINEAR) return;
  Colors[1] = CColor6(nullptr, nullptr, 0xFFFFFF);
  Colors[1].MakeAutoName();
  FRECT bounds;
  bounds.InitLBRT(0, 0, 1, 0);
  if (Owner) bounds = Owner->Actual;
  // Bounds from left 5 to right 45 and top 10 to bottom 30 give the middle 20, so the gradient
  // runs from (5, 20) to (45, 20).
  const float middle = (bounds.bottom + bounds.top) / 2;
  ControlPoints[0][0] = FPOINT(bounds.left, middle);
  ControlPoints[0][1] = FPOINT(bounds.right, middle);
  RebuildMark = 1;
}

const CColor6& CBlender::GetFirstColor() const {
  return Kind == BLEND_KIND_COLOR_SLOT ? ColorSlot : Colors[0];
}

void CBlender::SetFirstColor(const CColor6& color) {
  (Kind == BLEND_KIND_COLOR_SLOT ? ColorSlot : Colors[0]) = color;
  RebuildMark = 1;
}

void CBlender::SetStartColor(const CColor6& color) {
  Colors[0] = color;
  RebuildMark = 1;
}

void CBlender::SetFeather(float amount) {
  Feather = amount;
  RebuildMark = 1;
}

// Point i of a set lands at set * 20 + i, so the second set starts at out[20]. SetControlPoints
// reads the same order and replaces all 40 points, so to move one point, map them all, change that
// entry and pass the whole array back.
void CBlender::MapControlPoints(const CBaseGraphic& graphic, FPOINT* out) const {
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < kControlPoints; ++i) {
      const FPOINT& p = ControlPoints[set][i];
      out[set * kControlPoints + i] = graphic.LocalToLayoutPoint(p.x, p.y);
    }
}

void CBlender::SetControlPoints(const CBaseGraphic& graphic, const FPOINT* in) {
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < kControlPoints; ++i)
      graphic.LayoutToLocalInto(in[set * kControlPoints + i], ControlPoints[set][i]);
  RebuildMark = 1;
}

bool CBlender::CopySelected(const CBlender& other, DWORD mask) {
  if (&other == this) return true;
  CopyFailed = 0;
  // The kind goes with this bit and the transparency type with the next one, so a copy of the
  // image alone leaves both as they were in this record.
  if (mask & BLEND_COPY_GRADIENT) {
    Kind = other.Kind;
    Colors[0] = other.Colors[0];
    Colors[1] = other.Colors[1];
    ColorSlot = other.ColorSlot;
    std::memcpy(ControlPoints, other.ControlPoints, sizeof ControlPoints);
  }
  if (mask & BLEND_COPY_TRANSPARENCY) {
    Type = other.Type;
    CopyTransparencySettings(other);
  }
  if (mask & BLEND_COPY_IMAGE) {
    BitmapRect = other.BitmapRect;
    ImageScale = other.ImageScale;
    ImageOffset = other.ImageOffset;
    PhotomaskPadding = other.PhotomaskPadding;
    std::memcpy(BitmapPath, other.BitmapPath, sizeof BitmapPath);
    StoreFlag = other.StoreFlag;
    CopyBitmapFrom(other);
  }
  // Raised even when the bitmap could not be duplicated, because the old one is gone by then.
  RebuildMark = 1;
  return CopyFailed == 0;
}

int CBlender::GetWidth() const { return Bitmap ? Bitmap->GetWidth() : 0; }

int CBlender::GetHeight() const { return Bitmap ? Bitmap->GetHeight() : 0; }

CGraphicHost* CBlender::GetEditor() const {
  if (Owner && Owner->Editor) return Owner->Editor;
  return CGraphicHost::GetCurrent();
}

namespace {

// A pixel value truncated toward zero; values beyond the range stop at its
// ends instead of wrapping.
LONG TruncPixel(double v) {
  // NaN would pass through the clamp, and converting it to an integer is undefined, so it becomes
  // 0. Other values go toward zero or stop at the ends: 7.9 gives 7, -7.9 gives -7 and 1e12 gives
  // 2147483647.
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(std::trunc(v),
                                      static_cast<double>(std::numeric_limits<LONG>::min()),
                                      static_cast<double>(std::numeric_limits<LONG>::max())));
}

// One side is widened to double before the subtraction, so sides at opposite ends of the LONG
// range cannot overflow.
double Width(const RECT& r) { return static_cast<double>(r.right) - r.left; }
double Height(const RECT& r) { return static_cast<double>(r.bottom) - r.top; }

}  // namespace

RECT CBlender::CalcBitmapDeviceRect(const CLeadBitmap* bitmap, const CRealWnd* mapping) const {
  RECT r{0, 0, 0, 0};
  if (!bitmap) bitmap = Bitmap;
  if (!bitmap || !Owner) return r;
  const double bw = bitmap->GetWidth();
  const double bh = bitmap->GetHeight();
  // Both sizes are divisors in the ratios below, so a bitmap without pixels has to leave here.
  if (bw <= 0 || bh <= 0) return r;
  if (!mapping) {
    const CGraphicHost* editor = GetEditor();
    mapping = editor ? editor->GetMappingWindow() : nullptr;
  }
  if (!mapping) return r;

  r = mapping->RealToWindowRect(Owner->GetRotatedBounds());
  const POINT shift = Owner->ToDevicePoint(ImageOffset.x, ImageOffset.y);
  // The origin is mapped as well because only the difference of the two points is the shift; the
  // owner's own position cancels out.
  const POINT origin = Owner->ToDevicePoint(0, 0);
  const double dx = static_cast<double>(shift.x) - origin.x;
  const double dy = static_cast<double>(shift.y) - origin.y;
  // The cast drops the fraction, so a quarter turn stored in radians can come out as 89.99999 and
  // give 89. That is why each quarter turn below accepts two values; an angle such as 45 takes the
  // last branch.
  const int degrees = static_cast<int>(Owner->Rotation * kRadToDeg);
  const double gw = Owner->GetWidth();
  const double gh = Owner->GetHeight();
  // The padding, then the image scale.
  const auto padded = [this](double length) { return length * PhotomaskPadding * ImageScale; };

  // Each side is set from the one before it, so the second length follows
  // the bitmap's aspect ratio from the first.
  int offsetSign = 1;  // +1: moved by (dx, -dy); -1: by (-dx, dy)
  // After a quarter turn the bitmap's width runs down the window, so the ratio of height to width
  // on screen is bw / bh, compared with gw / gh for the owner. The bottom left corner stays fixed
  // here, the bottom right at 180 degrees and the top right at 270.
  if (degrees == 89 || degrees == 90) {
    const double ratio = bw / bh;
    if (ratio < gw / gh) {
      r.top = TruncPixel(r.bottom - padded(Height(r)));
      r.right = TruncPixel(r.left + Height(r) / ratio);
    } else {
      r.right = TruncPixel(r.left + padded(Width(r)));
      r.top = TruncPixel(r.bottom - Width(r) * ratio);
    }
    offsetSign = -1;
  } else if (degrees == 179 || degrees == 180) {
    const double ratio = bh / bw;
    if (ratio < gh / gw) {
      r.top = TruncPixel(r.bottom - padded(Height(r)));
      r.left = TruncPixel(r.right - Height(r) / ratio);
    } else {
      r.left = TruncPixel(r.right - padded(Width(r)));
      r.top = TruncPixel(r.bottom - Width(r) * ratio);
    }
  } else if (degrees == 269 || degrees == 270) {
    const double ratio = bw / bh;
    if (ratio < gw / gh) {
      r.bottom = TruncPixel(r.top + padded(Height(r)));
      r.left = TruncPixel(r.right - Height(r) / ratio);
    } else {
      r.left = TruncPixel(r.right - padded(Width(r)));
      r.bottom = TruncPixel(r.top + Width(r) * ratio);
    }
    offsetSign = -1;
  } else {
    // The top left corner stays fixed and the bitmap covers the bounds, running past them on one
    // side if the shapes differ. A 200 x 100 bitmap in a square owner has ratio 0.5 < 1: with
    // bounds of 100 x 100 pixels and padding and scale 1, the height stays 100 and the width
    // becomes 100 / 0.5 = 200.
    const double ratio = bh / bw;
    if (ratio < gh / gw) {
      r.bottom = TruncPixel(r.top + padded(Height(r)));
      r.right = TruncPixel(r.left + Height(r) / ratio);
    } else {
      r.right = TruncPixel(r.left + padded(Width(r)));
      r.bottom = TruncPixel(r.top + Width(r) * ratio);
    }
  }
  const LONG mx = TruncPixel(offsetSign * dx);
  const LONG my = TruncPixel(-offsetSign * dy);
  // The same whole-pixel shift goes to both opposite sides, so the size stays as computed; adding
  // in double lets a sum beyond the LONG range stop at its end instead of overflowing.
  r.left = TruncPixel(static_cast<double>(r.left) + mx);
  r.right = TruncPixel(static_cast<double>(r.right) + mx);
  r.top = TruncPixel(static_cast<double>(r.top) + my);
  r.bottom = TruncPixel(static_cast<double>(r.bottom) + my);
  return r;
}
