/*
 * Builds and looks up the program-wide table of 32-bit command icons. BuildFromToolbarImages
 * empties the table, puts in two flat backgrounds, then asks PictureOfCommand for one picture per
 * command and appends those that come back non-empty. PictureOfCommand prefers a vector picture
 * and falls back to the toolbar image library, in both cases giving straight (not premultiplied)
 * alpha in B, G, R, A byte order. The export at the end reads the same shared table.
 */
#include "ui/toolbox/HCIcons.h"

#include <algorithm>
#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/VectorIcons.h"
#include "services/resources/ResourceStrings.h"
#include "ui/toolbars/CommandIcons.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

// The library's image background, left transparent in an icon.
constexpr std::uint8_t kImageFace = 0xF0;

// A flat square of one colour and opacity: the pressed and hover backs.
std::vector<std::uint8_t> Square(int size, std::uint8_t b, std::uint8_t g, std::uint8_t r,
                                 std::uint8_t a) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = b;
    pixels[i + 1] = g;
    pixels[i + 2] = r;
    pixels[i + 3] = a;
  }
  return pixels;
}

// Command 0 means no command and is refused before the library is asked; a negative index from
// FindImage means not found.
bool HasToolbarImage(unsigned id) {
  int position = 0;
  return id != 0 && TheToolBarImages().FindImage(static_cast<int>(id), &position) >= 0;
}

}  // namespace

CHCIcons& TheHCIcons() {
  static CHCIcons table;
  return table;
}

HCIcon& CHCIcons::AddIcon(unsigned id, int width, int height, std::vector<std::uint8_t> pixels) {
  auto icon = std::make_unique<HCIcon>();
  icon->id = id;
  icon->width = width;
  icon->height = height;
  // Pixels that are not exactly width x height x 4 bytes are dropped: the entry is still added,
  // but without a picture.
  if (pixels.size() == static_cast<std::size_t>(width) * height * 4)
    icon->pixels = std::move(pixels);
  icons_.push_back(std::move(icon));
  // Entries live on the heap, so this reference survives later additions to the table; Clear ends
  // it.
  return *icons_.back();
}

HCIcon* CHCIcons::FindById(unsigned id) {
  for (auto& icon : icons_)
    if (icon->id == id) return icon.get();
  return nullptr;
}

const HCIcon* CHCIcons::FindById(unsigned id) const {
  for (const auto& icon : icons_)
    if (icon->id == id) return icon.get();
  return nullptr;
}

