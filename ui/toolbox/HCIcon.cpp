/*
 * Draws, blends and exports icons kept as straight-alpha pixels. Draw works in a fixed order:
 * background first, then BlendInto copies the area out, blends the icon and copies it back, then
 * the corner marks. At a pixel ratio above 1 the cell's pixels from before the blend, after it and
 * after the marks go to ComposeSharpCell, which rebuilds the cell at device resolution around a
 * vector rendering. The PNG methods use the stored pixels without any drawing.
 */
#include "ui/toolbox/HCIcon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/gdi/images/ImageRowWriter.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/VectorIcons.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/SharpPictures.h"
#include "platform/windows/WindowPosition.h"
#include "ui/toolbars/CommandIcons.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxIcon.h"

namespace {

// Takes one colour byte: 0 gives 126, 100 gives 166 and 255 gives 228, so results need no
// clamping.
int WashOut(int c) {
  return c >= 210 ? static_cast<int>(c - (c - 210) * 0.6) : static_cast<int>(c + (210 - c) * 0.6);
}

// A premultiplied picture washed out as Blend washes a disabled icon.
void WashOutPicture(IconImage& picture) {
  for (std::uint32_t& p : picture.pixels) {
    const std::uint32_t a = p >> 24;
    // Also keeps the division by a below from meeting zero.
    if (a == 0) continue;
    std::uint32_t value = a << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      // Washing needs straight colour, so the alpha is divided out and multiplied back: at alpha
      // 128 a stored 64 becomes 128, washes to 177 and is stored as 89. The limit catches a stored
      // colour above its alpha.
      const int straight = static_cast<int>(std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a));
      value |= ((static_cast<std::uint32_t>(WashOut(straight)) * a + 127) / 255) << shift;
    }
    p = value;
  }
}

// The pixels of a cell before and after its icon was blended in.
struct BlendedCell {
  std::vector<std::uint32_t> before;
  std::vector<std::uint32_t> after;
};

// Blends pixels over the rectangle of dc through a surface of their size,
// keeping the cell's pixels before and after in cell when asked.
void BlendInto(HDC dc, int atX, int atY, int width, int height, const std::uint8_t* source,
               bool washedOut, BlendedCell* cell = nullptr) {
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection32(width, height, &bits);
  // Without a surface nothing is drawn and cell stays empty; the size check on after in
  // ComposeSharpCell then gives an empty result.
  if (!surface || !bits) {
    if (surface) DeleteObject(surface);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, surface);
  BitBlt(memory, 0, 0, width, height, dc, atX, atY, SRCCOPY);
  // GDI may queue the copy, so it is flushed before the surface's memory is read and changed
  // directly.
  GdiFlush();
  const auto* words = static_cast<const std::uint32_t*>(bits);
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (cell) cell->before.assign(words, words + count);
  HCIcon::Blend(static_cast<std::uint8_t*>(bits), source, width * height, washedOut);
  if (cell) cell->after.assign(words, words + count);
  BitBlt(dc, atX, atY, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(surface);
}

}  // namespace

std::vector<std::uint32_t> HCIcon::ComposeSharpCell(int width, int height,
                                                    const std::vector<std::uint32_t>& before,
                                                    const std::vector<std::uint32_t>& after,
                                                    const std::vector<std::uint32_t>& final,
                                                    const IconImage& sharp, int offset,
                                                    int deviceWidth, int deviceHeight) {
  IconImage device = EnlargeCell(before, width, height, deviceWidth, deviceHeight);
  const std::size_t cells = static_cast<std::size_t>(width) * height;
  if (device.pixels.empty() || after.size() != cells || final.size() != cells) return {};
  BlendIconOver(device, sharp, offset, offset);
  // What was drawn over the icon afterwards (a fly-out corner) shows as
  // drawn, enlarged.
  for (int dy = 0; dy < deviceHeight; ++dy) {
    for (int dx = 0; dx < deviceWidth; ++dx) {
      // Each device pixel maps down to the logical pixel covering it: with 32 pixels shown as 48,
      // column 47 takes 47 * 32 / 48 = 31.
      const std::size_t l =
          static_cast<std::size_t>(dy * height / deviceHeight) * width + dx * width / deviceWidth;
      // Only colour counts as a change: the top byte of after holds the alpha Blend stored, which
      // need not match what is read back from the window.
      if (((final[l] ^ after[l]) & 0xFFFFFFu) != 0)
        device.pixels[static_cast<std::size_t>(dy) * deviceWidth + dx] = final[l] | 0xFF000000u;
    }
  }
  return device.pixels;
}

