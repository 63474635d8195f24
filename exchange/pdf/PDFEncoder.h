// The encoders of the PDF writer's image data: the base takes the pixel
// bytes a PDF image expects (red, green and blue, or one grey byte, or
// cyan, magenta, yellow and black, a pixel; rows from the top), and each
// derived class encodes them for one of the standard filters. Lines end in
// CR LF.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLeadBitmap;

class CPDFEncoder {
 public:
  // Takes the bitmap's pixel bytes (BitmapToBytes); the bitmap is kept for
  // the JPEG encoder, which works from it.
  explicit CPDFEncoder(const CLeadBitmap* bitmap);
  // Takes bytes already extracted (CMYK pixels, a soft mask's alpha).
  explicit CPDFEncoder(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  virtual ~CPDFEncoder() = default;

  // Replaces the output by the encoded input; false when nothing could be
  // encoded.
  virtual bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) = 0;
  // The filter name without its slash.
  virtual std::string GetFilterName() const = 0;

  const std::vector<std::uint8_t>& GetBytes() const { return bytes_; }
  // Encodes the bytes taken; the encoded bytes.
  std::vector<std::uint8_t> EncodeBytes();

  // The bitmap's pixels as red, green and blue bytes, or one byte a pixel
  // for an 8-bit bitmap.
  static std::vector<std::uint8_t> BitmapToBytes(const CLeadBitmap& bitmap);
  // A CMYK bitmap's pixels (32 bits, the four inks in memory order) as
  // cyan, magenta, yellow and black bytes.
  static std::vector<std::uint8_t> CMYKBitmapToBytes(const CLeadBitmap& bitmap);
  // The encoder of an encoding kind: 0 hexadecimal, 1 ASCII base-85, 2
  // Flate, 4 JPEG (for a 24-bit bitmap; Flate otherwise); Flate for any
  // other kind.
  static std::unique_ptr<CPDFEncoder> Make(int kind, const CLeadBitmap& bitmap);

 protected:
  const CLeadBitmap* bitmap_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};
