/*
 * Renders icon pictures from the graphics of a layout and writes icon tables out as PNG files. For
 * each command, FindIconGraphics picks the parts or groups carrying it, IconWorldRect makes one
 * view from their joined bounds, and each graphic is rendered alone in that view and laid over the
 * others with Over. This works by making each graphic the editor's current object in turn, so the
 * former one has to be put back after each render.
 */
#include "ui/toolbox/HCIconRender.h"

#include <algorithm>
#include <filesystem>

#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/bitmap/RenderRectArgs.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/MenuCommands.h"

namespace {

constexpr float kBackgroundMargin = 0.02f;

// Anything that is not a part gives 0, which matches no icon because FindIconGraphics turns
// command 0 away.
DWORD CommandOf(CBaseGraphic* graphic) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  return part ? part->CommandID : 0;
}

// The outermost group holding the graphic, or the graphic.
CBaseGraphic* TopLevel(CBaseGraphic* graphic) {
  CBaseGraphic* top = CBaseGraphic::GetTopGroup(graphic);
  return top ? top : graphic;
}

bool AllPartsCarry(CBaseGraphic* graphic, DWORD command) {
  bool all = true;
  graphic->ForEachPart([&](CBaseGraphic* part) { all = all && CommandOf(part) == command; });
  return all;
}

// Source over destination, both blue, green, red, alpha, not premultiplied.
void Over(std::uint8_t* d, const std::uint8_t* s) {
  const int sa = s[3];
  if (sa == 0) return;
  const int da = d[3];
  // Neither side is premultiplied, so colours are weighted by alpha and divided by the joint
  // alpha: 200 at alpha 128 over 100 at alpha 255 gives alpha 255 and colour 38300 / 255 = 150.
  const int outA = sa + da * (255 - sa) / 255;
  if (outA == 0) return;
  for (int c = 0; c < 3; ++c)
    d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da * (255 - sa) / 255) / outA);
  d[3] = static_cast<std::uint8_t>(outA);
}

}  // namespace

FRECT IconWorldRect(const FRECT& bounds, int width, int height, float margin) {
  // Bounds without width or height would otherwise bring a division by zero below.
  const float bw = std::max(bounds.Width(), 1e-6f);
  const float bh = std::max(bounds.Height(), 1e-6f);
  const float aspect = static_cast<float>(std::max(height, 1)) / static_cast<float>(std::max(width, 1));
  float w = bw;
  float h = bh;
  // Grown to the picture's proportions, so that the graphics keep theirs.
  if (bh / bw > aspect)
    w = bh / aspect;
  else
    h = bw * aspect;
  // The longer side sets the margin for all four sides: bounds of 2 x 1 for a square picture
  // become 2 x 2, and a margin of 0.02 makes that 2.08 x 2.08.
  const float grow = margin * std::max(w, h);
  const float cx = (bounds.left + bounds.right) / 2;
  const float cy = (bounds.top + bounds.bottom) / 2;
  FRECT world;
  world.left = cx - w / 2 - grow;
  world.right = cx + w / 2 + grow;
  world.bottom = cy - h / 2 - grow;
  world.top = cy + h / 2 + grow;
  return world;
}

std::vector<CBaseGraphic*> FindIconGraphics(CLayoutEditor& editor, unsigned command) {
  std::vector<CBaseGraphic*> found;
  if (command == 0) return found;
  void* position = nullptr;
  while (CGraphic* part = editor.GetNextGraphic(position)) {
    if (part->CommandID != command) continue;
    CBaseGraphic* top = TopLevel(part);
    // A group is taken whole only when all its parts carry the command; in a mixed group the
    // matching parts are taken singly. Three parts of one matching group give the same pick three
    // times, hence the search before adding.
    CBaseGraphic* pick = top != part && AllPartsCarry(top, command) ? top : part;
    if (std::find(found.begin(), found.end(), pick) == found.end()) found.push_back(pick);
  }
  return found;
}