bool HCIcon::SharpPicture(double ratio, IconImage& out, int* offset) const {
  if (width != height || width <= 0 || ratio <= 1.0) return false;
  // Only the built-in picture of the command: a user's own icon keeps its
  // pixels.
  if (CHCIcons::PictureOfCommand(id, width) != pixels) return false;
  // Rendered at ratio 1 just to learn the plain width. The margin is halved in whole pixels and
  // then scaled: in a cell of 32, a plain width of 25 at ratio 1.5 gives 7 / 2 = 3, and 4.5 rounds
  // to an offset of 5.
  IconImage plain;
  const int side = width * 4 / 5;
  if (!RenderCommandSvg(static_cast<int>(id), side, 1.0, plain)) return false;
  if (!RenderCommandSvg(static_cast<int>(id), side, ratio, out)) return false;
  *offset = static_cast<int>(std::lround((width - plain.width) / 2 * ratio));
  return true;
}

bool HCIcon::IsInGroup(const std::string& wanted) const { return GroupTextNames(group, wanted); }

void HCIcon::Blend(std::uint8_t* d, const std::uint8_t* s, int count, bool washedOut) {
  for (int i = 0; i < count; ++i, d += 4, s += 4) {
    const int a = s[3];
    for (int c = 0; c < 3; ++c) {
      const int sc = washedOut ? WashOut(s[c]) : s[c];
      const int dc = d[c];
      // Fixed-point form of d + (s - d) * a / 256: 200 over 100 at alpha 128 gives 150. The sum
      // can't be negative, as a * 256 stays below 65536.
      d[c] = static_cast<std::uint8_t>(((sc - dc) * (a * 256) + dc * 65536) >> 16);
    }
    d[3] = static_cast<std::uint8_t>(a * a / 256);
  }
}

void HCIcon::DrawAt(HDC dc, int atX, int atY) const {
  if (!HasBitmap()) return;
  BlendInto(dc, atX, atY, width, height, pixels.data(), false);
}

