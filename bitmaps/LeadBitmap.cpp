#include "bitmaps/LeadBitmap.h"

int CLeadBitmap::Create(int width, int height, int bitsPerPixel) {
  return pixels_.Allocate(width, height, bitsPerPixel) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::CopyFrom(const CLeadBitmap& source) {
  if (&source != this) pixels_ = source.pixels_;
  return LEAD_SUCCESS;
}

int CLeadBitmap::Free() {
  pixels_.Free();
  return LEAD_SUCCESS;
}

int CLeadBitmap::Rotate(int hundredths, int flags, int fillColor) {
  return pixels_.Rotate(hundredths, flags, fillColor) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::Shear(int hundredths, bool horizontal, int fillColor) {
  return pixels_.Shear(hundredths, horizontal, fillColor) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::ChangeBitsPerPixel(int bitsPerPixel) {
  return pixels_.ConvertDepth(bitsPerPixel) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}
