#include "bitmaps/LeadBitmap.h"

#include "platform/gdi/ImageFiles.h"
#include "platform/gdi/TiffFile.h"

int CLeadBitmap::Create(int width, int height, int bitsPerPixel) {
  Modified = true;
  return pixels_.Allocate(width, height, bitsPerPixel) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::CopyFrom(const CLeadBitmap& source) {
  if (&source != this) pixels_ = source.pixels_;
  Modified = true;
  return LEAD_SUCCESS;
}

int CLeadBitmap::Free() {
  pixels_.Free();
  Modified = true;
  return LEAD_SUCCESS;
}

int CLeadBitmap::Rotate(int hundredths, int flags, int fillColor) {
  Modified = true;
  return pixels_.Rotate(hundredths, flags, fillColor) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::Shear(int hundredths, bool horizontal, int fillColor) {
  Modified = true;
  return pixels_.Shear(hundredths, horizontal, fillColor) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::ChangeBitsPerPixel(int bitsPerPixel) {
  Modified = true;
  return pixels_.ConvertDepth(bitsPerPixel) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::SaveTiff(const std::string& path, std::string* error) {
  return SaveTiffFile(pixels_, path, error) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::SaveFile(const std::string& path, int format, int quality, std::string* error) {
  return SaveImageBitmapFile(pixels_, path, format, quality, error) ? LEAD_SUCCESS
                                                                    : LEAD_ERROR_FILE_FORMAT;
}

int CLeadBitmap::LoadMemory(const std::string& bytes, std::string* error) {
  if (!LoadImageBitmapBytes(bytes, pixels_, error)) return LEAD_ERROR_FILE_FORMAT;
  Modified = true;
  return LEAD_SUCCESS;
}

int CLeadBitmap::LoadTiff(const std::string& path, std::string* error) {
  if (!LoadTiffFile(path, pixels_, error)) return LEAD_ERROR_NO_MEMORY;
  Modified = true;
  return LEAD_SUCCESS;
}