RECT HCIcon::Draw(HWND window, HDC dc, int mode) const {
  if (!HasBitmap()) return RECT{0, 0, 0, 0};
  const RECT r = GetRect();
  const bool disabled = IsDisabled();
  if (disabled) TraceMsg("[@HCToolbar] '%s' is %s", name.c_str(), "Disabled");
  bool hovered = false;
  // Without a window there is no hover look, and the ratio below counts as 1.
  if (window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    hovered = cursor.x >= r.left && cursor.x < r.right && cursor.y >= r.top && cursor.y < r.bottom;
  }
  const HCIcon* pressedBack = TheHCIcons().GetPressedBackground();
  const HCIcon* hoverBack = TheHCIcons().GetHoverBackground();
  // A checked or held icon looks pressed in mode 2 alone; mode 1 always does and mode 0 never.
  const bool pressedLook = mode == 1 || (mode == 2 && (pressed || (state & kChecked)));
  // Pressed wins over hover, but a hovered icon still gets the hover background when the table has
  // no pressed one. Either must be drawn before BlendInto, which blends with what dc holds at that
  // moment.
  if (!disabled && pressedBack && pressedLook)
    pressedBack->DrawAt(dc, r.left, r.top);
  else if (!disabled && hovered && hoverBack)
    hoverBack->DrawAt(dc, r.left, r.top);
  // At a device pixel ratio above 1 the window shows the built-in picture
  // rendered at device resolution in place of these pixels enlarged.
  const double ratio = window ? WindowPixelRatio(window) : 1.0;
  IconImage sharp;
  int offset = 0;
  const bool sharpened = ratio > 1.0 && SharpPicture(ratio, sharp, &offset);
  if (sharpened && disabled) WashOutPicture(sharp);
  BlendedCell cell;
  BlendInto(dc, r.left, r.top, width, height, pixels.data(), disabled, sharpened ? &cell : nullptr);
  if (expanded == 0 && !inFlyout) {
    const int R = r.right - 3;
    const int B = r.bottom - 3;
    auto dot = [&](int px, int py) { PatBlt(dc, px, py, 1, 1, BLACKNESS); };
    if (!group.empty()) {
      // A fly-out opens here: a corner pointing to the bottom right.
      dot(R - 1, B - 1);
      for (int i = 0; i < 3; ++i) {
        dot(R - 2 + i, B);
        dot(R, B - 2 + i);
      }
    } else if (groupStart) {
      for (int i = 0; i < 3; ++i) {
        dot(R - 2 + i, B - 2);
        dot(R - 2, B - 2 + i);
      }
      dot(R - 1, B - 1);
    }
  }
  if (sharpened) {
    // Read after the marks are drawn, so that their difference from cell.after carries them into
    // the sharp cell.
    const std::vector<std::uint32_t> final = ReadDcPixels(dc, r.left, r.top, width, height);
    const int deviceWidth = static_cast<int>(std::lround(width * ratio));
    const int deviceHeight = static_cast<int>(std::lround(height * ratio));
    const std::vector<std::uint32_t> device = ComposeSharpCell(
        width, height, cell.before, cell.after, final, sharp, offset, deviceWidth, deviceHeight);
    if (!device.empty())
      WindowSetSharpPicture(window, RECT{r.left, r.top, r.left + width, r.top + height},
                            final.data(), deviceWidth, deviceHeight, device.data());
  }
  return r;
}

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so one pass does not shorten a run fully: four
  // underscores become two with "___", then one with "__".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string HCIcon::PngFileName(const std::string& name) {
  std::string file = name;
  std::replace(file.begin(), file.end(), ' ', '_');
  std::replace(file.begin(), file.end(), '>', '_');
  ReplaceAll(file, "___", "_");
  ReplaceAll(file, "__", "_");
  // The slash goes last, after runs are shortened, so its neighbours stay: "Cut / Paste" becomes
  // "Cut___Paste.png", while "A > B" becomes "A_B.png".
  std::replace(file.begin(), file.end(), '/', '_');
  return file + ".png";
}

bool HCIcon::WritePng(const std::string& path, std::string* error) const {
  // The size test keeps the row loop below within pixels, whatever width and height were set to.
  if (!HasBitmap() || width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * height * 4) {
    if (error) *error = "The icon has no picture";
    return false;
  }
  ImageRowWriter writer(width, height, 32);
  if (!writer.Allocate(error)) return false;
  // Blue, green, red, alpha in memory are the little-endian word
  // 0xAARRGGBB the writer takes.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = &pixels[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x, p += 4)
      row[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(p[0]) |
                                         static_cast<std::uint32_t>(p[1]) << 8 |
                                         static_cast<std::uint32_t>(p[2]) << 16 |
                                         static_cast<std::uint32_t>(p[3]) << 24;
    writer.PutRow(y, row.data());
  }
  return writer.Save(path, ImageRowWriter::Kind::kPng, 0, 1, 96.0f, error);
}

bool HCIcon::SaveAsPng() const {
  const std::string folder = GetDataFilePath("HCIcons");
  std::error_code ec;
  // A failure to make the folder is not checked here; it shows when WritePng cannot save.
  std::filesystem::create_directories(folder, ec);
  const std::string stem = name.empty() ? std::to_string(id) : name;
  std::string error;
  if (WritePng(folder + "/" + PngFileName(stem), &error)) return true;
  TraceMsg("[@HCIcon] %s: %s", PngFileName(stem).c_str(), error.c_str());
  return false;
}
