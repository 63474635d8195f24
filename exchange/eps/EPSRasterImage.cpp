/*
 * Decodes hexadecimal text into BGRA rows and hands them to a graphic as its bitmap. CreateBitmap
 * must succeed before lines are taken; AddHexLine then feeds AddNibble, which gathers digits into
 * pixels, pixels into a row and full rows into the store. The counters carry over from line to
 * line, and TakeBitmap checks them before it copies anything.
 */
#include "exchange/eps/EPSRasterImage.h"

#include <cstring>

#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What a line of the image data holds: hexadecimal digits (with blanks and
// the end marker ">"), only blanks and the marker, or other text.
enum class LineData { hex, marker, other };

// Text behind the first ">" is not looked at. A blank line counts as marker, which lets AddHexLine
// take it without ending unfinished data.
LineData Classify(const char* text) {
  bool digits = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '>') return digits ? LineData::hex : LineData::marker;
    if (IsBlank(*p)) continue;
    if (HexValue(*p) < 0) return LineData::other;
    digits = true;
  }
  return digits ? LineData::hex : LineData::marker;
}

}  // namespace

void EPSRasterImage::Reset() { *this = EPSRasterImage(); }

bool EPSRasterImage::CreateBitmap() {
  if (created_) return true;
  const double w = width, h = height;
  // Negating the whole condition also refuses NaN, which fails the comparisons. 4096 x 4096 is
  // exactly the pixel limit and passes; 32768 x 513 is refused although both sides are allowed.
  if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide &&
        w * h <= static_cast<double>(kMaxPixels))) {
    TraceMsg("EPS image: size %g x %g refused", w, h);
    return false;
  }
  pixelWidth_ = static_cast<int>(w);
  pixelHeight_ = static_cast<int>(h);
  rowBuffer_.assign(static_cast<std::size_t>(pixelWidth_) * 4, 255);
  pixels_.clear();
  column_ = row_ = nibbles_ = 0;
  pixel_ = 0;
  overrun_ = ended_ = false;
  created_ = true;
  return true;
}

void EPSRasterImage::AddNibble(int value) {
  pixel_ = (pixel_ << 4) | static_cast<std::uint32_t>(value);
  if (++nibbles_ < 6) return;
  nibbles_ = 0;
  // A line that starts inside the last row can run past it; this check stops it before the row
  // buffer is touched.
  if (row_ >= pixelHeight_) {
    overrun_ = true;
    pixel_ = 0;
    return;
  }
  // The digits FF8000 leave pixel_ at 0xFF8000, stored as the bytes 00 80 FF and an opaque FF.
  std::uint8_t* out = &rowBuffer_[static_cast<std::size_t>(column_) * 4];
  out[0] = static_cast<std::uint8_t>(pixel_ & 0xFF);          // blue
  out[1] = static_cast<std::uint8_t>((pixel_ >> 8) & 0xFF);   // green
  out[2] = static_cast<std::uint8_t>((pixel_ >> 16) & 0xFF);  // red
  out[3] = 255;
  pixel_ = 0;
  if (++column_ == pixelWidth_) {
    pixels_.insert(pixels_.end(), rowBuffer_.begin(), rowBuffer_.end());
    column_ = 0;
    ++row_;
  }
}

bool EPSRasterImage::AddHexLine(const char* line) {
  if (!created_ || !line) return false;
  if (std::strncmp(line, "%AI5_EndRaster", 14) == 0) return false;
  const char* text = line[0] == '%' ? line + 1 : line;
  const LineData data = Classify(text);
  if (data == LineData::other || ended_) return false;
  if (row_ >= pixelHeight_ && data == LineData::hex) {
    // Rows past the declared height: the block does not fit its size.
    overrun_ = true;
    return true;
  }
  if (row_ >= pixelHeight_ && data == LineData::marker) {
    ended_ = true;
    return true;
  }
  for (const char* p = text; *p; ++p) {
    if (*p == '>') {
      ended_ = true;
      break;
    }
    const int value = HexValue(*p);
    if (value >= 0) AddNibble(value);
  }
  return true;
}

bool EPSRasterImage::IsComplete() const {
  // A 2 x 2 image needs 24 digits: 23 leave column_ at 1 and nibbles_ at 5, 25 leave nibbles_ at
  // 1, and 30 set overrun_.
  return created_ && !overrun_ && row_ == pixelHeight_ && column_ == 0 && nibbles_ == 0;
}

bool EPSRasterImage::TakeBitmap(CGraphic& graphic) {
  if (!created_) return false;
  if (!IsComplete()) {
    TraceMsg("EPS image: %d x %d declared, %d rows and %d pixels%s given: no bitmap", pixelWidth_,
             pixelHeight_, row_, column_, overrun_ ? " and more" : "");
    FreeBuffer();
    return false;
  }
  CLeadBitmap* bitmap = graphic.ResetBitmap(pixelWidth_, pixelHeight_);
  if (!bitmap) {
    FreeBuffer();
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(pixelWidth_) * 4;
  for (int r = 0; r < pixelHeight_; ++r) {
    // Of three rows with flip set, row 0 goes to 2 and row 2 to 0.
    const int target = flip ? pixelHeight_ - 1 - r : r;
    bitmap->PutRow(target, &pixels_[static_cast<std::size_t>(r) * stride], stride);
  }
  FreeBuffer();
  return true;
}

void EPSRasterImage::FreeBuffer() {
  // The placement fields stay as they are, since the reader sizes and places the picture from them
  // after TakeBitmap.
  pixels_.clear();
  pixels_.shrink_to_fit();
  rowBuffer_.clear();
  rowBuffer_.shrink_to_fit();
  created_ = false;
}
