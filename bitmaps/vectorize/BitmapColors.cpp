/*
 * Flattens a bitmap onto white and answers questions about the colours of the result. PixelImageOf
 * makes the pixel image; the other functions read such an image alone, keep no state between calls
 * and can run in any order. They compare colours by the low 24 bits, so a differing top byte does
 * not make a new colour.
 */
#include "bitmaps/vectorize/BitmapColors.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "bitmaps/LeadBitmap.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CPixelImage PixelImageOf(const CLeadBitmap& bitmap) {
  const int w = std::max(bitmap.GetWidth(), 0), h = std::max(bitmap.GetHeight(), 0);
  CPixelImage image(w, h, kWhite);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned argb = bitmap.GetPixel(x, y);
      const unsigned a = argb >> 24;
      // Alpha 128 turns a channel of 100 into (100 * 128 + 255 * 127) / 255 = 177; alpha 0 gives
      // 255 and alpha 255 leaves the channel as it is.
      auto channel = [a](unsigned c) { return (c * a + 255 * (255 - a)) / 255; };
      const unsigned r = channel((argb >> 16) & 0xFF), g = channel((argb >> 8) & 0xFF),
                     b = channel(argb & 0xFF);
      image.Set(x, y, r | (g << 8) | (b << 16));
    }
  return image;
}

// The result is wider than a colour so that -1 cannot be mistaken for one.
long long GetUniformBorderColor(const CPixelImage& image) {
  if (image.Empty()) return -1;
  const std::uint32_t first = image.At(0, 0) & 0xFFFFFF;
  for (int x = 0; x < image.width; ++x)
    if ((image.At(x, 0) & 0xFFFFFF) != first || (image.At(x, image.height - 1) & 0xFFFFFF) != first)
      return -1;
  for (int y = 0; y < image.height; ++y)
    if ((image.At(0, y) & 0xFFFFFF) != first || (image.At(image.width - 1, y) & 0xFFFFFF) != first)
      return -1;
  return first;
}

std::uint32_t GetDominantBorderColor(const CPixelImage& image, double* ratio) {
  if (image.Empty()) return kWhite;
  std::vector<std::pair<std::uint32_t, long long>> counts;  // in the order first seen
  auto see = [&counts](std::uint32_t c) {
    c &= 0xFFFFFF;
    for (auto& entry : counts)
      if (entry.first == c) {
        ++entry.second;
        return;
      }
    // A first sighting enters with 0. On a 3 x 3 image that is white but for a black top middle
    // pixel, the 12 sightings leave white at 10 and black at 0, so the ratio is 0.
    counts.emplace_back(c, 0);
  };
  for (int x = 0; x < image.width; ++x) {
    see(image.At(x, 0));
    see(image.At(x, image.height - 1));
  }
  for (int y = 0; y < image.height; ++y) {
    see(image.At(0, y));
    see(image.At(image.width - 1, y));
  }
  if (counts.size() == 1) return counts.front().first;
  // The stable sort lets the colour seen first win among equal counts.
  std::stable_sort(counts.begin(), counts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (ratio)
    *ratio = counts[0].second > 0 ? static_cast<double>(counts[1].second) / counts[0].second : 0.0;
  return counts.front().first;
}

int CountDistinctColors(const CPixelImage& image) {
  std::unordered_set<std::uint32_t> seen;
  for (std::uint32_t c : image.pixels) seen.insert(c & 0xFFFFFF);
  return static_cast<int>(seen.size());
}

std::vector<std::uint32_t> FirstTwoColors(const CPixelImage& image) {
  std::vector<std::uint32_t> colours;
  for (std::uint32_t c : image.pixels) {
    c &= 0xFFFFFF;
    if (colours.empty() || (colours.size() == 1 && c != colours[0])) colours.push_back(c);
    if (colours.size() == 2) break;
  }
  return colours;
}
