// Image colour matching of device contexts over LittleCMS. A context holds
// a colour space (a LOGCOLORSPACE record naming the source ICC profile and
// the intent) and an output profile; while its ICM mode is ICM_ON, the
// bitmap paints into it (StretchDIBits, StretchBlt and BitBlt from another
// context, AlphaBlend) pass the source pixels through one colour transform
// from the source to the output profile before they are drawn. With ICM
// off, or without a usable colour space, pixels are drawn as they are.
// An empty output profile is the built-in sRGB profile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

constexpr DWORD LCS_SIGNATURE = 0x50534F43;  // "PSOC"
constexpr LONG LCS_CALIBRATED_RGB = 0;
// Colour-space intents.
constexpr LONG LCS_GM_BUSINESS = 1;          // saturation
constexpr LONG LCS_GM_GRAPHICS = 2;          // relative colorimetric
constexpr LONG LCS_GM_IMAGES = 4;            // perceptual
constexpr LONG LCS_GM_ABS_COLORIMETRIC = 8;  // absolute colorimetric

struct CIEXYZ {
  LONG ciexyzX;
  LONG ciexyzY;
  LONG ciexyzZ;
};
struct CIEXYZTRIPLE {
  CIEXYZ ciexyzRed;
  CIEXYZ ciexyzGreen;
  CIEXYZ ciexyzBlue;
};

// The 328-byte colour-space record, kept as data.
struct LOGCOLORSPACE {
  DWORD lcsSignature;
  DWORD lcsVersion;
  DWORD lcsSize;
  LONG lcsCSType;
  LONG lcsIntent;
  CIEXYZTRIPLE lcsEndpoints;
  DWORD lcsGammaRed;
  DWORD lcsGammaGreen;
  DWORD lcsGammaBlue;
  char lcsFilename[260];
};
static_assert(sizeof(LOGCOLORSPACE) == 328, "LOGCOLORSPACE is 328 bytes");

// The ICC intent (0 perceptual, 1 relative, 2 saturation, 3 absolute) of
// a colour-space intent; perceptual for any other code.
int IccIntentOfColorSpaceIntent(LONG intent);

// A colour space from the record: null (last error set) when the
// signature or size is wrong or its file name names no readable file.
HCOLORSPACE CreateColorSpace(const LOGCOLORSPACE* record);
// Selects the colour space into the context; the previous one (null when
// there was none or on error).
HCOLORSPACE SetColorSpace(HDC hdc, HCOLORSPACE space);
// The context's colour space, null for none.
HCOLORSPACE GetColorSpace(HDC hdc);

// The context's output profile: a file that exists, or null or "" for the
// built-in sRGB profile. FALSE for a bad context or a missing file.
BOOL SetICMProfile(HDC hdc, const char* path);

// Transforms count pixels of 32-bit B,G,R,A memory in place from the source
// profile file to the destination profile file (empty: built-in sRGB) at
// the ICC intent, keeping alpha. False (pixels unchanged) when a profile
// cannot be opened or the transform cannot be made. Transforms are kept,
// one per source, destination and intent, for the life of the program.
bool TransformBgraPixels(const char* sourceProfile, const char* destinationProfile, int iccIntent,
                         std::uint8_t* pixels, std::size_t count);

class PixelSurface;
struct DeviceContextRecord;
// For the bitmap paints of this layer: when the context matches colours,
// the source pixels transformed into scratch (32 bits, same size and row
// order) and scratch returned; otherwise the source itself.
const PixelSurface* MatchSourceColors(DeviceContextRecord* dc, const PixelSurface* source,
                                      PixelSurface& scratch);
