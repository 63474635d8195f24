/*
 * Loads a toolbar's sizes, command ids and picture strip by resource number. The two loaders each
 * ask BundlePath for a bundle file first and turn to the embedded table when there is none, so a
 * bundle may replace the text, the picture or both. A bundle file that opens but cannot be used
 * makes the load fail; the built-in copy is not tried. Bitmaps pass through MapSystemColours once,
 * at loading, so they carry the system colours of that moment.
 */
#include "ui/toolbars/ToolBarResource.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceModule.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {

const EmbeddedToolBarFile* FindEmbedded(const std::string& name) {
  for (const EmbeddedToolBarFile* f = kToolBarResourceFiles; f->name; ++f) {
    if (name == f->name) return f;
  }
  return nullptr;
}

// The bundle's copy of a file, when the current module is a bundle that
// has one.
std::string BundlePath(const std::string& name) {
  const CResourceModule* module = GetResModule();
  if (!module || module->IsBuiltIn()) return std::string();
  std::string path = module->FilePath("toolbars/" + name);
  // Opening the file is the test that it exists; an empty path tells the loaders to use the
  // built-in copy.
  std::ifstream probe(path, std::ios::binary);
  return probe ? path : std::string();
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Toolbar bitmaps are drawn in the four classic greys; they take the
// system's button colours.
void MapSystemColours(HBITMAP bitmap) {
  BITMAP info{};
  // The pixels are edited in place, which needs a 32-bit bitmap with its bits in memory. Anything
  // else is left as it is, including the null of a failed load, so callers need no test of their
  // own.
  if (!bitmap || !GetObject(bitmap, sizeof info, &info) || !info.bmBits || info.bmBitsPixel != 32) {
    return;
  }
  const struct {
    COLORREF from;
    int to;
  } map[] = {{0x000000, COLOR_BTNTEXT},
             {0x808080, COLOR_BTNSHADOW},
             {0xC0C0C0, COLOR_BTNFACE},
             {0xFFFFFF, COLOR_BTNHIGHLIGHT}};
  auto* px = static_cast<std::uint32_t*>(info.bmBits);
  // Rows of 32-bit pixels have no padding, so the bitmap can be walked as one array.
  const std::size_t n =
      static_cast<std::size_t>(info.bmWidth) *
      static_cast<std::size_t>(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
  for (std::size_t i = 0; i < n; ++i) {
    // Pixels are B,G,R,A in memory: 0x00RRGGBB as a word.
    std::uint32_t rgb = px[i] & 0xFFFFFF;
    // A COLORREF has red in its low byte, so red and blue change places: the pixel word 0xFF8000
    // becomes 0x0080FF.
    COLORREF colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    for (const auto& m : map) {
      if (colour != m.from) continue;
      COLORREF to = GetSysColor(m.to);
      // Red and blue are swapped back and the pixel's alpha is kept.
      px[i] = (px[i] & 0xFF000000u) | ((to & 0xFF) << 16) | (to & 0xFF00) | ((to >> 16) & 0xFF);
      break;
    }
  }
}

}  // namespace

bool ParseToolBarResource(const std::string& text, ToolBarResource& out) {
  // Filled in separately and moved to out at the end, so a failure leaves out untouched.
  ToolBarResource r;
  std::istringstream in(text);
  std::string word;
  std::vector<long> numbers;
  while (in >> word) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    // The whole word has to be a number: "16x15" is one word and is refused.
    if (errno || !end || *end || v < 0 || v > 65535) return false;
    numbers.push_back(v);
  }
  if (numbers.size() < 2 || numbers[0] <= 0 || numbers[0] > 256 || numbers[1] <= 0 ||
      numbers[1] > 256) {
    return false;
  }
  r.imageWidth = static_cast<int>(numbers[0]);
  r.imageHeight = static_cast<int>(numbers[1]);
  // "16 15 100 0 101" gives 16 x 15 images and the ids {100, 0, 101}. A text with just the two
  // sizes is accepted, with no ids.
  for (std::size_t i = 2; i < numbers.size(); ++i) r.ids.push_back(static_cast<int>(numbers[i]));
  out = std::move(r);
  return true;
}

bool LoadToolBarResourceFile(const char* path, ToolBarResource& out) {
  std::string text;
  return path && ReadFile(path, text) && ParseToolBarResource(text, out);
}

HBITMAP LoadToolBarBitmapFile(const char* path) {
  HBITMAP bitmap = LoadImageFileBitmap(path);
  MapSystemColours(bitmap);
  return bitmap;
}

bool LoadToolBarResourceIds(unsigned resourceId, ToolBarResource& out) {
  const std::string name = std::to_string(resourceId) + ".txt";
  std::string path = BundlePath(name);
  if (!path.empty()) return LoadToolBarResourceFile(path.c_str(), out);
  const EmbeddedToolBarFile* f = FindEmbedded(name);
  if (!f) return false;
  // Built from the stored size, so the data needs no terminating zero.
  return ParseToolBarResource(std::string(reinterpret_cast<const char*>(f->data), f->size), out);
}

HBITMAP LoadToolBarResourceBitmap(unsigned resourceId) {
  const std::string name = std::to_string(resourceId) + ".png";
  std::string path = BundlePath(name);
  if (!path.empty()) return LoadToolBarBitmapFile(path.c_str());
  const EmbeddedToolBarFile* f = FindEmbedded(name);
  if (!f) return nullptr;
  HBITMAP bitmap = LoadImageBitmapFromMemory(f->data, f->size);
  MapSystemColours(bitmap);
  return bitmap;
}
