// The blend record of a graphic: its bitmap, gradient and transparency
// fills and the settings of its dynamic effects (outline, shadow, contour,
// bevel). Each graphic owns its blend records; copies go through CopyFrom.
//
// The bitmap is attached and released by the imaging layer, which alone can
// duplicate it. Until the record can duplicate its bitmap, copying a record
// that holds one fails: the copy reports failure and keeps no bitmap rather
// than sharing the source's, so that no bitmap ever has two holders.
#pragma once

#include "effects/DynEffectSettings.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/WinTypes.h"

class CGraphic;
class CLeadBitmap;

// Blend kinds.
constexpr LONG BLEND_KIND_NONE = 0;
constexpr LONG BLEND_KIND_BITMAP = 4;

class CBlender {
 public:
  static constexpr int kControlPoints = 20;

  CBlender() { Init(nullptr, 0, 0, nullptr); }
  CBlender(const CBlender&) = delete;
  CBlender& operator=(const CBlender&) = delete;

  // An empty record with the given bitmap, type, kind and owner.
  void Init(CLeadBitmap* bitmap, LONG type, LONG kind, CGraphic* owner);
  // Copies the other record; the owner is kept. Answers false, and sets
  // `CopyFailed`, when the other's bitmap could not be duplicated; the
  // record then holds no bitmap.
  bool CopyFrom(const CBlender& other);
  void SetOwner(CGraphic* owner) { Owner = owner; }
  // In use: it has a blend kind or holds a bitmap.
  bool IsActive() const { return Kind != BLEND_KIND_NONE || Bitmap != nullptr; }
  // Bit 0 of any of the four dynamic effect settings.
  bool HasAnyDynamicEffect() const;

  CGraphic* Owner;
  CLeadBitmap* Bitmap;
  FRECT BitmapRect;
  LONG Type;
  LONG Kind;
  float Feather;
  FPOINT ControlPoints[2][kControlPoints];
  float ImageScale;
  FPOINT ImageOffset;
  BYTE RebuildMark;  // the cached rendering must be rebuilt
  char BitmapPath[260];
  BYTE StoreFlag;   // the bitmap goes to the active store as a file
  BYTE CopyFailed;  // the last CopyFrom failed
  DynEffectSettings Bevel;
  DynEffectSettings DynOutline;
  DynEffectSettings DynShadow;
  DynEffectSettings DynContour;
};
