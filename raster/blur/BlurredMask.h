// CBlurredMask: the engine bitmap of a blurred mask (a graphic's soft
// shadow or feather) with the record of how it was made and where it lies:
// the device rectangle it covers, the mapping from device pixels to its
// own pixels, the blur rectangle last cleared and blurred, the scale and
// the values its users compare to decide whether it can be reused.
//
// A copy keeps the pixels, resolution and transparency, the rebuild and
// build-level words, the three rectangles, the scale, the first four
// parameters and the slant; its mapping is back at ratio 1 and origin 0
// and its placement, flag byte, reserved block and fifth parameter are 0.
#pragma once

#include "bitmaps/OVBitmap.h"
#include "raster/blur/EffectBitmapSize.h"

class CBlurredMask : public COVBitmap {
 public:
  CBlurredMask() = default;
  CBlurredMask(const CBlurredMask& other);
  CBlurredMask& operator=(const CBlurredMask&) = delete;
  COVBitmap* Clone() const override;

  // A device rectangle in mask pixels through the mapping: each edge
  // trunc(trunc(edge - origin) / ratio).
  RECT MapDeviceRect(const RECT& device) const;
  // The part of the mask a draw needs: the needed rectangle (cut to the
  // visible one when clipAlways is set or it is more than twice as wide or
  // as tall as the visible one) in mask pixels, cut to the mask.
  RECT NewBitmapClip(const RECT& visible, const RECT& needed, bool clipAlways) const;
  // True when that part reaches past the last blurred rectangle
  // (BlurRect) on any side. Traces both rectangles under the "Speed" tag.
  bool NeedsNewBitmapClip(const RECT& visible, const RECT& needed, bool clipAlways) const;
  // Stores the device rectangle and the mapping that puts its top-left
  // corner on mask pixel (0, 0) at the mask's current size.
  void SetDeviceRect(const RECT& device);

  int NeedsRebuild = 1;
  int BuildLevel = 0;  // the full-resolution value the mask was built for
  EFFECTBITMAPMAP Mapping;
  RECT DeviceRect{0, 0, 0, 0};
  RECT BlurRect{0, 0, 0, 0};  // in mask pixels: the last bitmap clip
  float Scale = 1.0f;         // mask pixels per device pixel
  // 0: blur size truncated (the radius of Blur); 1: device height at the
  // last check; 2: kept; 3: blur flags of the last build; 4: cleared by a
  // copy.
  int Params[5] = {0, 0, 0, 0, 0};
  float Slant = 0;
  RECT ShadowBlurRect{0, 0, 0, 0};  // the soft-shadow builder's copy
  DWORD Placement[4] = {0, 0, 0, 0};
  BYTE FlagByte = 0;
  int Reserved[4] = {0, 0, 0, 0};
  BYTE ReservedByte = 0;
};
