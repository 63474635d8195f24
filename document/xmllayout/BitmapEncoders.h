// The encoders that turn a bitmap's pixels into the text an XML layout
// stores: the base takes the bitmap's pixel bytes (BitmapToBytes), each
// derived class encodes bytes and names its encoding with the filter name
// the file records in "encoding": hexadecimal ("ASCIIHexDecode", two
// upper-case digits a byte, a line feed after every 100 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CProgressSink;
class CLeadBitmap;

// The pixel bytes of the bitmap, row after row from the top: one byte a
// pixel for 8 bits (its low byte), else blue, green and red, and alpha too
// at 32 bits. Answers their number; none for a bitmap without pixels.
// With a progress sink, every tenth row reports the share of rows done as
// up to 75 per cent of the current step of its meter (SetSubPercent).
std::size_t BitmapToBytes(std::vector<std::uint8_t>& out, const CLeadBitmap& bitmap,
                          CProgressSink* progress = nullptr);

class CBitmapEncoder {
 public:
  // Takes the bitmap's pixel bytes; none without a bitmap. With a progress
  // sink, taking the bytes reports up to 75 per cent of its meter's current
  // step and encoding the remaining 25, after each byte whose whole
  // percentage of the input has grown.
  explicit CBitmapEncoder(const CLeadBitmap* bitmap, CProgressSink* progress = nullptr);
  virtual ~CBitmapEncoder() = default;

  virtual std::string GetFilterName() const { return "Raw"; }
  // Encodes the input into the output (which it replaces); true.
  virtual bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) = 0;

  // The bitmap's own bytes, and those encoded.
  const std::vector<std::uint8_t>& GetBytes() const { return bytes_; }
  std::string EncodeBitmap();

 protected:
  // Called with the index of each byte encoded out of count.
  void ReportByte(std::size_t index, std::size_t count);

  std::vector<std::uint8_t> bytes_;
  const CLeadBitmap* bitmap_;
  CProgressSink* progress_;
  int reportedPercent_ = 0;
};

class CHexEncoder : public CBitmapEncoder {
 public:
  using CBitmapEncoder::CBitmapEncoder;
  std::string GetFilterName() const override { return "ASCIIHexDecode"; }
  bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) override;
};