int RenderIcons(CLayoutEditor& editor, const std::vector<unsigned>& commands, int size,
                float margin, bool grayscale, CHCIcons& table) {
  // The icons are drawn as the raster engine draws them, with their
  // transparency: a layout drawn by another engine is switched to it,
  // without a message.
  editor.SwitchToUltraMode(false);
  TraceMsg("[@GDI] RenderIcons at size %d", size);
  int made = 0;
  CBaseGraphic* selection = editor.GetCurrentObject();
  for (unsigned command : commands) {
    const std::vector<CBaseGraphic*> graphics = FindIconGraphics(editor, command);
    if (graphics.empty()) continue;
    FRECT bounds = graphics.front()->GetRotatedBounds();
    for (CBaseGraphic* graphic : graphics) {
      const FRECT r = graphic->GetRotatedBounds();
      bounds.left = std::min(bounds.left, r.left);
      bounds.right = std::max(bounds.right, r.right);
      // World y grows upwards, so the union takes the smallest bottom and the largest top.
      bounds.bottom = std::min(bounds.bottom, r.bottom);
      bounds.top = std::max(bounds.top, r.top);
    }
    const bool background =
        command == HCIcon::kPressedBackground || command == HCIcon::kHoverBackground;
    // One view for all the command's graphics keeps their places relative to each other. The two
    // background commands use a fixed margin in place of the caller's.
    const FRECT world = IconWorldRect(bounds, size, size, background ? kBackgroundMargin : margin);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    // Each graphic alone on a transparent surface, laid over the others in
    // their order.
    for (CBaseGraphic* graphic : graphics) {
      CDIBRenderSurface surface;
      RENDERRECTARGS args;
      args.target = &surface;
      args.width = size;
      args.height = size;
      args.world = &world;
      args.drawFlags = DE_TRANS | DE_SELECTEDONLY;
      args.surfaceFlags = RS_TOPDOWN;
      args.options = kRenderKeepTransparency;
      // Being current is what singles the graphic out for DE_SELECTEDONLY. The former object must
      // return on both paths, also when rendering throws.
      CBaseGraphic* before = editor.ExchangeCurrentObject(graphic);
      try {
        editor.RenderRect(args);
      } catch (...) {
        editor.ExchangeCurrentObject(before);
        // A graphic that fails is left out and the others are still drawn; the command gets its
        // table entry even so.
        continue;
      }
      editor.ExchangeCurrentObject(before);
      for (int y = 0; y < size && y < surface.GetHeight(); ++y) {
        // Icon rows run top first, so a bottom-up surface is read from its last row.
        const int row = surface.IsTopDown() ? y : surface.GetHeight() - 1 - y;
        const auto* source = reinterpret_cast<const std::uint8_t*>(surface.GetScanLine(row));
        if (!source) continue;
        for (int x = 0; x < size && x < surface.GetWidth(); ++x)
          Over(&pixels[(static_cast<std::size_t>(y) * size + x) * 4], source + x * 4);
      }
    }
    if (grayscale) {
      for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The weights of blue, green and red add up to 100, so the result fits a byte: pure green
        // of 255 gives 150. Alpha stays as it is.
        const int grey = (pixels[i] * 11 + pixels[i + 1] * 59 + pixels[i + 2] * 30) / 100;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = static_cast<std::uint8_t>(grey);
      }
    }
    table.AddIcon(command, size, size, std::move(pixels));
    ++made;
  }
  editor.ExchangeCurrentObject(selection);
  return made;
}

int SaveRenderedIconCopies(const CHCIcons& table, const CMenuCommands& names,
                           const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int written = 0;
  for (int i = 0; i < table.GetCount(); ++i) {
    const HCIcon& icon = table[i];
    std::string name = names.GetName(icon.id);
    if (name.empty()) name = std::to_string(icon.id);
    std::replace(name.begin(), name.end(), '>', '_');
    std::replace(name.begin(), name.end(), '/', '_');
    // The first failure ends the run, and an icon without a picture is one. A result below the
    // table's count therefore means that error, when given, was handed to the failing write.
    if (!icon.WritePng(folder + "/" + name + ".png", error)) break;
    ++written;
  }
  return written;
}
