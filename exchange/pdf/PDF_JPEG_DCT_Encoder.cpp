/*
 * Makes the image data straight from the bitmap given to the constructor and ignores the byte
 * input of Encode.
 */
#include "exchange/pdf/PDF_JPEG_DCT_Encoder.h"

#include "services/settings/GlobalSettingsHelpers.h"
#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageFiles.h"

// The output is cleared first, so a failed call leaves no old data in it. A null bitmap returns
// false without a message.
bool CPDF_JPEG_DCT_Encoder::Encode(std::vector<std::uint8_t>& out,
                                   const std::vector<std::uint8_t>&) {
  TraceMsg("Encoding with JPEG DCT");
  out.clear();
  if (!bitmap_) return false;
  std::string bytes;
  std::string error;
  if (!EncodeJpegBytes(bitmap_->Pixels(), JpegQualityOfFactor(GetPDFJPEGQualityLevel()), bytes,
                       &error)) {
    AppMessageBox(error.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  out.assign(bytes.begin(), bytes.end());
  return !out.empty();
}