std::vector<std::uint8_t> CHCIcons::PictureOfCommand(unsigned id, int size, int scale) {
  scale = std::max(scale, 1);
  // A command with a vector picture is rendered at four fifths of the icon
  // (24 pixels of 30, 32 of 40), centred, its own alpha kept.
  IconImage vector;
  const int side = size * 4 / 5;
  if (side > 0 && RenderCommandSvg(static_cast<int>(id), side, 1.0, vector)) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    // A 24-pixel picture in a 30-pixel icon starts at (30 - 24) / 2 = 3, leaving 3 pixels on each
    // side.
    const int at = (size - vector.width) / 2;
    for (int y = 0; y < vector.height; ++y) {
      for (int x = 0; x < vector.width; ++x) {
        const std::uint32_t p = vector.pixels[static_cast<std::size_t>(y) * vector.width + x];
        const unsigned a = p >> 24;
        std::uint8_t* to = &pixels[(static_cast<std::size_t>(y + at) * size + x + at) * 4];
        // A fully transparent pixel stays zero, which also keeps the divisions below from dividing
        // by 0. Adding a / 2 rounds to nearest: with a = 128 a stored 64 becomes (64 * 255 + 64) /
        // 128 = 128.
        if (a == 0) continue;
        // Straight colour from premultiplied.
        to[0] = static_cast<std::uint8_t>(((p & 0xFF) * 255 + a / 2) / a);
        to[1] = static_cast<std::uint8_t>((((p >> 8) & 0xFF) * 255 + a / 2) / a);
        to[2] = static_cast<std::uint8_t>((((p >> 16) & 0xFF) * 255 + a / 2) / a);
        to[3] = static_cast<std::uint8_t>(a);
      }
    }
    return pixels;
  }
  const int image = CToolBarImages::kColumnWidth;
  // The image is enlarged but not shrunk, so an icon smaller than the scaled image gets no
  // picture.
  if (size < image * scale || !HasToolbarImage(id)) return {};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection32(image, image, &bits);
  if (!surface || !bits) {
    if (surface) DeleteObject(surface);
    return {};
  }
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, surface);
  RECT all{0, 0, image, image};
  HBRUSH face = CreateSolidBrush(RGB(kImageFace, kImageFace, kImageFace));
  FillRect(memory, &all, face);
  DeleteObject(face);
  TheToolBarImages().DrawImage(memory, 0, 0, static_cast<int>(id), false);
  // GDI may batch its drawing; the flush completes it before the bitmap's memory is read directly.
  GdiFlush();
  std::vector<std::uint8_t> drawn(static_cast<std::size_t>(image) * image * 4);
  std::memcpy(drawn.data(), bits, drawn.size());
  // The bitmap is deselected before it is deleted, since GDI does not delete one still selected
  // into a device context.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(surface);
  // The image, each pixel scale x scale, centred on a transparent square.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
  const int at = (size - image * scale) / 2;
  for (int y = 0; y < image * scale; ++y) {
    for (int x = 0; x < image * scale; ++x) {
      const std::uint8_t* from = &drawn[(static_cast<std::size_t>(y / scale) * image + x / scale) * 4];
      std::uint8_t* to = &pixels[(static_cast<std::size_t>(y + at) * size + x + at) * 4];
      // Opacity is decided by colour alone, so an image pixel of exactly the face colour becomes
      // transparent too.
      const bool background = from[0] == kImageFace && from[1] == kImageFace && from[2] == kImageFace;
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = background ? 0 : 255;
    }
  }
  return pixels;
}

int CHCIcons::BuildFromToolbarImages(const ToolboxConfig& config, int scale) {
  Clear();
  // A configured size of 16 becomes 20 and one of 80 becomes 64.
  const int size = std::clamp(config.iconSize, 20, 64);
  AddIcon(HCIcon::kPressedBackground, size, size, Square(size, 0xE8, 0xC8, 0xA0, 0xC0));
  AddIcon(HCIcon::kHoverBackground, size, size, Square(size, 0xF4, 0xE4, 0xD0, 0xA0));
  // The configuration's commands and those of the built-in groups, which
  // the customisation can add.
  ToolboxConfig all = config;
  ToolboxConfig builtIn;
  FillBuiltInToolboxSet(builtIn);
  for (const ToolboxIcon& icon : builtIn.icons) all.AppendIcon(icon);
  for (const ToolboxIcon& entry : all.icons) {
    const unsigned id = static_cast<unsigned>(entry.id);
    // The first entry of a command wins, so built-in icons that repeat a configured command are
    // skipped. The backgrounds, being added first, also keep their ids.
    if (FindById(id)) continue;
    std::vector<std::uint8_t> pixels = PictureOfCommand(id, size, scale);
    if (pixels.empty()) continue;
    HCIcon& icon = AddIcon(id, size, size, std::move(pixels));
    icon.name = GetResStringAfterNewline(id);
  }
  // The count includes the two backgrounds.
  return GetCount();
}

int ExportHCIcons(bool report) {
  const CHCIcons& icons = TheHCIcons();
  int written = 0;
  for (int i = 0; i < icons.GetCount(); ++i)
    if (icons[i].SaveAsPng()) ++written;
  if (report)
    AppMessageBox(TranslateText(FormatTemp("%d of %d icons exported successfully to %s.", written,
                                           icons.GetCount(), GetDataFilePath("HCIcons"))),
                  nullptr, MB_OK | MB_ICONINFORMATION);
  return written;
}
