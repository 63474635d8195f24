#include "bitmaps/Blender.h"

#include <cstring>

void CBlender::Init(CLeadBitmap* bitmap, LONG type, LONG kind, CGraphic* owner) {
  Owner = owner;
  Bitmap = bitmap;
  BitmapRect = FRECT();
  Type = type;
  Kind = kind;
  Feather = 0;
  for (auto& set : ControlPoints)
    for (FPOINT& p : set) p = FPOINT(0, 0);
  ImageScale = 1.0f;
  ImageOffset = FPOINT(0, 0);
  RebuildMark = 0;
  std::memset(BitmapPath, 0, sizeof BitmapPath);
  StoreFlag = 0;
  CopyFailed = 0;
  Bevel = DynOutline = DynShadow = DynContour = DynEffectSettings();
}

bool CBlender::CopyFrom(const CBlender& other) {
  if (&other == this) return true;
  BitmapRect = other.BitmapRect;
  Type = other.Type;
  Kind = other.Kind;
  Feather = other.Feather;
  std::memcpy(ControlPoints, other.ControlPoints, sizeof ControlPoints);
  ImageScale = other.ImageScale;
  ImageOffset = other.ImageOffset;
  RebuildMark = other.RebuildMark;
  std::memcpy(BitmapPath, other.BitmapPath, sizeof BitmapPath);
  StoreFlag = other.StoreFlag;
  Bevel = other.Bevel;
  DynOutline = other.DynOutline;
  DynShadow = other.DynShadow;
  DynContour = other.DynContour;
  // A bitmap cannot be duplicated here; sharing it would leave two owners.
  Bitmap = nullptr;
  CopyFailed = other.Bitmap ? 1 : 0;
  return CopyFailed == 0;
}

bool CBlender::HasAnyDynamicEffect() const {
  return Bevel.IsOn() || DynOutline.IsOn() || DynShadow.IsOn() || DynContour.IsOn();
}
