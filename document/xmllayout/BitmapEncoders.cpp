#include "document/xmllayout/BitmapEncoders.h"

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"

std::size_t BitmapToBytes(std::vector<std::uint8_t>& out, const CLeadBitmap& bitmap,
                          CProgressSink* progress) {
  out.clear();
  const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
  TraceMsg("BitmapToBytes(): %d x %d image", width, height);
  if (!bitmap.IsAllocated()) return 0;
  const int bpp = bitmap.GetBitsPerPixel();
  const std::size_t each = bpp == 8 ? 1 : (bpp == 32 ? 4 : 3);
  out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * each);
  // With the raster engine the surface holds the pixels the user sees: a
  // turn or a flip changes the surface alone, and a turn lets the library
  // copy go. Its pixels are 0xAARRGGBB words, as the library's read.
  COVBitmap* surface = IsSurfaceMode() ? bitmap.GetSurface() : nullptr;
  for (int y = 0; y < height; ++y) {
    if (progress && y % 10 == 0)
      progress->SetSubPercent(75.0 * static_cast<double>(y) / static_cast<double>(height));
    const DWORD* row = surface ? surface->GetScanLine(y) : nullptr;
    for (int x = 0; x < width; ++x) {
      const unsigned argb = row ? static_cast<unsigned>(row[x]) : bitmap.GetPixel(x, y);
      out.push_back(static_cast<std::uint8_t>(argb));
      if (each == 1) continue;
      out.push_back(static_cast<std::uint8_t>(argb >> 8));
      out.push_back(static_cast<std::uint8_t>(argb >> 16));
      if (each == 4) out.push_back(static_cast<std::uint8_t>(argb >> 24));
    }
  }
  return out.size();
}

CBitmapEncoder::CBitmapEncoder(const CLeadBitmap* bitmap, CProgressSink* progress)
    : bitmap_(bitmap), progress_(progress) {
  if (bitmap) BitmapToBytes(bytes_, *bitmap, progress);
}

void CBitmapEncoder::ReportByte(std::size_t index, std::size_t count) {
  if (!progress_ || count == 0) return;
  const int percent = static_cast<int>((index + 1) * 100 / count);
  if (percent <= reportedPercent_) return;
  reportedPercent_ = percent;
  progress_->SetSubPercent(75.0 +
                           25.0 * static_cast<double>(index + 1) / static_cast<double>(count));
}

std::string CBitmapEncoder::EncodeBitmap() {
  std::vector<std::uint8_t> out;
  Encode(out, bytes_);
  return std::string(out.begin(), out.end());
}

bool CHexEncoder::Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) {
  TraceMsg("Encoding with hex");
  static const char kDigits[] = "0123456789ABCDEF";
  out.clear();
  out.reserve(in.size() * 2 + in.size() / 100 + 1);
  int line = 0;
  reportedPercent_ = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::uint8_t b = in[i];
    ReportByte(i, in.size());
    out.push_back(static_cast<std::uint8_t>(kDigits[b >> 4]));
    out.push_back(static_cast<std::uint8_t>(kDigits[b & 0xF]));
    line += 2;
    if (line >= 199) {
      out.push_back('\n');
      line = 0;
    }
  }
  return true;
}
