// Bitmaps as inline Level 2 images with hexadecimal data.
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "exchange/PSOut.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The channel mixed with white by the alpha, rounded.
unsigned OnPaper(unsigned channel, unsigned alpha) {
  return (channel * alpha + 255u * (255u - alpha) + 127u) / 255u;
}

}  // namespace

void CPSOut::WriteImageRows(CLeadBitmap& bitmap) {
  const int w = bitmap.GetWidth();
  const int h = bitmap.GetHeight();
  // Rows go from the bottom one up; the bitmap is held top row first.
  std::string row;
  row.reserve(static_cast<std::size_t>(w) * 10);
  int counter = 0;
  int lastPercent = 0;
  for (int y = h - 1; y >= 0; --y) {
    row.clear();
    for (int x = 0; x < w; ++x) {
      const unsigned argb = bitmap.GetPixel(x, y);
      for (int shift = 20; shift >= 0; shift -= 4) row += kHex[(argb >> shift) & 0xF];
      counter += 6;
      if (counter > 70) {
        row += "\r\n";
        counter = 0;
      }
    }
    Write(row.c_str());
    const int percent = static_cast<int>(static_cast<long long>(h - y) * 100 / h);
    if (percent > lastPercent) {
      lastPercent = percent;
      ProgressStep();
    }
  }
}

int CPSOut::DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                       int transparent, const char*, const char*, int, int, int, double) {
  if (!bitmap || !bitmap->IsAllocated()) return 0;
  const int w = bitmap->GetWidth();
  const int h = bitmap->GetHeight();
  // The program's 32-bit pixels are read as they are, or, for a
  // transparent bitmap, mixed with the white of the paper by their alpha
  // (PostScript has no soft masks); any other depth is read from a 24-bit
  // copy.
  CLeadBitmap converted;
  CLeadBitmap* source = bitmap;
  if (transparent && bitmap->GetBitsPerPixel() == 32) {
    if (converted.Create(w, h, 24) != LEAD_SUCCESS) return 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned argb = bitmap->GetPixel(x, y);
        const unsigned a = argb >> 24;
        converted.SetPixel(x, y,
                           0xFF000000u | OnPaper((argb >> 16) & 0xFF, a) << 16 |
                               OnPaper((argb >> 8) & 0xFF, a) << 8 | OnPaper(argb & 0xFF, a));
      }
    source = &converted;
  } else if (bitmap->GetBitsPerPixel() != 32) {
    if (converted.CopyFrom(*bitmap) != LEAD_SUCCESS ||
        converted.ChangeBitsPerPixel(24) != LEAD_SUCCESS)
      return 0;
    source = &converted;
  }
  std::string text = "gsave\r\n/DeviceRGB setcolorspace\r\n";
  text += FormatCoord(left) + ' ' + FormatCoord(FlipY(top)) + " translate\r\n";
  text += FormatCoord(right - left) + ' ' + FormatCoord(bottom - top) + " scale\r\n";
  text += "<<\r\n /ImageType 1\r\n";
  text += " /Width " + std::to_string(w) + "\r\n";
  text += " /Height " + std::to_string(h) + "\r\n";
  text += " /BitsPerComponent 8\r\n /Decode [0 1 0 1 0 1]\r\n";
  text += " /ImageMatrix [" + std::to_string(w) + " 0 0 " + std::to_string(h) + " 0 " +
          std::to_string(h) + "]\r\n";
  text += " /DataSource currentfile /ASCIIHexDecode filter\r\n>>\r\nimage\r\n";
  Write(text.c_str());
  WriteImageRows(*source);
  Write(">\r\ngrestore\r\n");
  return 1;
}
